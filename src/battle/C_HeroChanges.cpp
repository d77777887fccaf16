// The queued changes of a fighter: each drain applies its queue oldest first, writes the
// record (health, armor and skill clamped to 0..max like energy), moves the panel's target and
// shows the label of each change.

#include <algorithm>
#include <cstdlib>

#include "battle/C_Hero.h"
#include "battle/C_UIHero.h"
#include "battle/PlayGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"
#include "shell/GameManager.h"

namespace {

float ratio(std::int32_t value, std::int32_t max) {
    return max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f;
}

std::string signedText(const char* sign, std::int32_t value) {
    return sign + std::to_string(std::abs(value));
}

bool inDarkGate(const GameManager* manager) {
    return manager &&
           manager->typeBattle == static_cast<std::int32_t>(C_Enum::ETeamType::DARK_GATE);
}

}  // namespace

void C_Hero::showLabel(C_Enum::TypeText kind, std::string text) {
    if (C_UIHero* panel = UIHero.get())
        engine::scheduler().start(panel->_CreateText(kind, std::move(text)));
}

void C_Hero::refreshPanelTargets() {
    C_UIHero* panel = UIHero.get();
    if (!panel) return;
    panel->hp = ratio(record.current_hp, record.max_hp);
    panel->ep = ratio(record.current_ep, record.max_ep);
    panel->am = ratio(record.current_am, record.max_am);
    panel->skill = ratio(record.current_skill, record.max_skill);
}

void C_Hero::ChangeHp() {
    const GameManager* manager = GameManager::instance;
    const bool bossBarFull = inDarkGate(manager) && (record.mode == C_Enum::HeroMode::BossEN ||
                                                     record.mode == C_Enum::HeroMode::BossDR);
    const bool countsDamage = inDarkGate(manager) &&
                              manager->id_DG == C_Enum::ID_DarkGate::DarkRealm &&
                              record.team == 1 && record.mode == C_Enum::HeroMode::BossDR;
    C_UIHero* panel = UIHero.get();
    for (; !propHPs.empty(); propHPs.erase(propHPs.begin())) {
        const M_Prop change = propHPs.front();
        const std::int32_t delta = change.par7d0;
        record.current_hp = std::clamp(record.current_hp + delta, 0, std::max(record.max_hp, 0));
        if (countsDamage && delta < 0)
            if (PlayGame* playback = PlayGame::instance)
                playback->IncreaseTotalDamage(-delta, transform()->position());
        if (panel) panel->hp = bossBarFull ? 1.0f : ratio(record.current_hp, record.max_hp);
        if (delta > 0 || (delta == 0 && change.par7d2))
            showLabel(C_Enum::TypeText::Heal, signedText("+ ", delta));
        else
            showLabel(change.par7d1 ? C_Enum::TypeText::Crit : C_Enum::TypeText::Dame,
                      signedText("- ", delta));
    }
    if (panel) panel->TestHP(record.current_hp, record.max_hp);
}

void C_Hero::ChangeEp() {
    C_UIHero* panel = UIHero.get();
    for (; !propEPs.empty(); propEPs.erase(propEPs.begin())) {
        const std::int32_t delta = propEPs.front().par8d0;
        if (delta < 0)
            showLabel(C_Enum::TypeText::Mana, signedText("- ", delta));
        else if (record.current_ep < record.max_ep)
            showLabel(C_Enum::TypeText::Mana, signedText("+ ", delta));
        record.Current_ep(record.current_ep + delta);
        if (panel) panel->ep = ratio(record.current_ep, record.max_ep);
        if (record.current_ep >= record.max_ep) isFullMana = true;
    }
    if (panel) panel->TestEP(record.current_ep, record.max_ep);
}

void C_Hero::ChangeEp(std::int32_t value) {
    M_Prop change;
    change.par8d0 = value;
    PushChangeEp(change);
    ChangeEp();
}

void C_Hero::ChangeAm() {
    C_UIHero* panel = UIHero.get();
    const std::int32_t maxArmor = std::max(record.max_am, 0);
    for (; !propAMs.empty(); propAMs.erase(propAMs.begin())) {
        const M_Prop change = propAMs.front();
        const std::int32_t armor = change.par11d0;
        if (armor < 0) {
            record.current_am = std::clamp(record.current_am + armor, 0, maxArmor);
            showLabel(C_Enum::TypeText::Am, signedText("- ", armor));
        } else {
            record.current_am = std::min(armor, maxArmor);
            if (armor != 0) {
                const PlayGame* playback = PlayGame::instance;
                const I_HeroControl* giver = playback && !change.par11d1.empty()
                                                 ? playback->heroView(change.par11d1)
                                                 : nullptr;
                if (const auto* hero = dynamic_cast<const C_Hero*>(giver); hero && panel)
                    panel->ChangeELAM(hero->record.element);
                showLabel(C_Enum::TypeText::Am, std::to_string(armor));
            }
        }
        if (panel) panel->am = ratio(record.current_am, record.max_am);
    }
}

void C_Hero::ChangeSkill() {
    C_UIHero* panel = UIHero.get();
    for (; !propSkills.empty(); propSkills.erase(propSkills.begin())) {
        record.current_skill = std::clamp(record.current_skill + propSkills.front().par12d0, 0,
                                          std::max(record.max_skill, 0));
        if (panel) panel->skill = ratio(record.current_skill, record.max_skill);
    }
    if (panel) panel->TestSkill(record.current_skill, record.max_skill);
}

void C_Hero::ChangeSkill(std::int32_t value) {
    M_Prop change;
    change.par12d0 = value;
    PushChangeSkill(change);
    ChangeSkill();
}

engine::Routine C_Hero::ResetSkill(float time) {
    return resetSkill(Self(this), time);
}

engine::Routine C_Hero::resetSkill(Self self, float time) {
    co_await engine::WaitForSeconds(
        time / (GameManager::instance ? GameManager::instance->myTimeScale : 1.0f));
    C_Hero* fighter = self.get();
    if (!fighter) co_return;
    fighter->propSkills.clear();
    fighter->record.current_skill = 0;
    if (C_UIHero* panel = fighter->UIHero.get()) panel->skill = 0;
}
