/*
 * Draws one day card of the welcome-gift calendar, counts down to the next day and claims the gift
 * on a tap. setGiftData supplies the gift and day number, and setStatusData switches the visuals
 * for a state. setTime starts a countdown that Update advances each frame until it requests fresh
 * gift states. The claim uses the stored gift, day and status, so both setters must have run
 * before a tap can work.
 */
#include "modes/events/giftPrf.h"

#include <cmath>
#include <string>

#include "data/C_Util.h"
#include "modes/events/EventSendUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

std::function<void(std::int32_t day)> giftPrf::updateStatus;

void giftPrf::setGiftData(const M_ItemRes& present, std::int32_t dayNumber) {
    m_ItemRes = present;
    pos = dayNumber;
    ui_build::trySpriteWithId(gift, "Sprites/ResourceBig", present.id);
    ui_build::setText(day, GameManager::Translate("Day") + " " + std::to_string(dayNumber));
    ui_build::setShown(fxS, present.fx);
    // A single item shows no number; the label starts at an amount of 2.
    const bool several = present.amount >= 2;
    ui_build::setShown(txtAmount, several);
    if (several) ui_build::setText(txtAmount, C_Util::formatMoneyByText(present.amount));
}

void giftPrf::setStatusData(std::int32_t state) {
    status = state;
    if (engine::Image* background = BG.get())
        background->setSprite(state == CAN_RECEIVE ? highlight : normal);
    ui_build::setShown(hide, state == RECEIVED);
    ui_build::setShown(receivedIcon, state == RECEIVED);
    ui_build::setShown(fx, state == CAN_RECEIVE);
    // Clears any countdown text, so setTime has to be called after this method, not before it.
    ui_build::setText(time, {});
}

void giftPrf::setTime() {
    totalSecond = C_Util::getTimeNewDayUTC();
    // No real countdown starts at -1, so the first showTime call writes the text even if the
    // seconds equal those shown before.
    shownSecond_ = -1;
    showTime();
    check = true;
}

void giftPrf::showTime() {
    // Whole seconds left; the margin absorbs the drift of summed frame times.
    const auto second = static_cast<std::int64_t>(std::ceil(totalSecond - 1e-3));
    // Update calls this each frame, but the text changes once a second: 59.98 and 59.5 both round
    // up to 60, and the second call stops here.
    if (second == shownSecond_) return;
    shownSecond_ = second;
    ui_build::setText(time, C_Util::TimeStampRange(static_cast<double>(second), "HH:mm:ss"));
}

void giftPrf::Update() {
    if (totalSecond > 0) {
        totalSecond -= engine::Time::deltaTime();
        showTime();
        return;
    }
    // The flag makes the request go out once per setTime. Without it, every frame after the
    // countdown ends would send another.
    if (check) {
        check = false;
        EventSendUtil::RequestWelcomeGiftsInfo();
    }
}

void giftPrf::onclick() {
    if (status != CAN_RECEIVE) return;
    // The request counts days from 0 while pos counts from 1, so day 1 is sent as 0.
    EventSendUtil::RequestGetWelcomeGift(pos - 1);
    // Setting the state at once makes a second tap fail the check above, so the claim is not sent
    // twice.
    setStatusData(RECEIVED);
    if (updateStatus) updateStatus(pos);
    if (GameManager::instance) GameManager::instance->showRewardPrf({m_ItemRes}, nullptr, {}, true);
}

engine::GameObject* giftPrf::build(const engine::Template&) {
    using namespace ui_build;
    engine::GameObject* root = sizedRoot("giftPrf", {150, 190});
    auto* card = root->addComponent<giftPrf>();
    engine::Transform* at0 = root->transform();
    card->BG = root->addComponent<engine::Image>();
    card->BG->setSprite(card->normal);
    card->fx = panel(at0, "Fx", {}, {1.0f, 0.85f, 0.3f, 0.35f})->gameObject();
    card->fxS = panel(at0, "FxSpecial", centred({120, 120}, {0, 10}), {1.0f, 0.5f, 0.9f, 0.3f})
                    ->gameObject();
    card->gift = picture(at0, "Gift", centred({100, 100}, {0, 10}));
    card->txtAmount = label(at0, "Amount", centred({100, 30}, {20, -30}), 20);
    card->day = label(at0, "Day", at({0.5f, 1.0f}, {0, -18}, {140, 30}), 20);
    card->time = label(at0, "Time", at({0.5f, 0.0f}, {0, 18}, {140, 30}), 18);
    card->hide = panel(at0, "Hide", {}, {0, 0, 0, 0.5f})->gameObject();
    card->receivedIcon =
        picture(at0, "Received", centred({60, 60}), "Sprites/WelcomeGift/tick")->gameObject();
    // Runs after the child objects are assigned, because it hides or shows them for the starting
    // state.
    card->setStatusData(NOT_YET);
    auto* press = root->addComponent<engine::Button>();
    // The click handler looks the card up through this reference, so a tap does nothing once the
    // card is gone.
    const engine::ObjRef<giftPrf> self = card;
    press->onClick().add([self] {
        if (giftPrf* shown = self.get()) shown->onclick();
    });
    return root;
}
