// The gem works' widget tree: the list of gem tiles, the three slots with the result preview,
// the gold and diamond lines, the fuse, cancel, smart-craft and back buttons, and the plan
// popup with its rows, price and confirm button.

#include "items/GemPrf.h"
#include "items/bag/BagBadge.h"
#include "items/blacksmith/BlacksmithWidgets.h"
#include "items/blacksmith/GemWorkScene.h"
#include "platform/core/Templates.h"
#include "platform/ui/ScrollRect.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

using blacksmith_widgets::captioned;
using ui_build::at;
using ui_build::centred;

constexpr engine::Color kBackground{0.1f, 0.12f, 0.18f, 1.0f};
constexpr engine::Color kPanel{0.16f, 0.19f, 0.27f, 1.0f};
constexpr engine::Color kSlot{0.24f, 0.28f, 0.38f, 1.0f};
constexpr int kPopupOrder = 5;

// The tile is built detached and only then placed under its parent. The caller gets the component,
// which belongs to the placed object, so nobody has to delete it here.
GemPrf* gemTile(engine::Transform* parent, const engine::Template& source,
                const ui_build::Placement& where) {
    engine::GameObject* tile = GemPrf::build(source);
    ui_build::place(*tile, parent, where);
    return tile->getComponent<GemPrf>();
}

void buildGemList(GemWorkScene& works, engine::Transform* parent) {
    // The list stretches over the whole parent less 20 units each way, so inside the 620 by 600
    // panel it measures 600 by 580. Both results are kept: the scroll view itself and the grid
    // that the tiles are parented to.
    const auto made = blacksmith_widgets::gridList(
        parent, {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-20.0f, -20.0f}}, {110.0f, 110.0f}, 5,
        kPanel);
    works.scrllContent = made.list;
    works.gemGrid = made.grid;
}

// Each slot is a fixed frame with a tile over it as a sibling, not a child, so hiding a tile
// leaves its frame on screen. Frame and tile share a centre: 130 against 120 leaves a rim of 5
// units on each side, and the preview's 150 against 140 does the same.
void buildSlots(GemWorkScene& works, engine::Transform* forge, const engine::Template& source) {
    // The tap handlers hold an ObjRef instead of the reference, because they can outlive this
    // call. Each looks the scene up when tapped and does nothing if it is gone.
    const engine::ObjRef<GemWorkScene> self = &works;
    // Two slots sit side by side and the third above them in the middle. This order is also the
    // order of gemSlot, so index 0 is the left one.
    const engine::Vec2 places[] = {{-150.0f, 170.0f}, {150.0f, 170.0f}, {0.0f, 250.0f}};
    for (const engine::Vec2 where : places) {
        ui_build::panel(forge, "SlotFrame", centred({130.0f, 130.0f}, where), kSlot);
        GemPrf* slot = gemTile(forge, source, centred({120.0f, 120.0f}, where));
        // The tile gets its own button here, and the three slots share one handler that isn't told
        // which slot was tapped.
        slot->gameObject()->addComponent<engine::Button>()->onClick().add([self] {
            if (GemWorkScene* shown = self.get()) shown->onTouchGemSlot();
        });
        // Slots start hidden and stay so until the scene has a stack to show in them.
        slot->gameObject()->setActive(false);
        works.gemSlot.push_back(slot->gameObject());
    }
    ui_build::panel(forge, "PreviewFrame", centred({150.0f, 150.0f}, {0.0f, 60.0f}), kSlot);
    GemPrf* preview = gemTile(forge, source, centred({140.0f, 140.0f}, {0.0f, 60.0f}));
    preview->gameObject()->setActive(false);
    works.newGemPreview = preview;
}

