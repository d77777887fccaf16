#pragma once
// The view of one hero or monster model: every fighter on the battlefield and the display
// models of the setup and hero screens. In a fight it plays the fighter's numbered animations
// (idle "animation1", triggers "anim2" to "anim7"), starts its skill script, applies the
// queued health, energy, armor, skill and status-effect changes to the record and the bar
// panel, plays hit, dodge, death and revive, and turns taps into hero-skill and target
// requests. Outside a fight (isCombat false) it only shows the model.
//
// Waits are game seconds divided by GameManager::myTimeScale, except the polls named plain.
// Routines run on the game scheduler guarded by the view's liveness, so a hidden fighter
// still reacts (a revive reaches a faded-out fighter); the frame loop and the pending-animation
// wait pause while the view is disabled. Main thread only.
//
// Sections: C_Hero.cpp (binding, animations, frame loop, taps), C_HeroChanges.cpp (queued
// changes and their labels), C_HeroReactions.cpp (hit reaction, revive, death fade, flash).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/A_HeroEffects.h"
#include "battle/FxHero.h"
#include "battle/I_HeroControl.h"
#include "data/M_Character.h"
#include "platform/core/Geometry.h"
#include "platform/core/ObjRef.h"
#include "platform/world/MaterialProperties.h"

namespace engine {
class Animator;
class SpriteRenderer;
class Transform;
}  // namespace engine
class A_Hero;
class C_UIHero;

class C_Hero : public A_HeroEffects, public I_HeroControl {
public:
    static constexpr const char* kIdleClip = "animation1";
    static constexpr float kSkillResetDelay = 2.0f;  // after a skill animation, game seconds
    static constexpr float kPendingPoll = 0.01f;     // plain seconds
    static constexpr float kRevivePoll = 0.001f;     // plain seconds
    static constexpr float kDeathHold = 0.6f;        // game seconds before the fade
    static constexpr float kDeathFade = 1.0f;        // game seconds
    static constexpr float kPanelHide = 0.6f;        // game seconds after death
    static constexpr float kFlashTime = 0.00075f;    // the hit flash's step factor
    static constexpr std::int32_t kFlashSteps = 20;
    static constexpr float kFlashRatio = 0.3f;

    /// Runs the ultimate's screen effect for the fighter; empty when there is none.
    static std::function<engine::Routine(const M_Character&)> ultimateScreenEffect;
    /// Spawns a copy of a skill effect (with its sound) under `parent`; empty when the skill
    /// step library is absent, and then a shield shows no effect.
    static std::function<void(engine::GameObject& effect, engine::Transform& parent)> createFx;

    engine::ObjRef<engine::Animator> anim;  // its object holds the skeleton and its renderer
    bool isAnim2 = false, isAnim3 = false, isAnim4 = false, isAnim5 = false, isAnim6 = false,
         isAnim7 = false;
    engine::ObjRef<C_UIHero> UIHero;  // may be absent
    std::vector<FxHero> Fx2, Fx3, Fx4, Fx5, Fx6, Fx7;
    bool isCombat = false;
    M_Character record;  // the fighter's record
    std::vector<M_Prop> propHPs, propEPs, propAMs, propSkills;
    bool isReturn = false;
    std::int32_t hpReturn = 0;
    engine::ObjRef<A_Hero> ctl;  // the skill script on this object
    std::int32_t showEffect = 3;
    bool isFullMana = false;
    bool isFirstDie = true;
    engine::ObjRef<engine::SkeletonAnimation> sa;
    engine::MaterialProperties mpb;
    engine::ObjRef<engine::SpriteRenderer> mr;
    engine::RoutineHandle preUpdate, FAnim;

    C_Hero() { isHit = true; }

