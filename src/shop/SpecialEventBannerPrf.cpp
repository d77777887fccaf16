/*
 * Drives one banner of the offer strip by swapping a single stored tap action. ResetUI, UpdateUI
 * and UpdateNoti each install their own action, and onClickEvent runs whichever was set last. A
 * timed offer also starts a scheduler routine that rewrites the time text every second and hides
 * the banner at zero. The routine's handle is killed before a new countdown, on locking and on
 * destruction, so at most one countdown writes to the text.
 */
#include "shop/SpecialEventBannerPrf.h"

#include "connection/LoadingManager.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shop/IAPSendUtil.h"

namespace {

constexpr std::int32_t kSecondsPerDay = 86400;

bool boardHeld(const std::string& offerId) {
    const UiManager* shell = UiManager::instance;
    if (!shell) return false;
    // An entry in the map is not enough: the board it refers to must still be alive, otherwise a
    // tap would count a destroyed board as held.
    const auto found = shell->dicsIAP_UI.find(offerId);
    return found != shell->dicsIAP_UI.end() && found->second.alive();
}

}  // namespace

void SpecialEventBannerPrf::OnDestroy() {
    mecHandle.kill();
}

void SpecialEventBannerPrf::show(bool shown) {
    ui_build::setShown(btn, shown);
}

void SpecialEventBannerPrf::hide() {
    show(false);
}

void SpecialEventBannerPrf::ResetUI() {
    ui_build::setShown(LockImg, true);
    // A locked banner neither counts down nor hides itself later.
    mecHandle.kill();
    setTextTime({});
    // The term is built now and copied into the action, so a later change of id does not alter
    // what this tap shows.
    const std::string term = "condition_" + id;
    action = [term] {
        if (GameManager::instance)
            GameManager::instance->showNoti(GameManager::Translate(term), true);
    };
    show(true);
}

void SpecialEventBannerPrf::UpdateUI(const std::string& offerId, std::int32_t seconds) {
    show(true);
    if (C_Node* badge = noti.get()) badge->Init(offerId, kBadgeParent, false);
    ui_build::setShown(LockImg, false);
    // The previous offer's countdown must end even when the new offer has no time left, or it
    // would later hide a banner that now shows another offer.
    mecHandle.kill();
    if (seconds > 0) Mec_CountDown(seconds);
    const engine::ObjRef<SpecialEventBannerPrf> self = this;
    action = [self, offerId] {
        if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
        IAPSendUtil::SendGetInfo(offerId);
        SpecialEventBannerPrf* banner = self.get();
        if (!banner) return;
        // Later taps refresh the offer and show its kept board; while the first request got
        // no board (an error answer), they only ask again.
        banner->action = [offerId] {
            IAPSendUtil::SendGetInfo(offerId);
            if (boardHeld(offerId)) UiManager::instance->showBoardIAP_Special(true, offerId);
        };
    };
}

void SpecialEventBannerPrf::UpdateNoti(const std::string& offerId) {
    // The badge key joins the parent and the offer, so "sale" gives "SpEvents#sale" under the
    // parent "SpEvents".
    if (C_Node* badge = noti.get())
        badge->Init(std::string(kBadgeParent) + "#" + offerId, kBadgeParent, false);
    if (offerId == "sale" && !TutorialManage::instance && CacheManager::showNoti_FirstTimeInGame) {
        // Cleared before the board opens, so further updates do not open it again until the flag
        // is set elsewhere.
        CacheManager::showNoti_FirstTimeInGame = false;
        if (UiManager::instance) UiManager::instance->showBoardSpecial_Noti(true, offerId);
    }
    action = [offerId] {
        if (UiManager::instance) UiManager::instance->showBoardSpecial_Noti(true, offerId);
    };
}

bool SpecialEventBannerPrf::ticks(std::int32_t seconds) {
    // Both ends are excluded: 1 and 86399 tick, 0 and 86400 do not.
    return seconds > 0 && seconds < kSecondsPerDay;
}

void SpecialEventBannerPrf::writeCountdownText(TimeSpan remaining, const std::string& label,
                                               std::string& out) {
    out.clear();
    if (remaining.ticks <= 0) return;
    out += "<size=35><align=right><#FEFEFE>";
    out += label;
    out += " <#C9FE46>";
    out += C_Util::TextTime(remaining, true);
}

void SpecialEventBannerPrf::showTime(TimeSpan remaining, const std::string& label) {
    engine::Text* text = Txt_Time.get();
    if (!text) return;
    writeCountdownText(remaining, label, composed_);
    // Text is set only on a real change, so repeated calls with the same time leave the widget
    // untouched.
    if (text->text() != composed_) text->setText(composed_);
}

void SpecialEventBannerPrf::setTextTime(TimeSpan remaining) {
    showTime(remaining, GameManager::Translate("LB_Expires"));
}

void SpecialEventBannerPrf::Mec_CountDown(std::int32_t seconds) {
    mecHandle.kill();
    const engine::ObjRef<SpecialEventBannerPrf> self = this;
    mecHandle =
        engine::scheduler().start(countDown(self, seconds, GameManager::Translate("LB_Expires")),
                                  engine::Segment::Update, [self] { return self.alive(); });
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references would dangle after the first wait. With 3 seconds it writes 3, 2, 1, then an empty
// text, and hides the banner. With 86400 or more it writes the time once and ends, leaving the
// banner shown.
engine::Routine SpecialEventBannerPrf::countDown(engine::ObjRef<SpecialEventBannerPrf> banner,
                                                 std::int32_t seconds, std::string label) {
    // The label is read once: each second only the time is written again.
    std::int32_t left = seconds;
    if (SpecialEventBannerPrf* shown = banner.get())
        shown->showTime(TimeSpan::fromSeconds(left), label);
    if (!ticks(left)) co_return;
    while (left > 0) {
        co_await engine::WaitForSeconds(1.0f);
        --left;
        // Looked up again after each wait, since the banner can be destroyed while the routine
        // sleeps.
        SpecialEventBannerPrf* shown = banner.get();
        if (!shown) co_return;
        shown->showTime(TimeSpan::fromSeconds(left), label);
    }
    if (SpecialEventBannerPrf* shown = banner.get()) shown->hide();
}

void SpecialEventBannerPrf::onClickEvent() {
    // Calling an empty std::function throws, so a tap before any state was set does nothing.
    if (action) action();
}
