/*
 * Shows one sub-tab's packages on recycled cards and runs the countdown to its next refresh.
 * UpdateUI() replaces the countdown, stores a copy of the packages and tells the list how many
 * there are; the list then calls the factory and binder from setRows() to make and fill cards from
 * that copy. setRows() therefore has to come before the first UpdateUI(). When the countdown
 * reaches zero it requests the tab again.
 */
#include "shop/IAP_ContentPacket.h"

#include <algorithm>

#include "data/C_Util.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/IAPSendUtil.h"
#include "shop/IAP_PacketPrefabs.h"
#include "shop/IAP_Scenes.h"

namespace {

constexpr std::int32_t kDay = 86400;
constexpr std::int32_t kHour = 3600;

}  // namespace

std::string IAP_ContentPacket::countdownText(const std::string& label, TimeSpan duration) {
    return "<align=right><#FEFEFE>" + label + " <#C9FE46>" + C_Util::TextTime(duration, false);
}

std::string IAP_ContentPacket::refreshLabel() {
    std::string label = GameManager::Translate("Refreshes_in");
    std::erase(label, ':');
    return label;
}

std::int32_t IAP_ContentPacket::largestRefresh(const std::vector<M_IAPPackage>& packages) {
    std::int32_t largest = 0;
    for (const M_IAPPackage& package : packages) largest = std::max(largest, package.refresh);
    return largest;
}

void IAP_ContentPacket::UpdateUI(const std::string& tabId,
                                 const std::vector<M_IAPPackage>& packages) {
    id = tabId;
    // The old countdown must end before a new one starts, or both would write the text and each
    // would send its own request at zero.
    mecHandle.kill();
    engine::Text* text = RefreshText.get();
    if (text && !packages.empty()) {
        const engine::ObjRef<engine::GameObject> bound = text->gameObject();
        mecHandle = engine::scheduler().start(CountDown(this, tabId, largestRefresh(packages)),
                                              engine::Segment::Update, [bound] {
                                                  const engine::GameObject* object = bound.get();
                                                  return object && object->activeInHierarchy();
                                              });
    }
    // Stored before setItemCount(), because the binder reads packages_ for the cards the list
    // fills.
    packages_ = packages;
    engine::RecyclingList* list = rows_.get();
    DATA_FAIL_IF_VOID(!list, "store package list ", tabId, " has no recycling cards");
    list->setItemCount(static_cast<int>(packages_.size()));
}

void IAP_ContentPacket::setRows(engine::RecyclingList& list) {
    rows_ = &list;
    const engine::ObjRef<IAP_ContentPacket> self(this);
    list.setRowFactory([self](engine::Transform& content) -> engine::GameObject* {
        const IAP_ContentPacket* shown = self.get();
        return shown ? engine::Instantiate(shown->packetPrefab, &content) : nullptr;
    });
    list.setRowBinder([self](engine::GameObject& object, int index) {
        const IAP_ContentPacket* shown = self.get();
        auto* card = object.getComponent<IAP_PacketPrefabs>();
        if (shown && card && index >= 0 &&
            static_cast<std::size_t>(index) < shown->packages_.size())
            shown->showCard(*card, static_cast<std::size_t>(index));
    });
}

void IAP_ContentPacket::showCard(IAP_PacketPrefabs& card, std::size_t index) const {
    // A click still waiting for its credit belonged to what the card showed before.
    if (IAP_Scenes* store = IAP_Scenes::Instance) store->forgetClicks(card);
    const M_IAPPackage& package = packages_[index];
    if (id == "tab41" || id == "tab42") {
        card.UpdateUI_Vip(package, id);
    } else {
        card.UpdateUI(package, id);
    }
}

void IAP_ContentPacket::keepShown(const IAP_PacketPrefabs& card) {
    const engine::RecyclingList* list = rows_.get();
    if (!list) return;
    // Finds the slot holding this card and writes the card's package back to the item shown there.
    // Without this, scrolling away and back would fill a card from the old copy.
    for (int slot = 0; slot < list->rowCount(); ++slot) {
        const int item = list->rowItem(slot);
        if (list->row(slot) == card.gameObject() && item >= 0 &&
            static_cast<std::size_t>(item) < packages_.size())
            packages_[static_cast<std::size_t>(item)] = card.package;
    }
}

void IAP_ContentPacket::ScrollToTop() {
    if (engine::ScrollRect* list = scroll.get()) list->setVerticalNormalizedPosition(1.0f);
}

// The parameters are taken by value because the routine outlives the call that starts it; a
// reference to the caller's tab id could dangle after the first wait.
engine::Routine IAP_ContentPacket::CountDown(engine::ObjRef<IAP_ContentPacket> list,
                                             std::string tabId, std::int32_t refresh) {
    std::int32_t left = refresh;
    if (IAP_ContentPacket* shown = list.get()) shown->setTextTime(TimeSpan::fromSeconds(left));
    if (left >= kDay || left <= 0) co_return;
    while (left > 0) {
        // Steps by a minute while an hour or more is left, then by a second. From 3700 it goes to
        // 3640 and 3580, then counts singly. A step of 60 is never taken below 3600, so the count
        // lands exactly on zero.
        const std::int32_t step = left >= kHour ? 60 : 1;
        co_await engine::WaitForSeconds(static_cast<float>(step));
        left -= step;
        // Looked up again after each wait, since the list may have been destroyed meanwhile; the
        // routine then ends without a request.
        IAP_ContentPacket* shown = list.get();
        if (!shown) co_return;
        shown->setTextTime(TimeSpan::fromSeconds(left));
    }
    IAPSendUtil::SendGetInfo(tabId);
}

void IAP_ContentPacket::setTextTime(TimeSpan duration) {
    ui_build::setText(RefreshText, countdownText(refreshLabel(), duration));
}

void IAP_ContentPacket::OnDestroy() {
    mecHandle.kill();
}
