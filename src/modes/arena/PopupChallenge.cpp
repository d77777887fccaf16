/*
 * Shows the offered opponents as rows and limits how often a new offer can be asked for. SetData
 * replaces the rows with the sorted opponents and wires each row's callback back to the popup,
 * which passes the tapped opponent on to ArenaUI. A refresh sends the request, disables its button
 * and starts a routine that enables it again; timing holds that routine so it can be stopped.
 */
#include "modes/arena/PopupChallenge.h"

#include <algorithm>

#include "data/C_Params.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "modes/arena/ArenaSendUtil.h"
#include "modes/arena/ArenaUI.h"
#include "modes/arena/ItemArenaChallenge.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"

namespace {

// The button reference is taken by value because the routine outlives the call that starts it, and
// it is resolved only after the wait, when the button may be gone.
engine::Routine unlockAfter(engine::ObjRef<engine::Button> button, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (engine::Button* target = button.get()) target->setInteractable(true);
}

void setRefreshable(const engine::ObjRef<engine::Button>& button, bool on) {
    if (engine::Button* target = button.get()) target->setInteractable(on);
}

}  // namespace

void PopupChallenge::OnEnable() {
    // Hiding the popup drops a pending unlock, so without this a popup closed during the lock
    // would open again with its refresh button still disabled.
    setRefreshable(btnRefresh, true);
    UpdateTicket();
}

void PopupChallenge::OnDisable() {
    // The owner's routines stop with it; the handle only forgets the unlock.
    StopCoroutine(timing);
    timing = {};
}

void PopupChallenge::sortByPoints(std::vector<M_RankL>& opponents) {
    // Points 50, 80, 50 become 80, 50, 50 with the two 50s in the order given; std::sort would not
    // promise that.
    std::stable_sort(opponents.begin(), opponents.end(),
                     [](const M_RankL& a, const M_RankL& b) { return a.point > b.point; });
}

void PopupChallenge::SetData(std::vector<M_RankL> opponents) {
    engine::Transform* rows = content.get();
    if (rows) QuickFunction::removeAllChildren(rows->gameObject());
    sortByPoints(opponents);
    // The row callbacks hold this reference instead of a raw pointer, so a tap that comes after
    // the popup is gone does nothing.
    const engine::ObjRef<PopupChallenge> self = this;
    for (const M_RankL& record : opponents) {
        engine::GameObject* row = rows ? engine::Instantiate(itemPrefab, rows) : nullptr;
        ItemArenaChallenge* item = row ? row->getComponent<ItemArenaChallenge>() : nullptr;
        if (!item) continue;
        item->SetData(record);
        item->m_callback = [self](const M_RankL& shown) {
            if (PopupChallenge* popup = self.get()) popup->ExtennsionClickAvatar(shown);
        };
    }
}

void PopupChallenge::UpdateTicket() {
    const std::int64_t count = CacheManager::Moneys.heldAmount(C_Params::ARENA_TICKET);
    ui_build::setText(txtTicket, C_Util::formatNumberDot(static_cast<double>(count)));
}

void PopupChallenge::OnTouchRefresh() {
    ArenaSendUtil::RefreshListFightingArena();
    setRefreshable(btnRefresh, false);
    // An unlock left from an earlier refresh would otherwise end the new lock too soon.
    StopCoroutine(timing);
    timing = StartCoroutine(unlockAfter(btnRefresh, kRefreshLockSeconds));
}

void PopupChallenge::OnTouchBuyTicket() {
    if (ArenaUI::Instance) ArenaUI::Instance->ShowPopupBuyTicket();
}

void PopupChallenge::OnTouchClose() {
    gameObject()->setActive(false);
}

void PopupChallenge::ExtennsionClickAvatar(const M_RankL& record) {
    if (ArenaUI::Instance) ArenaUI::Instance->ExtensionShowInfo(record);
}