    // I_Control
    void Play(const engine::ParamValue& par, bool isMiss, bool isSkill,
              const engine::ParamObject* extra) override;
    void ChangeEp() override;
    void PushChangeEp(const M_Prop& prop) override { propEPs.push_back(prop); }
    bool IsPlay() override;
    engine::GameObject* GetPosSkill() override;
    engine::GameObject* GetGameObject() override { return gameObject(); }
    engine::GameObject* GetAnimObj() override;
    void ChangeEp(std::int32_t value) override;
    C_Enum::CharacterType type() const override { return record.type; }

    // I_HeroControl
    void SetCharater(const M_Character& character, bool isCombat, bool isUpDown) override;
    /// The model looks toward the other side: the right side's mirrored.
    void faceOwnSide();
    const M_Character& character() const override { return record; }
    bool isAnim1() override;
    void PushChangeHp(const M_Prop& prop) override { propHPs.push_back(prop); }
    void PushChangeAm(const M_Prop& prop) override { propAMs.push_back(prop); }
    void PushChangeEffect(const M_Prop& prop) override { A_HeroEffects::PushChangeEffect(prop); }
    void ChangeHp() override;
    void ChangeAm() override;
    engine::Routine _ChangeEffect() override { return A_HeroEffects::_ChangeEffect(); }
    bool hasEffectChanges() const override { return !propEffects.empty(); }
    void Return(const M_Prop& prop) override;
    void Tanked() override;
    engine::Vec3 GetPosElement() override;
    void ShowWF(bool isShow) override;
    /// Starts the reaction routine (see reaction()).
    void _Beaten(bool isBuff, bool isTank) override;
    engine::Routine ResetSkill(float time) override;

    void PushChangeSkill(const M_Prop& prop) { propSkills.push_back(prop); }
    void ChangeSkill();
    /// Queues a skill change of `value` and applies it at once.
    void ChangeSkill(std::int32_t value) override;
    /// The clip playing on layer 0, or "null" when the view is gone or hidden.
    std::string getAnim();
    bool isRequestHeroSkill();
    void iRequestHeroSkill();
    void OnClick();
    void SetOIL(std::int32_t value);
    void UI_Right(bool is_enemy);
    engine::GameObject* GetBarSkill();
    void playRandomEffect();
    void KillCoroutines();
    static void EnableFx(const std::vector<FxHero>& Fx);
    /// The death fade: holds `timeDl`, then fades out over `maxTimeOp` (game seconds).
    void AnimDie(float timeDl, float maxTimeOp);
    engine::Routine _AnimBeaten(float time, std::int32_t count, engine::Color color, float ratio);
    engine::Routine _FAnim(std::int32_t i);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool readyToFreeze() override { return IsPlay(); }
    I_StatusBar* statusBar() override;
    C_TimeScaleSpineAnim* skeletonSpeed() override;
    engine::SkeletonAnimation* skeleton() override;
    bool onRightSide() const override { return record.team == 1; }

private:
    using Self = engine::ObjRef<C_Hero>;
    static engine::Routine frameLoop(Self self);
    static engine::Routine waitToPlay(Self self, std::int32_t animation);
    static engine::Routine reaction(Self self, bool isBuff, bool isTank);
    static engine::Routine revive(Self self);
    static engine::Routine fade(Self self, float timeDl, float maxTimeOp);
    static engine::Routine flash(Self self, float time, std::int32_t count, engine::Color color,
                                 float ratio);
    static engine::Routine resetSkill(Self self, float time);

    void takeParts();
    engine::RoutineHandle start(engine::Routine routine);
    /// Serves one pending animation flag: trigger, effect entries, the script in a fight.
    void serve(std::int32_t animation, const std::vector<FxHero>& fx);
    bool scriptShouldPlay() const;
    void die();
    void showLabel(C_Enum::TypeText kind, std::string text);
    void shieldFrom(const std::string& tankId);
    void refreshPanelTargets();
    bool boardIdleForSkill() const;
    void tutorialAfterTarget();
    bool& flag(std::int32_t animation);
    bool fading_ = false;
};
