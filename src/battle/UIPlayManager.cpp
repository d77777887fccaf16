/*
 * Switches the battle object between its setup and play views and runs the versus overlay. StartVS
 * raises the overlay with its cells hidden; the fight then reports back through FightingHooks,
 * which Awake fills and OnDestroy empties. Those hooks show the two teams' portraits, close the
 * overlay and let PlayGame begin, or cancel and return to the setup view.
 */
#include "battle/UIPlayManager.h"

#include "battle/C_Avatar.h"
#include "battle/FightingHooks.h"
#include "battle/PlayGame.h"
#include "data/M_Character.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"

UIPlayManager* UIPlayManager::instance = nullptr;

void UIPlayManager::Awake() {
    // A second manager leaves the first one's instance and hooks alone.
    if (instance) return;
    instance = this;
    // The hooks look up instance when called instead of capturing this, so a call without a
    // manager does nothing.
    FightingHooks::setDataVS = [](const Team& mine, const Team& theirs) {
        if (instance) instance->StartCoroutine(instance->_SetDataVS(mine, theirs));
    };
    FightingHooks::endVS = [] {
        if (instance) instance->StartCoroutine(instance->_EndVS());
    };
    FightingHooks::showBattleSetup = [](bool show) {
        if (instance) instance->showBattleSetup(show);
    };
    FightingHooks::versusRefused = [] {
        if (instance) instance->CancelVS();
    };
}

void UIPlayManager::OnDestroy() {
    // Only the manager that owns the hooks may clear them; destroying a duplicate must not cut off
    // the live one.
    if (instance != this) return;
    instance = nullptr;
    FightingHooks::setDataVS = {};
    FightingHooks::endVS = {};
    FightingHooks::showBattleSetup = {};
    FightingHooks::versusRefused = {};
}

void UIPlayManager::OnEnable() {
    const GameManager* manager = GameManager::instance;
    const bool darkGate =
        manager && manager->typeBattle == static_cast<int>(C_Enum::ETeamType::DARK_GATE);
    // darkGate is false when there is no manager, so the short circuit also guards the read of
    // isChristmas.
    if (engine::GameObject* snow = Snow.get()) snow->setActive(darkGate && manager->isChristmas);
}

void UIPlayManager::showBattleSetup(bool show) {
    if (engine::GameObject* play = ScenePlay.get()) play->setActive(!show);
    if (engine::GameObject* setup = SceneBattleSetup.get()) setup->setActive(show);
}

void UIPlayManager::StartVS() {
    // Cells are hidden before the overlay appears, so portraits of an earlier fight do not show
    // through.
    for (const Cells* side : {&avL, &avR}) {
        for (const auto& cell : *side)
            if (engine::GameObject* object = cell.get()) object->setActive(false);
    }
    if (engine::GameObject* overlay = vsScreen.get()) overlay->setActive(true);
}

// The teams are taken by value because a routine can outlive the references the hook was given.
engine::Routine UIPlayManager::_SetDataVS(Team teamL, Team teamR) {
    StartCoroutine(_InitTeam(std::move(teamL), avL));
    StartCoroutine(_InitTeam(std::move(teamR), avR));
    co_return;
}

engine::Routine UIPlayManager::_InitTeam(Team datas, Cells avs) {
    for (std::size_t i = 0; i < datas.size(); ++i) {
        M_Character* fighter = datas[i].get();
        if (!fighter) continue;
        // Set before the checks below, so fighters without a portrait get their slot too. Empty
        // slots still count: {A, null, C} gives A 0 and C 2.
        fighter->idx = static_cast<std::int32_t>(i);
        if (!fighter->isEx || i >= avs.size()) continue;
        engine::GameObject* cell = avs[i].get();
        if (!cell) continue;
        if (C_Avatar* avatar = cell->getComponent<C_Avatar>()) avatar->SetCharacter(*fighter);
        cell->setActive(true);
    }
    co_return;
}

engine::Routine UIPlayManager::_EndVS() {
    return endVS(this);
}

// Static and given a reference, because the manager may be destroyed during the wait; self is
// therefore read again afterwards.
engine::Routine UIPlayManager::endVS(engine::ObjRef<UIPlayManager> self) {
    if (UIPlayManager* me = self.get()) {
        if (engine::Animator* animator = me->animVs.get()) animator->SetTrigger("End");
    }
    co_await engine::WaitForSeconds(kCloseSeconds);
    UIPlayManager* me = self.get();
    if (me) {
        if (engine::GameObject* overlay = me->vsScreen.get()) overlay->setActive(false);
    }
    // Outside the check on me, so playback is released even if the manager is gone by now.
    if (PlayGame* playback = PlayGame::instance) playback->isPlay = true;
}

bool UIPlayManager::waitingForJoin() const {
    const engine::GameObject* overlay = vsScreen.get();
    const engine::GameObject* setup = SceneBattleSetup.get();
    // Both must be visible: once the play view has replaced the setup, an overlay still on screen
    // no longer means waiting.
    return overlay && overlay->activeInHierarchy() && setup && setup->activeInHierarchy();
}

void UIPlayManager::CancelVS() {
    engine::log::error("the fight did not start: back to the battle setup");
    if (engine::GameObject* overlay = vsScreen.get()) overlay->setActive(false);
    showBattleSetup(true);
}
