#include "battle/C_HeroStandIn.h"

#include <algorithm>

#include "battle/PlayGame.h"
#include "platform/core/GameObject.h"

namespace {

constexpr std::int32_t kDeathAnimation = 6;

}  // namespace

void C_HeroStandIn::SetCharater(const M_Character& character, bool, bool) {
    record = character;
}

void C_HeroStandIn::Play(const engine::ParamValue& par, bool, bool, const engine::ParamObject*) {
    const std::int32_t* animation = par.getIf<std::int32_t>();
    lastAnimation = animation ? *animation : -1;
    if (lastAnimation == kDeathAnimation || !PlayGame::instance) return;
    // Copies: a reaction may change the lists it is walking.
    const auto hits = PlayGame::instance->targets;
    const auto buffs = PlayGame::instance->targetBuffs;
    for (const auto& target : hits)
        if (I_HeroControl* fighter = PlayGame::hero(target)) fighter->_Beaten(false, false);
    for (const auto& target : buffs)
        if (I_HeroControl* fighter = PlayGame::hero(target)) fighter->_Beaten(true, false);
}

void C_HeroStandIn::applyAll() {
    ChangeHp();
    ChangeEp();
    ChangeAm();
    for (const M_Prop& effect : effectQueue_) effects.push_back(effect.rs_effect);
    effectQueue_.clear();
}

void C_HeroStandIn::Tanked() {
    shieldUp = true;
    applyAll();
}

void C_HeroStandIn::_Beaten(bool isBuff, bool isTank) {
    applyAll();
    if (isTank) return;  // a shield's own reaction lands no hit of the skill
    if (PlayGame* playback = PlayGame::instance) {
        std::int32_t& pending = isBuff ? playback->Buffed : playback->Beaten;
        if (pending > 0) --pending;
    }
}

void C_HeroStandIn::ChangeEp() {
    for (const M_Prop& change : epQueue_) record.Current_ep(record.Current_ep() + change.par8d0);
    epQueue_.clear();
}

void C_HeroStandIn::ChangeEp(std::int32_t value) {
    M_Prop change;
    change.par8d0 = value;
    PushChangeEp(change);
    ChangeEp();
}

void C_HeroStandIn::ChangeHp() {
    for (const M_Prop& change : hpQueue_)
        record.Current_hp(std::clamp(record.Current_hp() + change.par7d0, 0, record.max_hp));
    hpQueue_.clear();
}

void C_HeroStandIn::ChangeAm() {
    for (const M_Prop& change : amQueue_)
        record.Current_am(change.par11d0 < 0 ? std::max(0, record.Current_am() + change.par11d0)
                                             : change.par11d0);
    amQueue_.clear();
}

engine::Routine C_HeroStandIn::_ChangeEffect() {
    for (const M_Prop& effect : effectQueue_) effects.push_back(effect.rs_effect);
    effectQueue_.clear();
    co_return;
}

void C_HeroStandIn::Return(const M_Prop& prop) {
    isDie = false;
    record.Current_hp(prop.par10d0);
}

engine::Vec3 C_HeroStandIn::GetPosElement() {
    return transform()->position();
}

engine::Routine C_HeroStandIn::ResetSkill(float) {
    record.Current_skill(0);
    co_return;
}
