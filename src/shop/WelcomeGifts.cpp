/*
 * Runs the welcome-gift popup from a list of day cards and a parallel array of day statuses, where
 * index 0 is day 1 in both. The first enable builds the cards and asks for the statuses; the
 * answer fills the array and repaints the cards. Claims only mark themselves pending, and their
 * answers then change array, cards and badge together. The countdown runs separately in Update.
 */
#include "shop/WelcomeGifts.h"

#include <algorithm>

#include "data/JSonConvert.h"
#include "data/QuickFunction.h"
#include "modes/events/EventSendUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/UiBuild.h"
#include "shell/playerGUIPrf.h"
#include "shop/EventTimeText.h"
#include "shop/PopupCloseButton.h"
#include "shop/ShopTables.h"
#include "shop/giftPrf.h"

WelcomeGifts* WelcomeGifts::instance = nullptr;

namespace {

constexpr auto kOpen = static_cast<std::int32_t>(WelcomeGifts::giftStatus::CAN_RECEIVE);
constexpr auto kReceived = static_cast<std::int32_t>(WelcomeGifts::giftStatus::RECEIVED);
constexpr auto kNotYet = static_cast<std::int32_t>(WelcomeGifts::giftStatus::NOT_YET);

// An empty list opens no reward window, as when none of the claimed days has a card.
void showRewards(const std::vector<M_ItemRes>& rewards) {
    if (GameManager::instance && !rewards.empty())
        GameManager::instance->showRewardPrf(rewards, nullptr, {}, true);
}

}  // namespace

void WelcomeGifts::Awake() {
    instance = this;
}

void WelcomeGifts::OnDestroy() {
    // Clears the pointer only if it still refers to this popup, so a newer one that has registered
    // itself stays reachable.
    if (instance == this) instance = nullptr;
}

void WelcomeGifts::OnEnable() {
    // Runs on the first enable only: reopening keeps the cards, the statuses and the popup's own
    // countdown, and sends no second status request from here. The cards are created before the
    // request so that its answer finds them.
    if (!created_) {
        created_ = true;
        if (const playerGUIPrf* header = playerGUIPrf::instance) time = header->eventTime;
        createCards();
        requestStatuses();
    }
    if (playerGUIPrf* header = playerGUIPrf::instance) header->setCamera(true);
    if (engine::ScrollRect* list = scroll.get())
        list->setNormalizedPosition({0.0f, 1.0f});  // top left
}

void WelcomeGifts::OnDisable() {
    if (playerGUIPrf* header = playerGUIPrf::instance) header->setCamera(false);
}

void WelcomeGifts::requestStatuses() {
    QuickFunction::checkCall(QuickFunction::CallKey{this, "WelcomeGifts::requestStatuses"},
                             [] { EventSendUtil::RequestWelcomeGiftsInfo(); });
}

void WelcomeGifts::createCards() {
    engine::GameObject* holder = content.get();
    if (!holder) return;
    QuickFunction::removeAllChildren(holder);
    if (!giftPrfTemplate) giftPrfTemplate = engine::Templates::find(giftPrf::kTemplate);
    const std::vector<M_ItemRes> gifts =
        shop_tables::readOrEmpty(&JSonConvert::getWelcomeGiftsConfig);
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        engine::GameObject* made = engine::Instantiate(giftPrfTemplate, holder->transform());
        // Days count from 1 while the gift list counts from 0, so gifts[0] becomes day 1.
        if (auto* card = made ? made->getComponent<giftPrf>() : nullptr)
            card->setGiftData(gifts[i], static_cast<std::int32_t>(i + 1));
    }
}

std::vector<giftPrf*> WelcomeGifts::cards() const {
    std::vector<giftPrf*> found;
    const engine::GameObject* holder = content.get();
    if (!holder) return found;
    const engine::Transform* parent = holder->transform();
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->getChild(i)->gameObject();
        // A card flagged for destruction can still hang under the holder after a rebuild. Counting
        // it would shift the index of the cards behind it, and index is what ties a card to its
        // status.
        if (child->isDestroyFlagged()) continue;
        if (auto* card = child->getComponent<giftPrf>()) found.push_back(card);
    }
    return found;
}

void WelcomeGifts::Update() {
    if (time <= 0) return;
    time -= engine::Time::deltaTime();
    // The last step can overshoot, for instance 0.01 left minus a 0.02 frame, so the value is
    // clamped to 0. Fractions are cut off: 59.9 shows as 59.
    setTxtTime(static_cast<std::int32_t>(std::max(0.0, time)));
}

void WelcomeGifts::setTxtTime(std::int32_t seconds) {
    // Update calls this each frame while time remains, but the text is rebuilt only when the whole
    // second changes. The starting value -1 lets a first call with 0 through.
    if (seconds == shownSecond_) return;
    shownSecond_ = seconds;
    ui_build::setText(EventTime, event_time_text::welcomeGift(seconds));
}

bool WelcomeGifts::anyOpen() const {
    return std::find(statusArr.begin(), statusArr.end(), kOpen) != statusArr.end();
}

