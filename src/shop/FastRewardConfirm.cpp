/*
 * Shows the next fast-reward claim and sends it. Each enabling requests the offer; setData() fills
 * the widgets from it and Update() counts its time down. A tap on the use button runs
 * getFastReward(), which locks the button, compares price and balance, sends the claim and, for
 * the video kind, plays a video. The lock ends on a refusal, in handleFastReward(), or when the
 * video fails or is closed.
 */
#include "shop/FastRewardConfirm.h"

#include <cmath>
#include <string>

#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "data/JSonConvert.h"
#include "modes/AdventureSendUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/TutorialManage.h"
#include "shop/AdsManager.h"

FastRewardConfirm* FastRewardConfirm::instance = nullptr;

namespace {

constexpr std::int32_t kVideoKind = 1;

void setText(const engine::ObjRef<engine::Text>& text, std::string value) {
    if (engine::Text* target = text.get()) target->setText(std::move(value));
}

}  // namespace

void FastRewardConfirm::Awake() {
    instance = this;
    fastRewardConfig = JSonConvert::getFastRewardConfig();
}

void FastRewardConfirm::OnEnable() {
    // The claim's answer unlocks `instance`: the popup in use, whichever host made one later.
    instance = this;
    refreshData();
}

void FastRewardConfirm::OnDestroy() {
    // Another popup may have taken `instance` over since; its pointer must survive this one's end.
    if (instance == this) instance = nullptr;
}

void FastRewardConfirm::setData(const engine::ParamObject& pPacket) {
    ts = pPacket.getInt("time");
    // No time left truncates to -1 here, so the next call writes the text even if the new offer
    // shows the same second as the old one.
    shownSeconds_ = -1;
    showCountdown();
    rewardId = pPacket.getInt("id");
    if (NotiManager::instance)
        NotiManager::instance->RecNoti(rewardId == 0 || rewardId == 1, {"btn_fast_reward"});
    // Every id but 0 and 1 counts as paid and is looked up in the price table.
    const bool paid = rewardId != 0 && rewardId != 1;
    if (engine::Image* icon = moneyIcon.get()) {
        icon->gameObject()->setActive(paid);
        if (paid) icon->setNativeSize();
    }
    if (engine::GameObject* ad = adIcon.get()) ad->setActive(rewardId == 1);
    setText(prize, GameManager::Translate(rewardId == 0   ? "FREE"
                                          : rewardId == 1 ? "Watch"
                                                          : "USE"));
    if (!paid) {
        setText(cost, std::to_string(pPacket.getInt("count")));
    } else {
        // A paid kind without a table row leaves the cost text empty instead of showing a false 0.
        const M_ItemRes* price = fastRewardConfig.find(rewardId);
        setText(cost, price ? std::to_string(price->amount) : std::string());
    }
}

void FastRewardConfirm::Update() {
    if (ts <= 0.0) return;
    // Clamping at 0 lets the early return above end the countdown. Reaching zero requests no new
    // offer.
    ts = std::max(0.0, ts - static_cast<double>(engine::Time::deltaTime()));
    showCountdown();
}

void FastRewardConfirm::showCountdown() {
    // Truncation shows 59.9 as second 59, so frames within one second return here without
    // formatting or setting the text.
    const auto whole = static_cast<std::int64_t>(std::trunc(ts));
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    setText(resetTime, C_Util::TimeStampRange(ts, "HH:mm:ss"));
}

void FastRewardConfirm::setUsable(bool usable) {
    if (engine::Button* button = Use.get()) button->setInteractable(usable);
}

void FastRewardConfirm::getFastReward() {
    // Locked before anything is sent, so a second tap cannot send the same claim again while the
    // first is pending.
    setUsable(false);
    const M_ItemRes* price = fastRewardConfig.find(rewardId);
    // A kind the table does not price (the shipped table lacks the free kind) costs nothing
    // here; the server decides what the claim is worth.
    const auto balance = price ? CacheManager::Moneys.Get(price->id) : nullptr;
    // A currency missing from the cache counts as 0, and an exact balance is enough: at a price of
    // 50, 50 passes and 49 is refused.
    if (price && (balance ? balance->amount : 0) < price->amount) {
        if (GameManager::instance) GameManager::instance->showNoti("C1606", false);
        setUsable(true);
    } else {
        AdventureSendUtil::RequestGetFastReward();
        if (rewardId == kVideoKind) playClaimVideo();
    }
    if (TutorialManage::instance) TutorialManage::instance->Hand_Hide();
}

void FastRewardConfirm::playClaimVideo() {
    // The claim went at the touch; a video watched to its end claims again.
    const engine::ObjRef<FastRewardConfirm> self = this;
    // These callbacks are static, so each video claim replaces those of the one before, whichever
    // popup set them. They are set before ShowAds() so that its outcome finds them. The claim
    // itself needs no popup and goes out even if this one is gone; the other two look the popup up
    // first.
    AdsManager::EventOnFinished = [] { AdventureSendUtil::RequestGetFastReward(); };
    AdsManager::EventOnFailed = [self] {
        engine::log::warn("fast-reward video failed");
        if (FastRewardConfirm* popup = self.get()) popup->setUsable(true);
    };
    AdsManager::EventOnSkipped = [self] {
        engine::log::info("fast-reward video closed");
        if (FastRewardConfirm* popup = self.get()) popup->setUsable(true);
    };
    AdsManager::ShowAds();
}

void FastRewardConfirm::LoadRewardVideo() {
    const engine::ObjRef<FastRewardConfirm> self = this;
    AdsManager::EventOnAdOpening = [self] {
        engine::log::info("fast-reward video opened: preparing the next");
        if (FastRewardConfirm* popup = self.get()) popup->LoadRewardVideo();
    };
    AdsManager::Show(ADS_UNIT_NAME::Campaign_Fast_Rewards, AdsManager::Advertisers::GoogleAdmob);
}

void FastRewardConfirm::handleFastReward() {
    setUsable(true);
}

void FastRewardConfirm::refreshData() {
    AdventureSendUtil::RequestFastRewardInfo();
}

void FastRewardConfirm::handleTutorial() {}