void buildSmartPopup(GemWorkScene& works, engine::Transform* root) {
    // The popup is a canvas root of its own with its own order, and the dimmer is added before the
    // panel so that it lies behind the box.
    engine::GameObject* popup = ui_build::canvasRoot(root, "SmartCraftPopup", kPopupOrder, true);
    ui_build::panel(popup->transform(), "Dimmer", {}, {0.0f, 0.0f, 0.0f, 0.7f});
    engine::Transform* box =
        ui_build::panel(popup->transform(), "Panel", centred({900.0f, 640.0f}), kPanel)
            ->transform();
    ui_build::label(box, "Title", at({0.5f, 1.0f}, {0.0f, -36.0f}, {500.0f, 50.0f}), 30)
        ->setText(GameManager::Translate("LB_SmartCraft"));
    // In the 900 by 640 box this gives a list of 860 by 440, moved up by 10. That leaves 90 units
    // above for the title and the close button, and 110 below for the price and the confirm
    // button.
    engine::ScrollRect* list = ui_build::scrollList(
        box, "Rows", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 10.0f}, {-40.0f, -200.0f}});
    blacksmith_widgets::paint(*list, kPanel);
    works.smartCraftScroll = list;
    works.smartRows = ui_build::contentOf(*list)->transform();
    works.smartCraftCost = ui_build::label(box, "smartCraftCost",
                                           at({0.5f, 0.0f}, {-200.0f, 50.0f}, {360.0f, 50.0f}), 26);
    const engine::ObjRef<GemWorkScene> self = &works;
    works.smartGemBtn = captioned(box, "BtnSmartConfirm", "Confirm",
                                  at({0.5f, 0.0f}, {180.0f, 50.0f}, {220.0f, 64.0f}), self,
                                  &GemWorkScene::onSmartCraftConfirm);
    const auto close =
        ui_build::button(box, "BtnClose", at({1.0f, 1.0f}, {-80.0f, -36.0f}, {120.0f, 56.0f}));
    close.text->setText(GameManager::Translate("Cancel"));
    const engine::ObjRef<engine::GameObject> shownPopup = popup;
    // Closing only hides the popup and tells the scene nothing, so the plan it holds is left as it
    // was.
    close.button->onClick().add([shownPopup] { ui_build::setShown(shownPopup, false); });
    popup->setActive(false);
    works.smartCraftPopup = popup;
}

}  // namespace

// The root is switched off before the component is added and is never switched on here, so the
// screen can't go live with half its fields unbound. Whoever shows it must activate it.
engine::GameObject* GemWorkScene::build(const engine::Template& source) {
    engine::GameObject* root = ui_build::fullScreenRoot("GemWork");
    root->setActive(false);
    auto* works = root->addComponent<GemWorkScene>();
    engine::Transform* at_root = root->transform();
    ui_build::panel(at_root, "Background", {}, kBackground);
    ui_build::label(at_root, "Title", at({0.5f, 1.0f}, {0.0f, -40.0f}, {400.0f, 50.0f}), 34)
        ->setText(GameManager::Translate("LB_GemWork"));
    engine::Transform* bag =
        ui_build::panel(at_root, "Gems", at({0.0f, 0.5f}, {340.0f, -20.0f}, {620.0f, 600.0f}),
                        kPanel)
            ->transform();
    buildGemList(*works, bag);

    engine::Transform* forge =
        ui_build::child(at_root, "Forge", at({1.0f, 0.5f}, {-320.0f, -20.0f}, {620.0f, 600.0f}))
            ->transform();
    buildSlots(*works, forge, source);
    works->gold = ui_build::label(forge, "gold", centred({400.0f, 44.0f}, {0, -50}), 26);
    engine::Text* diamonds =
        ui_build::label(forge, "crystal", centred({400.0f, 44.0f}, {0, -95}), 26);
    // The text and its node are the same object, kept twice: one to write the diamond price, the
    // other to hide the whole line when a fusion has no such price.
    works->crystal = diamonds;
    works->crystalNode = diamonds->gameObject();
    const engine::ObjRef<GemWorkScene> self = works;
    engine::Button* fuse =
        captioned(forge, "BtnConfirm", "Confirm", centred({180.0f, 64.0f}, {-200, -190}), self,
                  &GemWorkScene::confirmBtn);
    bag_badge::add(*fuse->gameObject(), 20.0f)->Init("null#gem_craft", "null", false);
    captioned(forge, "BtnCancel", "Cancel", centred({180.0f, 64.0f}, {0, -190}), self,
              &GemWorkScene::onCancelBtn);
    engine::Button* smart =
        captioned(forge, "BtnSmartCraft", "LB_SmartCraft", centred({180.0f, 64.0f}, {200, -190}),
                  self, &GemWorkScene::SmartCraffting);
    bag_badge::add(*smart->gameObject(), 20.0f)->Init("null#gem_smart_craft", "null", false);
    captioned(at_root, "BtnBack", "Back", at({0.0f, 0.0f}, {90.0f, 50.0f}, {150.0f, 70.0f}), self,
              &GemWorkScene::OnBack);
    // The popup hangs directly under the root, not under the forge, so its dimmer can cover the
    // whole screen.
    buildSmartPopup(*works, at_root);
    return root;
}
