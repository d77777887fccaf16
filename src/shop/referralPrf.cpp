/*
 * Builds a referral milestone row and fills it from the shared reward tables. setData looks up the
 * prize by tier and milestone, then derives the status picture, the progress bar and the claim
 * button from the points it is given. It also stores the milestone, which onCollect later hands to
 * the Referral screen, so a row has to be filled before its button means anything.
 */
#include "shop/referralPrf.h"

#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/Referral.h"
#include "shop/ReferralRules.h"

namespace {
constexpr int kDescriptionMinSize = 10;
}  // namespace

void referralPrf::setData(const std::string& tier, std::int32_t milestone, std::int32_t points,
                          std::int32_t next) {
    id = tier;
    // Stored in 16 bits, so a milestone has to stay at or below 32767 for onCollect to pass the
    // same number on.
    point = static_cast<std::int16_t>(milestone);
    const auto* tables = Referral::dict();
    // Missing tables, an unknown tier and an unknown milestone all end as a null reward and share
    // the one error branch. By then id and point are already set, while the texts, bar and button
    // keep their earlier state.
    const referral_rules::Table* table = tables ? tables->find(tier) : nullptr;
    const M_ItemRes* reward = table ? table->find(milestone) : nullptr;
    if (!reward) {
        engine::log::error("referral row: no prize for ", tier, " at ", milestone);
        return;
    }
    ui_build::setText(prizePoints, std::to_string(milestone));
    ui_build::trySpriteWithId(prize, "Sprites/ResourceBig", reward->id);
    ui_build::setText(prizeAmount, std::to_string(reward->amount));
    ui_build::setText(
        prizeDescription,
        referral_rules::description(GameManager::Translate("referral_" + tier), milestone,
                                    reward->amount, referral_rules::prizeTypeName(reward->id)));
    ui_build::setShown(progressObj, next != -1);
    // Reaching the milestone exactly counts; this one flag decides the status picture, the bar and
    // the button, so they agree with each other.
    const bool reached = points >= milestone;
    if (engine::Image* status = prizeStatus.get())
        status->setSprite(reached ? prizeReceivable : prizeUnreceivable);
    // The bar measures the way from this milestone to the next, not from zero: with milestone 10,
    // next 20 and 15 points it shows 5 / 10 = 0.5. Below the milestone it stays empty. The caller
    // must pass a next that is greater than the milestone, or -1, which skips the division.
    if (engine::Slider* bar = pointProgress.get(); bar && next != -1)
        bar->setValue(reached ? static_cast<float>(points - milestone) /
                                    static_cast<float>(next - milestone)
                              : 0.0f);
    if (engine::Button* claim = Collect.get()) {
        claim->setInteractable(reached);
        // The material name is written in both cases, so a row filled again as reached does not
        // keep the Grey one.
        if (auto* face = claim->getComponent<engine::Image>())
            face->setMaterialName(reached ? std::string() : Grey);
    }
}

void referralPrf::onCollect() const {
    // Claims nothing by itself: it only opens the screen's popup for the stored milestone, and
    // does nothing while there is no screen.
    if (Referral* screen = Referral::instance) screen->openPopUp(point);
}

engine::GameObject* referralPrf::build(const engine::Template&) {
    using ui_build::at;
    constexpr engine::Vec2 kLeft{0, 0.5f};
    engine::GameObject* root = ui_build::sizedRoot("referralPrf", {700, 56});
    root->addComponent<engine::Image>()->setColor({0.18f, 0.2f, 0.28f, 1.0f});
    auto* row = root->addComponent<referralPrf>();
    row->prizePoints =
        ui_build::label(root->transform(), "Point", at(kLeft, {36, 0}, {60, 40}), 22);
    row->prize = ui_build::picture(root->transform(), "Prize", at(kLeft, {100, 0}, {44, 44}));
    row->prizeAmount =
        ui_build::label(root->transform(), "Amount", at(kLeft, {160, 0}, {70, 40}), 18);
    engine::Text* description =
        ui_build::label(root->transform(), "Description", at(kLeft, {340, 8}, {280, 30}), 16);
    // The longest tier and prize names do not fit one line at 16: shrink rather than drop them.
    description->setResizeTextForBestFit(true);
    // Best fit picks a size between the two limits. The upper one equals the label's own size, so
    // short text is not enlarged.
    description->setResizeTextMaxSize(16);
    description->setResizeTextMinSize(kDescriptionMinSize);
    row->prizeDescription = description;
    row->prizeStatus =
        ui_build::picture(root->transform(), "Status", at(kLeft, {510, 0}, {32, 32}));
    engine::GameObject* bar =
        ui_build::panel(root->transform(), "Progress", at(kLeft, {340, -16}, {260, 10}),
                        {0.1f, 0.1f, 0.1f, 1.0f})
            ->gameObject();
    // The fill is a child of this object, so setData hides the whole bar with one call.
    row->progressObj = bar;
    auto* slider = bar->addComponent<engine::Slider>();
    engine::Image* fill = ui_build::panel(bar->transform(), "Fill", {}, {0.3f, 0.8f, 0.4f, 1.0f});
    slider->setFillRect(static_cast<engine::RectTransform*>(fill->transform()));
    slider->setMinValue(0);
    // The range matches the fraction that setData computes, so the value needs no scaling.
    slider->setMaxValue(1);
    // The slider is used purely as a display; the player must not be able to drag it.
    slider->setInteractable(false);
    row->pointProgress = slider;
    engine::Button* claim = ui_build::termButton(root->transform(), "Collect",
                                                 at({1, 0.5f}, {-80, 0}, {130, 44}), "LB_Claim");
    row->Collect = claim;
    // The handler checks this reference on each tap rather than keeping the raw row pointer, which
    // could outlive the row.
    const engine::ObjRef<referralPrf> self = row;
    claim->onClick().add([self] {
        if (const referralPrf* tapped = self.get()) tapped->onCollect();
    });
    return root;
}
