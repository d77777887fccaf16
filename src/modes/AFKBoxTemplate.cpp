// The idle-loot box's widgets inside a host's popup (the home header's and the campaign map's).
#include "modes/AFKBox.h"
#include "platform/core/Templates.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

AFKBox* AFKBox::build(engine::GameObject& popup) {
    using ui_build::at;
    constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
    constexpr engine::Vec2 kCentre{0.5f, 0.5f};
    auto* box = popup.addComponent<AFKBox>();
    engine::Transform* parent = popup.transform();
    box->AFKtime = ui_build::label(parent, "AFKtime", at(kTopLeft, {380, -100}, {300, 44}), 30);
    box->goldTxt = ui_build::label(parent, "GoldRate", at(kTopLeft, {180, -160}, {200, 34}), 20);
    box->deedTxt = ui_build::label(parent, "DeedRate", at(kTopLeft, {380, -160}, {200, 34}), 20);
    box->expTxt = ui_build::label(parent, "ExpRate", at(kTopLeft, {580, -160}, {200, 34}), 20);
    engine::GameObject* loot =
        ui_build::child(parent, "Content", at(kCentre, {0, -10}, {680, 120}));
    auto* row = loot->addComponent<engine::HorizontalLayoutGroup>();
    row->setSpacing(16.0f);
    row->setChildAlignment(engine::TextAnchor::MiddleCenter);
    row->setChildControlWidth(false);
    row->setChildControlHeight(false);
    row->setChildForceExpandWidth(false);
    row->setChildForceExpandHeight(false);
    box->Content = loot;
    // Opaque: a collect shows it over the claimed icons until the next fill.
    engine::GameObject* empty =
        ui_build::panel(parent, "NoItems", at(kCentre, {0, -16}, {680, 136}),
                        {0.08f, 0.1f, 0.18f, 1.0f})
            ->gameObject();
    empty->setActive(false);
    box->noItemsBox = empty;
    TermText::show(ui_build::label(empty->transform(), "Label", {}, 22), "LB_NothingYet");
    if (engine::Templates::has(kLootIconTemplate))
        box->rewardPrf = engine::Templates::find(kLootIconTemplate);
    engine::Button* collect = ui_build::termButton(
        parent, "BtnCollect", at({0.5f, 0.0f}, {0, 60}, {200, 70}), "LB_Collect");
    collect->onClick().add([ref = engine::ObjRef<AFKBox>(box)] {
        if (AFKBox* alive = ref.get()) alive->getAFK();
    });
    box->collectBtn = collect;
    engine::Button* closing = ui_build::termButton(
        parent, "BtnClose", at({1.0f, 1.0f}, {-30, -30}, {44, 44}), "LB_CloseMark");
    closing->onClick().add([ref = engine::ObjRef<engine::GameObject>(&popup)] {
        if (engine::GameObject* shown = ref.get()) shown->setActive(false);
    });
    return box;
}
