// The star shop's widget trees: the shop box with its detail box, and the offer row.
#include <string>

#include "modes/campaign/BoxItemRewardDetail.h"
#include "modes/campaign/BoxStarReward.h"
#include "platform/core/Templates.h"
#include "platform/ui/GridLayoutGroup.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shop/ItemStoreCampaign.h"

namespace {

using namespace ui_build;

// Adds an X button that hides `target` instead of destroying it, so the same box can be shown
// again with its bindings intact. The handler looks the target up through a reference at tap time
// and does nothing if it is gone.
engine::GameObject* closeOnTap(engine::Transform* parent, engine::GameObject* target,
                               const Placement& where) {
    const LabelledButton close = button(parent, "BtnClose", where);
    close.text->setText("X");
    const engine::ObjRef<engine::GameObject> self = target;
    close.button->onClick().add([self] {
        if (engine::GameObject* shown = self.get()) shown->setActive(false);
    });
    return close.button->gameObject();
}

}  // namespace

// Children are added back to front: the shade first, then the box over it. The component overrides
// no enable hook, so the root can stay active until the end and be hidden there;
// BoxStarReward::openDetail activates it.
engine::GameObject* BoxItemRewardDetail::build() {
    engine::GameObject* root = child(nullptr, "BoxItemRewardDetail");
    panel(root->transform(), "Shade", {}, {0, 0, 0, 0.6f});
    auto* detail = root->addComponent<BoxItemRewardDetail>();
    engine::Transform* box =
        panel(root->transform(), "Box", centred({600, 520}), {0.18f, 0.16f, 0.26f, 1})->transform();
    closeOnTap(box, root, at({1, 1}, {-40, -40}, {60, 60}));
    detail->itemName = label(box, "itemName", at({0.5f, 1}, {0, -50}, {460, 50}), 26);
    detail->nodeItemReward = child(box, "nodeItemReward", centred({180, 180}, {0, 40}));
    panel(box, "Star", at({0.5f, 0}, {-70, 150}, {36, 36}), {1, 0.85f, 0.2f, 1});
    detail->cost = label(box, "cost", at({0.5f, 0}, {10, 150}, {120, 40}), 26);
    const engine::ObjRef<BoxItemRewardDetail> self = detail;
    engine::Button* redeem =
        termButton(box, "btnRedeem", at({0.5f, 0}, {0, 60}, {240, 70}), "LB_Redeem");
    redeem->onClick().add([self] {
        if (BoxItemRewardDetail* shown = self.get()) shown->OnTouchRedeem();
    });
    detail->btnRedeem = redeem;
    root->setActive(false);
    return root;
}

engine::GameObject* BoxStarReward::build() {
    engine::GameObject* root = child(nullptr, "BoxStarReward");
    panel(root->transform(), "Shade", {}, {0, 0, 0, 0.5f});
    // Must come before the component is added: BoxStarReward::OnEnable sends the offer request,
    // which would otherwise go out while the box is still being built.
    root->setActive(false);
    auto* shop = root->addComponent<BoxStarReward>();
    engine::Transform* box =
        panel(root->transform(), "Box", centred({1200, 680}), {0.14f, 0.13f, 0.2f, 1})->transform();
    closeOnTap(box, root, at({1, 1}, {-40, -40}, {60, 60}));
    TermText::show(label(box, "Title", at({0.5f, 1}, {0, -45}, {600, 60}), 32), "LB_StarShop");
    shop->txtTotalStar = label(box, "txtTotalStar", at({0, 1}, {200, -110}, {260, 44}), 24);
    shop->txtCurrentStar = label(box, "txtCurrentStar", at({1, 1}, {-200, -110}, {260, 44}), 24);
    // Stretches over 92% of the box's width, 1104 of 1200 units. Four cells with their gaps take 4
    // * 220 + 3 * 20 = 940; a fifth would need 1180, so rows hold four offers.
    engine::GameObject* rows = child(box, "NodeContent", {{0.04f, 0.04f}, {0.96f, 0.82f}, {}, {}});
    static_cast<engine::RectTransform*>(rows->transform())->setPivot({0.0f, 1.0f});
    auto* grid = rows->addComponent<engine::GridLayoutGroup>();
    grid->setCellSize({220, 280});
    grid->setSpacing({20, 20});
    shop->NodeContent = rows;
    // Parented to the root after the box, so it covers the shop. If its template cannot be made,
    // detailBox stays empty, the shop still works and openDetail returns early.
    engine::GameObject* detail =
        engine::Instantiate(BoxItemRewardDetail::kTemplate, root->transform());
    if (detail) {
        place(*detail, root->transform(), {});
        shop->detailBox = detail->getComponent<BoxItemRewardDetail>();
    }
    return root;
}

void BoxStarReward::registerTemplates() {
    // The row and detail templates are added along with the shop because it looks both up by name:
    // the detail while being built, the rows when offers arrive.
    engine::Templates::add(ItemStoreCampaign::kTemplate,
                           [](const engine::Template&) { return ItemStoreCampaign::build(); });
    engine::Templates::add(BoxItemRewardDetail::kTemplate,
                           [](const engine::Template&) { return BoxItemRewardDetail::build(); });
    engine::Templates::add(kTemplate, [](const engine::Template&) { return build(); });
}
