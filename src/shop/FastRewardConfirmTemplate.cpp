// The fast-reward offer's widgets inside a host's popup (the home header's and the campaign
// map's): the reset countdown, the price and the use button.
#include "shell/UiBuild.h"
#include "shop/FastRewardConfirm.h"

// Adds the component to the popup, builds the widgets under it and stores them in the fields that
// setData() fills later.
FastRewardConfirm* FastRewardConfirm::build(engine::GameObject& popup) {
    using ui_build::at;
    constexpr engine::Vec2 kCentre{0.5f, 0.5f};
    constexpr engine::Color kMark{0.9f, 0.15f, 0.15f, 1.0f};
    auto* offer = popup.addComponent<FastRewardConfirm>();
    engine::Transform* parent = popup.transform();
    offer->resetTime =
        ui_build::label(parent, "ResetTime", at({0.0f, 1.0f}, {380, -100}, {300, 44}), 28);
    engine::Text* price = ui_build::label(parent, "Cost", at(kCentre, {30, 0}, {200, 44}), 26);
    price->setAlignment(engine::TextAnchor::MiddleLeft);
    offer->cost = price;
    offer->moneyIcon = ui_build::picture(parent, "MoneyIcon", at(kCentre, {-40, 0}, {44, 44}),
                                         "Sprites/moneys/MON1000");
    engine::GameObject* ad =
        ui_build::panel(parent, "AdIcon", at(kCentre, {-40, 0}, {44, 44}), kMark)->gameObject();
    // The mark and the money icon share one place. Hidden until an offer arrives; setData() then
    // shows the icon for paid kinds, the mark for the video kind and neither for the free one.
    ad->setActive(false);
    offer->adIcon = ad;
    const ui_build::LabelledButton use =
        ui_build::button(parent, "BtnUse", at({0.5f, 0.0f}, {0, 60}, {200, 70}));
    // The listener holds a reference that it checks at each tap, so a tap after the offer is gone
    // does nothing.
    use.button->onClick().add([ref = engine::ObjRef<FastRewardConfirm>(offer)] {
        if (FastRewardConfirm* alive = ref.get()) alive->getFastReward();
    });
    offer->Use = use.button;
    // The prize text is the use button's own label, so "FREE", "Watch" or "USE" appears on the
    // button.
    offer->prize = use.text;
    engine::Button* closing = ui_build::termButton(
        parent, "BtnClose", at({1.0f, 1.0f}, {-30, -30}, {44, 44}), "LB_CloseMark");
    // Closing only deactivates the popup. The component stays, and its OnEnable() requests a fresh
    // offer at the next showing.
    closing->onClick().add([ref = engine::ObjRef<engine::GameObject>(&popup)] {
        if (engine::GameObject* shown = ref.get()) shown->setActive(false);
    });
    offer->close = closing;
    return offer;
}
