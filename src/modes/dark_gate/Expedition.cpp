/*
 * Keeps the event cards in step with the server's list and switches between the card list and the
 * raid panel. Enabling the screen either requests that list or, once a raid has been opened,
 * refreshes the cards already held. A received list goes through RecInfoEvents, which fills cards_
 * for order and dicCtimeE for lookup by kind; both refer to the same cards and are replaced
 * together.
 */
#include "modes/dark_gate/Expedition.h"

#include <utility>

#include "battle/BattleSetupUI.h"
#include "connection/NotiSendUtil.h"
#include "modes/C_TimeEvent.h"
#include "modes/dark_gate/DarkGateSendUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/NotiManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

Expedition* Expedition::instance = nullptr;

namespace {

constexpr const char* kNotice = "dark_gate";

}  // namespace

void Expedition::Awake() {
    if (!instance) instance = this;
}

// Compares first, so a second screen that Awake did not register cannot clear the pointer to the
// registered one.
void Expedition::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Expedition::OnEnable() {
    if (NotiManager* notices = NotiManager::instance) notices->RecNoti(false, {kNotice});
    NotiSendUtil::RequetsRemoveNotify({kNotice});
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicTower();
    // OpenBossRaid moves idAc away from None and nothing in this class sets it back, so later
    // openings redraw the held cards.
    if (idAc == C_Enum::ID_DarkGate::None) {
        DarkGateSendUtil::GetInfoTimeEvents();
    } else {
        for (const engine::ObjRef<C_TimeEvent>& held : cards_)
            if (C_TimeEvent* card = held.get()) card->update(false);
    }
    if (UiManager* ui = UiManager::instance) {
        ui_build::setShown(ui->CanvasStatic, true);
        ui_build::setShown(ui->AdventureScene, true);
    }
}

void Expedition::RecInfoEvents(std::vector<M_TimeEvent> events) {
    std::map<C_Enum::ID_DarkGate, engine::ObjRef<C_TimeEvent>> byKind;
    std::vector<engine::ObjRef<C_TimeEvent>> kept;
    std::size_t next = 0;
    for (const engine::ObjRef<C_TimeEvent>& held : cards_) {
        C_TimeEvent* card = held.get();
        if (!card) continue;
        // With three live cards and two records, the third card lands here; its countdown is
        // stopped before its object is destroyed.
        if (next >= events.size()) {
            card->KillTiming();
            engine::Destroy(card->gameObject());
            continue;
        }
        card->timeE = std::move(events[next++]);
        card->update(true);
        // Two records of one kind both keep their cards in cards_, but the later one wins the
        // lookup.
        byKind[card->timeE.id] = held;
        kept.push_back(held);
    }
    for (; next < events.size(); ++next) {
        engine::GameObject* parent = posTimeEvent.get();
        engine::GameObject* made =
            engine::Instantiate(TimeEPrb, parent ? parent->transform() : nullptr);
        C_TimeEvent* card = made ? made->getComponent<C_TimeEvent>() : nullptr;
        if (!card) {
            engine::log::error("event card template ", TimeEPrb, " made no card");
            if (made) engine::Destroy(made);
            continue;
        }
        card->timeE = std::move(events[next]);
        card->update(true);
        byKind[card->timeE.id] = card;
        kept.emplace_back(card);
    }
    dicCtimeE = std::move(byKind);
    cards_ = std::move(kept);
}

C_TimeEvent* Expedition::cardOf(C_Enum::ID_DarkGate id) const {
    const auto found = dicCtimeE.find(id);
    return found == dicCtimeE.end() ? nullptr : found->second.get();
}

void Expedition::OpenBossRaid(C_Enum::ID_DarkGate id) {
    idAc = id;
    Show(false);
}

void Expedition::Show(bool isEx) {
    ui_build::setShown(BossRaid, !isEx);
    ui_build::setShown(CanvasEx, isEx);
}

void Expedition::Back() {
    for (const engine::ObjRef<C_TimeEvent>& held : cards_)
        if (C_TimeEvent* card = held.get()) card->KillTiming();
    if (UiManager* ui = UiManager::instance) ui->showExpedition(false);
}

void Expedition::registerHooks() {
    // The screen is looked up at each call, so the hook may be registered before it exists. The
    // kind comes from GameManager's id_DG, not from idAc; a missing screen, manager or card gives
    // 0.
    BattleSetupUI::darkGateTurnsLeft = [] {
        const Expedition* expedition = instance;
        const GameManager* manager = GameManager::instance;
        const C_TimeEvent* card =
            expedition && manager ? expedition->cardOf(manager->id_DG) : nullptr;
        return card ? card->timeE.remain_turn : 0;
    };
}
