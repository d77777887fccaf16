/*
 * Builds a gift card in code and then drives it through three calls: setGiftData fills the picture
 * and texts, setStatusData picks the look, and setTime starts a countdown that Update runs down
 * frame by frame. setStatusData clears the countdown, so setTime has to come after it. The stored
 * status gates the tap and pos tells WelcomeGifts which day was tapped; onclick itself leaves the
 * card's look and status alone.
 */
#include "shop/giftPrf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/AssetPresence.h"
#include "data/C_Util.h"
#include "modes/events/EventSendUtil.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/WelcomeGifts.h"

namespace {

// Held as integers because setStatusData receives the status as a plain std::int32_t. Any value
// other than these two gets neither the highlight nor the received overlay.
constexpr auto kOpen = static_cast<std::int32_t>(WelcomeGifts::giftStatus::CAN_RECEIVE);
constexpr auto kReceived = static_cast<std::int32_t>(WelcomeGifts::giftStatus::RECEIVED);
constexpr engine::Color kNormalColour{0.2f, 0.22f, 0.3f, 1.0f};
constexpr engine::Color kHighlightColour{0.55f, 0.45f, 0.2f, 1.0f};
constexpr engine::Color kArtColour{1, 1, 1, 1};

}  // namespace

void giftPrf::setGiftData(const M_ItemRes& present, std::int32_t dayNumber) {
    m_ItemRes = present;
    pos = dayNumber;
    // Clear until its picture is found.
    const bool pictured = ui_build::trySpriteWithId(gift, "Sprites/ResourceBig", present.id);
    if (engine::Image* picture = gift.get()) picture->setColor({1, 1, 1, pictured ? 1.0f : 0.0f});
    ui_build::setText(day, GameManager::Translate("Day") + " " + std::to_string(dayNumber));
    ui_build::setShown(fxS, present.fx);
    // A single item needs no number: an amount of 1 hides the text and empties it, while 2 shows
    // the formatted amount.
    const bool several = present.amount >= 2;
    ui_build::setShown(txtAmount, several);
    ui_build::setText(txtAmount, several ? C_Util::formatMoneyByText(present.amount) : "");
}

void giftPrf::setStatusData(std::int32_t newStatus) {
    status = newStatus;
    showBackground(status == kOpen);
    ui_build::setShown(hide, status == kReceived);
    ui_build::setShown(receivedIcon, status == kReceived);
    ui_build::setShown(fx, status == kOpen);
    // A new status ends a running countdown with its text.
    totalSecond = 0;
    // If this stayed set, the zeroed totalSecond would make the next Update send the request at
    // once.
    check = false;
    shownSecond_ = -1;
    ui_build::setText(time, "");
}

void giftPrf::showBackground(bool open) {
    engine::Image* background = BG.get();
    if (!background) return;
    const std::string& art = open ? highlight : normal;
    // Without its art the background is a plain colour: a placeholder's name would draw under
    // the texts.
    const bool drawn = asset_presence::hasImage(art);
    background->setSprite(drawn ? art : std::string());
    // White keeps the art's own colours. Without art, the two flat colours still tell an open day
    // from the others.
    background->setColor(drawn ? kArtColour : open ? kHighlightColour : kNormalColour);
}

void giftPrf::setTime() {
    totalSecond = C_Util::getTimeNewDayUTC();
    check = true;
    // Forgets the last shown second, so showTime writes the text even when the new count equals
    // the old one.
    shownSecond_ = -1;
    showTime();
}

void giftPrf::Update() {
    if (totalSecond > 0) {
        // The frame that reaches zero still draws 00:00:00 and returns; the request goes out on
        // the following Update.
        totalSecond -= engine::Time::deltaTime();
        showTime();
        return;
    }
    if (!check) return;
    // Cleared before the request, so later frames stop at the test above instead of sending it
    // again.
    check = false;
    EventSendUtil::RequestWelcomeGiftsInfo();
}

void giftPrf::showTime() {
    // Whole seconds left, rounded up; the margin absorbs the drift of summed frame times.
    const auto seconds = static_cast<std::int32_t>(std::max(0.0, std::ceil(totalSecond - 1e-3)));
    // Called on each frame of a countdown, so the text is rebuilt only when the whole second
    // changes.
    if (seconds == shownSecond_) return;
    shownSecond_ = seconds;
    char clock[16];
    // 3725 seconds gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, shown as 01:02:05.
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    ui_build::setText(time, clock);
}

void giftPrf::onclick() {
    // The card does not disable its button, so this test is what keeps a tap on any other day from
    // reaching claimDay.
    if (status != kOpen) return;
    if (WelcomeGifts* gifts = WelcomeGifts::instance) gifts->claimDay(pos);
}

engine::GameObject* giftPrf::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::sizedRoot("giftPrf", {680, 48});
    auto* card = root->addComponent<giftPrf>();
    card->BG = root->addComponent<engine::Image>();
    // Has to follow the assignment of BG, since showBackground returns without drawing while that
    // is null.
    card->showBackground(false);
    auto* press = root->addComponent<engine::Button>();
    press->setTargetGraphic(engine::ObjRef<engine::Graphic>(card->BG.get()));
    // The handler looks the card up again on each tap, so it does nothing once the reference no
    // longer yields a card.
    const engine::ObjRef<giftPrf> self = card;
    press->onClick().add([self] {
        if (giftPrf* tapped = self.get()) tapped->onclick();
    });
    constexpr engine::Vec2 kLeft{0, 0.5f};
    engine::Transform* parent = root->transform();
    card->fx = ui_build::panel(parent, "Fx", {}, {0.95f, 0.75f, 0.2f, 0.45f})->gameObject();
    card->fx->setActive(false);
    card->fxS = ui_build::panel(parent, "FxS", at(kLeft, {40, 0}, {56, 46}), {1, 1, 0.6f, 0.35f})
                    ->gameObject();
    card->fxS->setActive(false);
    card->gift = ui_build::picture(parent, "Gift", at(kLeft, {40, 0}, {44, 44}));
    card->day = ui_build::label(parent, "Day", at(kLeft, {150, 0}, {140, 40}), 20);
    card->txtAmount = ui_build::label(parent, "Amount", at(kLeft, {320, 0}, {160, 40}), 20);
    card->time = ui_build::label(parent, "Time", at(kLeft, {540, 0}, {200, 40}), 20);
    card->hide = ui_build::panel(parent, "Hide", {}, {0, 0, 0, 0.55f})->gameObject();
    card->hide->setActive(false);
    card->receivedIcon = ui_build::picture(parent, "Received", at(kLeft, {640, 0}, {40, 40}),
                                           "Sprites/WelcomeGift/tick")
                             ->gameObject();
    card->receivedIcon->setActive(false);
    return root;
}
