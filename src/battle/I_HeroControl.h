#pragma once
// The hero and monster view's operations beyond the fighter interface that playback uses:
// queued changes applied later by the hit reaction, the idle test, revival, shields, and the
// markers. A view that lands a hit on a target applies the target's queued changes and
// lowers PlayGame's Beaten (Buffed for a buff) by one.

#include <cstdint>
#include <string>

#include "battle/I_Control.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

class M_Character;

class I_HeroControl : public I_Control {
public:
    bool isHit = false;  // the current skill hits this fighter (false: it dodges)
    bool isDie = false;

    /// Binds the fighter's record (isCombat: a fighter of a fight; isUpDown: its bars move).
    virtual void SetCharater(const M_Character& character, bool isCombat, bool isUpDown) = 0;
    virtual const M_Character& character() const = 0;
    /// Standing idle: the script is idle, the view is at rest and plays "animation1".
    virtual bool isAnim1() = 0;
    virtual void PushChangeHp(const M_Prop& prop) = 0;
    virtual void PushChangeAm(const M_Prop& prop) = 0;
    virtual void PushChangeEffect(const M_Prop& prop) = 0;
    virtual void ChangeHp() = 0;
    virtual void ChangeAm() = 0;
    /// Applies the queued status-effect changes.
    virtual engine::Routine _ChangeEffect() = 0;
    /// Whether status-effect changes are queued, so that _ChangeEffect has work.
    virtual bool hasEffectChanges() const { return true; }
    /// Marks a revival with the node's health.
    virtual void Return(const M_Prop& prop) = 0;
    /// Lets the view's script show its shield (registered in PlayGame::shields).
    virtual void Tanked() = 0;
    /// World position of the element icon: the energy orbs fly there.
    virtual engine::Vec3 GetPosElement() = 0;
    virtual void ShowWF(bool isShow) = 0;
    /// The reaction when a hit (or a buff) reaches the fighter: applies its queued changes and
    /// lowers PlayGame's Beaten (Buffed) by one.
    virtual void _Beaten(bool isBuff, bool isTank) = 0;
    /// Adds value to the skill charge (character().current_skill) at once.
    virtual void ChangeSkill(std::int32_t value) = 0;
    /// Empties the skill charge after `time` seconds.
    virtual engine::Routine ResetSkill(float time) = 0;
};
