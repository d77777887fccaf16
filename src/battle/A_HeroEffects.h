#pragma once
// A fighter's status effects as the server applies and removes them: at most one hard effect
// (its object on the model, and for idle status NO a skeleton frozen once the fighter is
// idle), soft effects one per key (bar icons, objects on the panel, the immortal blink), the
// two clearing effects and the revive clearing. The fighter view derives from this and
// supplies its idle state, bar panel and skeleton. Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/M_Prop.h"
#include "data/M_Effect.h"
#include "platform/anim/SkeletonModel.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class SkeletonAnimation;
}
class C_TimeScaleSpineAnim;
class I_StatusBar;

class A_HeroEffects : public engine::Behaviour {
public:
    struct HeldEffect {
        const M_Effect* definition = nullptr;
        std::string key;  // rs_effect of the application
    };

    std::vector<M_Prop> propEffects;  // queued changes, oldest first
    std::map<std::string, const M_Effect*, std::less<>> effect_softs;
    /// Objects of HERO soft effects by key; an entry may hold none (no template).
    std::map<std::string, engine::ObjRef<engine::GameObject>, std::less<>> seObjs;
    std::optional<HeldEffect> effect_hard;
    engine::ObjRef<engine::GameObject> heObj;
    bool isImmortal = false;
    float timeImmortal = 8;  // blink step, in frames of game time
    engine::SkeletonColor colorImmortal{0.95f, 0.3f, 0.0f, 1.0f};
    /// Keys that forbid the hero skill, compared exactly (a variant suffix does not forbid).
    std::vector<std::string> arrHEnotUtil = {"SE001", "SE002", "SE003", "SE004", "SE005", "SE006"};
    std::vector<std::string> arrSEnotUtil = {"SE009"};

    void PushChangeEffect(const M_Prop& prop) { propEffects.push_back(prop); }
    /// Applies the queued changes, oldest first. One drain runs at a time: a request made
    /// while a drain waits for the fighter to be idle joins it and ends with it.
    engine::Routine _ChangeEffect();
    /// Replaces the hard effect's object: "Prefabs/HardEffect/" + key, else the SE001 one.
    void AddHardEffect(const std::string& rs_effect);
    engine::Routine _Immortal();
    /// At death the hard effect's object is only hidden; every effect stays held.
    void HideHardEffect();
    /// The revive's clearing: no effect held, no icon, no object, a normal colour.
    void ReviveClearEffects();
    /// The toast text when a held effect forbids the hero skill ("Hard effect: Stun"); none
    /// when the skill is allowed.
    std::optional<std::string> SkillForbiddenBy() const;
    bool isDrainingEffects() const { return draining_; }

protected:
    /// Idle, dead or hidden per the fighter: a NO hard effect freezes the model then.
    virtual bool readyToFreeze() = 0;
    virtual I_StatusBar* statusBar() = 0;
    virtual C_TimeScaleSpineAnim* skeletonSpeed() = 0;
    virtual engine::SkeletonAnimation* skeleton() = 0;
    /// The fighter stands on the right (team 1), where hard effects are turned by NoScale.
    virtual bool onRightSide() const { return false; }

    void OnDestroy() override;

private:
    static engine::Routine drain(engine::ObjRef<A_HeroEffects> self);
    static engine::Routine blink(engine::ObjRef<A_HeroEffects> self);
    /// One change; true when it is a NO hard effect that waits for the fighter to be idle.
    bool applyChange(const M_Prop& change);
    bool applyHard(const M_Effect& effect, const std::string& key);
    void removeHard(const M_Effect& effect);
    void applySoft(const M_Effect& effect, const std::string& key);
    void removeSoft(const std::string& key);
    void dropSoftKey(const std::string& key);
    void clearAll();
    void clearHarmful();
    void dropHardEffect();
    void clearSoftEffects();
    void stopImmortal();
    void setFrozen(bool frozen);
    bool frozen();
    bool holdsFreezingEffect() const;

    bool draining_ = false;
    engine::RoutineHandle blink_;
};
