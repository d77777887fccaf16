/*
 * Draws the energy state held in CacheManager and sends the daily claims. Showing the box draws
 * the cached values at once and then asks for fresh ones. A claim goes out through BuyEnergy and
 * comes back through HandleBuy, which swaps the offer's views, adds up the points and lets
 * CloseBox start the icons and the count-up. Apart from this, a clock started in Awake ticks every
 * second, refreshing the time texts and triggering the new-day reset.
 */
#include "shop/Energy_Pref.h"

#include <cmath>
#include <string>
#include <vector>

#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "data/Extensions.h"
#include "data/TimeSpan.h"
#include "items/BagSendUtil.h"
#include "items/bag/BagHandle.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Bezier.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

Energy_Pref* Energy_Pref::Instance = nullptr;

const std::array<Energy_Pref::Offer, 3> Energy_Pref::kOffers = {
    Offer{"free", &Energy_Pref::btnFree, &Energy_Pref::textFree},
    Offer{"0", &Energy_Pref::btnVip1, &Energy_Pref::textVip1},
    Offer{"1", &Energy_Pref::btnVip2, &Energy_Pref::textVip2}};

namespace {

// Seconds the count-up waits after the icons have been started.
constexpr float kBarDelay = 0.3f;
constexpr double kNewDayWindow = 0.5;
constexpr std::int64_t kDay = 86400;

std::string twoDigits(std::int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// Hours are not wrapped here, so callers reduce the value to less than a day first. 3725 gives
// "01:02:05".
std::string clockText(std::int64_t seconds) {
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds % 3600 / 60) + ":" +
           twoDigits(seconds % 60);
}

std::string energyText(std::int64_t point, std::int32_t max) {
    return std::to_string(point) + "/" + std::to_string(max);
}

// An offer without an entry counts as 0 claims left, so OnEnable shows it as claimed.
std::int32_t claimsLeft(const char* offerId) {
    const auto found = CacheManager::dicsEnergyCanBuy.find(offerId);
    return found == CacheManager::dicsEnergyCanBuy.end() ? 0 : found->second;
}

}  // namespace

// ---- Lifecycle --------------------------------------------------------------------------

void Energy_Pref::Awake() {
    // Run by the scheduler with an aliveness test, not tied to the box being shown, so the new-day
    // reset can also happen while it is hidden.
    clock_ = engine::scheduler().start(
        clock(this), engine::Segment::Update,
        [self = engine::ObjRef<Energy_Pref>(this)] { return self.alive(); });
}

void Energy_Pref::OnEnable() {
    Instance = this;
    UpdateUI();
    for (const Offer& offer : kOffers) showClaimable(offer, claimsLeft(offer.id) > 0);
    BagSendUtil::RequestGetEnergyInfo();
}

void Energy_Pref::OnDestroy() {
    clock_.kill();
    // Another box may have been shown since and taken Instance; only the box it still points to
    // may clear it.
    if (Instance == this) Instance = nullptr;
}

// Keeps the two views opposite: exactly one of them is asked to show.
void Energy_Pref::showClaimable(const Offer& offer, bool claimable) {
    ui_build::setShown(this->*offer.button, claimable);
    ui_build::setShown(this->*offer.claimed, !claimable);
}

const Energy_Pref::Offer* Energy_Pref::offerOf(const std::string& offerId) {
    for (const Offer& offer : kOffers)
        if (offerId == offer.id) return &offer;
    return nullptr;
}

// ---- Drawing ------------------------------------------------------------------------------

void Energy_Pref::UpdateUI() {
    const std::int32_t energy = CacheManager::EnergyPoint;
    const std::int32_t max = CacheManager::EnergyPointMax;
    // Remembered as the start of the next count-up, so it has to match the number written on the
    // next line.
    currentTextPoint = energy;
    ui_build::setText(textPoint, energyText(energy, max));
    // A cap of 0 (no energy reply yet) would divide by zero.
    if (engine::Image* bar = imgBar.get()) {
        bar->setFillAmount(max > 0 ? static_cast<float>(energy) / static_cast<float>(max) : 0.0f);
    }
}

// ---- Claims -------------------------------------------------------------------------------

void Energy_Pref::BuyEnergy(const std::string& offerId) {
    const bool archMage = CacheManager::TimeVip_ArchMage > 0;
    const bool protector = CacheManager::TimeVip_Protector > 0;
    if (offerId == "free") {
        BagSendUtil::RequestBuyEnergy(offerId);
    } else if (offerId == "0") {
        if (archMage || protector)
            BagSendUtil::RequestBuyEnergy(offerId);
        else
            askVip("Energy_Vip1");
    } else if (offerId == "1") {
        if (protector)
            BagSendUtil::RequestBuyEnergy(offerId);
        else
            askVip("Energy_Vip2");
    }
}

void Energy_Pref::askVip(const char* term) {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    manager->showNotiConfirm(GameManager::Translate(term), nullptr,
                             [] {
                                 if (UiManager::instance) UiManager::instance->showVipInIAP(true);
                             },
                             GameManager::Translate("Yes"), GameManager::Translate("No"), {});
}