void WelcomeGifts::showBadge() const {
    if (NotiManager::instance) NotiManager::instance->RecNoti(anyOpen(), {kBadge});
}

void WelcomeGifts::handleGiftStatus(const engine::ParamObject& answer) {
    statusArr = answer.getIntArray("list");
    setGiftStatus();
}

void WelcomeGifts::setGiftStatus() {
    showBadge();
    const std::vector<giftPrf*> shown = cards();
    if (statusArr.size() > shown.size())
        engine::log::error("welcome gifts: ", statusArr.size(), " statuses for ", shown.size(),
                           " days; the days without a card are not shown");
    const std::size_t count = std::min(statusArr.size(), shown.size());
    // Stops at the first day that is not yet open, and only that card gets setTime. With statuses
    // 2, 3, 1, 1 the first two cards are painted, the third gets its status and time, and the
    // fourth is left untouched.
    for (std::size_t i = 0; i < count; ++i) {
        shown[i]->setStatusData(statusArr[i]);
        if (statusArr[i] == kNotYet) {
            shown[i]->setTime();
            break;
        }
    }
}

void WelcomeGifts::getAllGift() {
    // With nothing to claim no request is sent; the badge is just brought back in line with the
    // statuses.
    if (!anyOpen()) {
        showBadge();
        return;
    }
    if (claimingAll_) return;  // one claim at a time; its answer decides
    claimingAll_ = true;
    EventSendUtil::RequestGetAllAvailableWelcomeGift();
}

void WelcomeGifts::onAllGiftsAnswer(bool ok) {
    // An answer with no claim-all pending is ignored. The flag is cleared before the result is
    // checked, so a failed claim can be tried again.
    if (!claimingAll_) return;
    claimingAll_ = false;
    if (!ok) return;
    const std::vector<giftPrf*> shown = cards();
    std::vector<M_ItemRes> rewards;
    // Statuses 2, 3, 1 become 2, 2, 1 and only the second card's gift is collected. An open day
    // without a card is still marked received but adds no reward.
    for (std::size_t i = 0; i < statusArr.size(); ++i) {
        if (statusArr[i] != kOpen) continue;
        statusArr[i] = kReceived;
        if (i >= shown.size()) continue;
        shown[i]->setStatusData(kReceived);
        rewards.push_back(shown[i]->m_ItemRes);
    }
    showRewards(rewards);
    showBadge();
}

void WelcomeGifts::claimDay(std::int32_t day) {
    // A day whose answer is still pending is not sent twice; different days may wait together in
    // the queue.
    if (std::find(claimingDays_.begin(), claimingDays_.end(), day) != claimingDays_.end()) return;
    claimingDays_.push_back(day);
    // The request counts days from 0, so day 3 is sent as 2.
    EventSendUtil::RequestGetWelcomeGift(day - 1);
}

void WelcomeGifts::onGiftAnswer(bool ok) {
    if (claimingDays_.empty()) return;
    // The answer carries no day, so it is matched to the oldest pending claim; this relies on
    // answers arriving in the order the claims were sent. A failed answer also leaves the queue,
    // which keeps later ones aligned.
    const std::int32_t day = claimingDays_.front();
    claimingDays_.pop_front();
    if (!ok) return;
    const std::vector<giftPrf*> shown = cards();
    // The card may be absent, for example day 8 with 7 cards. The status is still updated then,
    // but no reward is shown.
    giftPrf* card =
        day >= 1 && static_cast<std::size_t>(day) <= shown.size() ? shown[day - 1] : nullptr;
    if (card) card->setStatusData(kReceived);
    updateStatus(day);
    if (card) showRewards({card->m_ItemRes});
}

void WelcomeGifts::updateStatus(std::int32_t day) {
    if (day >= 1 && static_cast<std::size_t>(day) <= statusArr.size())
        statusArr[day - 1] = kReceived;
    showBadge();
}

WelcomeGifts* WelcomeGifts::build(engine::GameObject& panel) {
    using ui_build::at;
    auto* gifts = panel.addComponent<WelcomeGifts>();
    shop_popup::addCloseButton(panel);
    gifts->EventTime =
        ui_build::label(panel.transform(), "EventTime", at({0.5f, 1}, {0, -84}, {700, 30}), 20);
    engine::ScrollRect* list = ui_build::scrollList(panel.transform(), "Scroll",
                                                    at({0.5f, 0.5f}, {0, -30}, {700, 300}), 6.0f);
    gifts->scroll = list;
    gifts->content = ui_build::contentOf(*list);
    engine::Button* claimAll = ui_build::termButton(
        panel.transform(), "BtnGetAll", at({0.5f, 0}, {0, 30}, {220, 44}), "LB_ClaimAll");
    // The click handler holds a reference that it resolves on each click, so it does nothing once
    // the popup is gone.
    const engine::ObjRef<WelcomeGifts> self = gifts;
    claimAll->onClick().add([self] {
        if (WelcomeGifts* shown = self.get()) shown->getAllGift();
    });
    return gifts;
}
