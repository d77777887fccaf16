/*
 * Switches a choice box between two exclusive looks, a running countdown or a change button with
 * its cost. showAsCurrent picks the look, and Update moves the box from countdown to button when
 * the period runs out. Subclasses supply the cost and the name widget.
 */
#include "shop/SummonChoiceBox.h"

#include <algorithm>
#include <cmath>

#include "data/C_Util.h"
#include "platform/core/Time.h"
#include "shell/UiBuild.h"

namespace {

constexpr engine::Color kCurrentName{0.2352f, 0.9098f, 0.3137f, 1.0f};
constexpr engine::Color kOtherName{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void SummonChoiceBox::showName(bool current) {
    if (engine::Text* name = nameText()) name->setColor(current ? kCurrentName : kOtherName);
}

void SummonChoiceBox::setGrey(bool greyed) {
    if (engine::Image* icon = Icon.get()) icon->setMaterialName(greyed ? grey : std::string());
}

void SummonChoiceBox::showAsCurrent(bool current) {
    setGrey(!current);
    showName(current);
    if (current)
        showCountdown();
    else
        offerChange();
}

void SummonChoiceBox::offerChange() {
    ui_build::setShown(btn, true);
    ui_build::setShown(timeSt, false);
    const auto* prices = cost();
    if (prices && prices->size() > 0) {
        // With several currencies the last one's amount is shown.
        std::int32_t amount = 0;
        for (const auto& entry : *prices) amount = entry.second;
        ui_build::setText(btnTxt, std::to_string(amount));
    } else {
        ui_build::setText(btnTxt, {});
    }
}

void SummonChoiceBox::showCountdown() {
    ui_build::setShown(btn, false);
    ui_build::setShown(timeSt, true);
    // No real second is -1, so the next writeTime is sure to write, even if the same second was
    // shown before.
    shownSecond_ = -1;
    writeTime();
}

void SummonChoiceBox::writeTime() {
    const double left = std::max(0.0, timeLeft);
    // Rounded down: 59.9 and 59.1 both show 59, so the frames between them write nothing.
    const auto second = static_cast<std::int64_t>(std::floor(left));
    if (second == shownSecond_) return;
    shownSecond_ = second;
    ui_build::setText(timeSt,
                      C_Util::TimeStampRange(static_cast<double>(second), kCountdownPattern));
}

void SummonChoiceBox::Update() {
    if (timeLeft <= -1.0) return;
    timeLeft -= engine::Time::deltaTime();
    if (timeLeft < 0.0) {
        // Parking at -1 makes the next frames return early, so the button is offered once per
        // period.
        timeLeft = -1.0;
        offerChange();
        return;
    }
    writeTime();
}