void Energy_Pref::HandleBuy(const std::string& offerId) {
    // An answer that arrives while the box is hidden adds no points and starts no animation; the
    // next OnEnable draws the result from the caches. CloseBox is still called, and returns at
    // once unless a claim is pending.
    if (gameObject()->activeInHierarchy()) {
        isBuy = true;
        if (const Offer* offer = offerOf(offerId)) showClaimable(*offer, false);
        point += BagHandle::energyPointsOf(offerId);
    }
    CloseBox();
}

void Energy_Pref::CloseBox() {
    // Cleared straight away, so one claim answer plays one animation.
    if (!isBuy) return;
    isBuy = false;
    if (Bezier* effect = bezier.get()) {
        // The icon count is handed over before the flight starts and the sum is then reset, or the
        // next claim would fly these points again.
        effect->numpfr = point;
        point = 0;
        effect->bezierAnim();
    } else {
        point = 0;
    }
    StartCoroutine(animateBar(this));
}

// Counts the text and bar up over about one second. Static with a weak reference, because the box
// can be destroyed at each wait; self is therefore fetched again after every one.
engine::Routine Energy_Pref::animateBar(engine::ObjRef<Energy_Pref> box) {
    co_await engine::WaitForSeconds(kBarDelay);
    Energy_Pref* self = box.get();
    if (!self) co_return;
    const engine::Image* bar = self->imgBar.get();
    const float start = bar ? bar->fillAmount() : 0.0f;
    const float max = static_cast<float>(CacheManager::EnergyPointMax);
    // Read after the delay, so a cache change during it is included. A cap of 0 gives an empty bar
    // and no division by zero.
    const float end = max > 0 ? static_cast<float>(CacheManager::EnergyPoint) / max : 0.0f;
    // No energy value is expected to be -1, so the first pass writes the text; after that it is
    // rewritten only when the whole number changes.
    std::int64_t shown = -1;
    for (float t = 0.0f; t < 1.0f;) {
        // Capped at 1, so the last pass lands exactly on the target even after a long frame.
        t = std::min(1.0f, t + engine::Time::deltaTime());
        self = box.get();
        if (!self) co_return;
        const float from = static_cast<float>(self->currentTextPoint);
        const float to = static_cast<float>(CacheManager::EnergyPoint);
        // Rounded up: from 20 to 50 at t = 0.25 gives 27.5, shown as 28.
        const auto value = static_cast<std::int64_t>(std::ceil(from + (to - from) * t));
        if (value != shown) {
            shown = value;
            ui_build::setText(self->textPoint, energyText(value, CacheManager::EnergyPointMax));
        }
        if (engine::Image* fill = self->imgBar.get())
            fill->setFillAmount(start + (end - start) * t);
        if (t < 1.0f) co_await engine::NextFrame();
    }
    // UpdateUI sets the final values from the caches and moves currentTextPoint to the new energy,
    // the start for the next claim.
    if ((self = box.get())) self->UpdateUI();
}

// ---- Clock ----------------------------------------------------------------------------------

engine::Routine Energy_Pref::clock(engine::ObjRef<Energy_Pref> box) {
    while (Energy_Pref* self = box.get()) {
        self->tickClock(C_Util::getTimeNewDayUTC());
        co_await engine::WaitForSeconds(1.0f);
    }
}

void Energy_Pref::tickClock(double secondsToMidnight) {
    // The fraction is cut off, and a full day of 86400 wraps to "00:00:00".
    const std::string left = clockText(static_cast<std::int64_t>(secondsToMidnight) % kDay);
    std::string refreshes = GameManager::Translate("Refreshes_in");
    // The translated term's colons are dropped, since the time follows on its own line.
    std::erase(refreshes, ':');
    const std::string claimedText = refreshes + "\n" + left;
    for (const Offer& offer : kOffers) ui_build::setText(this->*offer.claimed, claimedText);
    if (secondsToMidnight <= kNewDayWindow) setNewDay();
    // Energy at or above the cap has nothing to wait for, so the clock text is emptied.
    if (CacheManager::EnergyPointMax - CacheManager::EnergyPoint <= 0) {
        ui_build::setText(textClock, {});
    } else {
        ui_build::setText(textClock,
                          Extensions::ReplaceRegexPattern(GameManager::Translate("Energy_Full"),
                                                          {calTimeFullEnergy()}));
    }
}

void Energy_Pref::setNewDay() {
    if (isSetNewDay) return;
    isSetNewDay = true;
    // All claimed texts go first; then an offer with an entry gains one claim and shows its
    // button. An offer without an entry ends up with neither view.
    for (const Offer& offer : kOffers) ui_build::setShown(this->*offer.claimed, false);
    for (const Offer& offer : kOffers) {
        const auto found = CacheManager::dicsEnergyCanBuy.find(offer.id);
        if (found == CacheManager::dicsEnergyCanBuy.end()) continue;
        // Changes the shared cache, so a later OnEnable finds a claim left and keeps the button.
        ++found->second;
        ui_build::setShown(this->*offer.button, true);
    }
}

std::string Energy_Pref::calTimeFullEnergy() {
    const std::int64_t seconds = CacheManager::EnergyTimeFull;
    if (seconds <= 0) return {};
    // 90061 seconds give "1.01:01:01"; below a day the prefix is left out.
    const std::string days = seconds >= kDay ? std::to_string(seconds / kDay) + "." : "";
    return days + clockText(seconds % kDay);
}
