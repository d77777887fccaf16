#include "shop/giftPrf.h"

#include <algorithm>
#include <cstdio>

#include "data/C_Util.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/WelcomeGifts.h"

void giftPrf::setGiftData(const M_ItemRes& gift, std::int32_t dayNumber) {
    m_ItemRes = gift;
    day = dayNumber;
    // Clear until its picture is found.
    const bool pictured = ui_build::trySpriteWithId(icon, "Sprites/ResourceBig", gift.id);
    if (engine::Image* picture = icon.get()) picture->setColor({1, 1, 1, pictured ? 1.0f : 0.0f});
    ui_build::setText(dayText, GameManager::Translate("Day") + " " + std::to_string(dayNumber));
    ui_build::setShown(fx, gift.fx);
    ui_build::setText(amountText, gift.amount >= 2 ? C_Util::formatMoneyByText(gift.amount) : "");
}

void giftPrf::setStatusData(std::int32_t newStatus) {
    status = newStatus;
    const bool open = status == static_cast<std::int32_t>(WelcomeGifts::giftStatus::CAN_RECEIVE);
    const bool received = status == static_cast<std::int32_t>(WelcomeGifts::giftStatus::RECEIVED);
    ui_build::setShown(highlight, open);
    if (open) ui_build::setShown(fx, true);
    ui_build::setShown(receivedMark, received);
    counting_ = false;
    shownSecond_ = -1;
    ui_build::setText(timeText, "");
}

void giftPrf::setTime() {
    untilOpen_ = C_Util::getTimeNewDayUTC();
    counting_ = true;
    shownSecond_ = -1;
    showSeconds(static_cast<std::int32_t>(untilOpen_));
}

void giftPrf::Update() {
    if (!counting_ || untilOpen_ <= 0) return;
    untilOpen_ -= engine::Time::deltaTime();
    showSeconds(static_cast<std::int32_t>(std::max(0.0, untilOpen_)));
}

void giftPrf::showSeconds(std::int32_t seconds) {
    if (seconds == shownSecond_) return;
    shownSecond_ = seconds;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    ui_build::setText(timeText, clock);
}

void giftPrf::onclick() {
    if (status != static_cast<std::int32_t>(WelcomeGifts::giftStatus::CAN_RECEIVE)) return;
    if (WelcomeGifts* gifts = WelcomeGifts::instance) gifts->claimDay(day);
}

engine::GameObject* giftPrf::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::sizedRoot("giftPrf", {680, 48});
    auto* card = root->addComponent<giftPrf>();
    auto* face = root->addComponent<engine::Image>();
    face->setColor({0.2f, 0.22f, 0.3f, 1.0f});
    auto* press = root->addComponent<engine::Button>();
    press->setTargetGraphic(engine::ObjRef<engine::Graphic>(face));
    const engine::ObjRef<giftPrf> self = card;
    press->onClick().add([self] {
        if (giftPrf* tapped = self.get()) tapped->onclick();
    });
    constexpr engine::Vec2 kLeft{0, 0.5f};
    card->highlight =
        ui_build::panel(root->transform(), "Highlight", {}, {0.95f, 0.75f, 0.2f, 0.45f})
            ->gameObject();
    card->highlight->setActive(false);
    card->fx =
        ui_build::panel(root->transform(), "Fx", at(kLeft, {40, 0}, {56, 46}), {1, 1, 0.6f, 0.35f})
            ->gameObject();
    card->fx->setActive(false);
    card->icon = ui_build::picture(root->transform(), "Icon", at(kLeft, {40, 0}, {44, 44}));
    card->dayText = ui_build::label(root->transform(), "Day", at(kLeft, {150, 0}, {140, 40}), 20);
    card->amountText =
        ui_build::label(root->transform(), "Amount", at(kLeft, {320, 0}, {160, 40}), 20);
    card->timeText = ui_build::label(root->transform(), "Time", at(kLeft, {540, 0}, {200, 40}), 20);
    card->receivedMark =
        ui_build::panel(root->transform(), "Received", {}, {0, 0, 0, 0.55f})->gameObject();
    card->receivedMark->setActive(false);
    return root;
}
