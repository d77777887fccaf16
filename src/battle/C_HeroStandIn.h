#pragma once
// A bare fighter view: stands in for a fighter whose template is missing, so that a turn can
// start, and serves as the scripted fighter of headless runs. It is always idle; a skill it
// plays lands at once on the current targets (their queued changes applied, Beaten and
// Buffed lowered), and the changes queued on it apply to its own record.

#include <cstdint>
#include <vector>

#include "battle/I_HeroControl.h"
#include "data/M_Character.h"
#include "platform/core/Behaviour.h"

class C_HeroStandIn : public engine::Behaviour, public I_HeroControl {
public:
    M_Character record;
    bool willFight = false;  // the will-fight marker is shown
    bool shieldUp = false;   // Tanked has been called this skill
    std::int32_t lastAnimation = -1;

    // I_Control
    void Play(const engine::ParamValue& par, bool isMiss, bool isSkill,
              const engine::ParamObject* extra) override;
    void ChangeEp() override;
    void PushChangeEp(const M_Prop& prop) override { epQueue_.push_back(prop); }
    bool IsPlay() override { return true; }
    engine::GameObject* GetPosSkill() override { return gameObject(); }
    engine::GameObject* GetGameObject() override { return gameObject(); }
    engine::GameObject* GetAnimObj() override { return gameObject(); }
    void ChangeEp(std::int32_t value) override;
    C_Enum::CharacterType type() const override { return record.type; }

    // I_HeroControl
    void SetCharater(const M_Character& character, bool isCombat, bool isUpDown) override;
    const M_Character& character() const override { return record; }
    bool isAnim1() override { return true; }
    void PushChangeHp(const M_Prop& prop) override { hpQueue_.push_back(prop); }
    void PushChangeAm(const M_Prop& prop) override { amQueue_.push_back(prop); }
    void PushChangeEffect(const M_Prop& prop) override { effectQueue_.push_back(prop); }
    void ChangeHp() override;
    void ChangeAm() override;
    engine::Routine _ChangeEffect() override;
    bool hasEffectChanges() const override { return !effectQueue_.empty(); }
    void Return(const M_Prop& prop) override;
    /// Raises the shield and takes the changes queued on the shielder.
    void Tanked() override;
    engine::Vec3 GetPosElement() override;
    void ShowWF(bool isShow) override { willFight = isShow; }
    void ChangeSkill(std::int32_t value) override { record.current_skill += value; }
    engine::Routine ResetSkill(float time) override;
    void _Beaten(bool isBuff, bool isTank) override;

    /// Status effects applied (effect table key), in order.
    std::vector<std::string> effects;

private:
    void applyAll();

    std::vector<M_Prop> hpQueue_, epQueue_, amQueue_, effectQueue_;
};
