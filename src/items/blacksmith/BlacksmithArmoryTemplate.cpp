// The armory's widget trees: the screen (bag panel, five boxes, result slot, price, craft,
// smart craft and back buttons, the smart-craft popup and the armory's own reward panel) and
// the bag panel's tile.

#include "battle/RewardConditions.h"
#include "items/ItemPrefab.h"
#include "items/bag/BagBadge.h"
#include "items/blacksmith/BlacksmithArmory.h"
#include "items/blacksmith/BlacksmithWidgets.h"
#include "items/blacksmith/C_BagArmory.h"
#include "items/blacksmith/C_BoxesBS.h"
#include "items/blacksmith/C_ItemArmory.h"
#include "items/blacksmith/C_ItemBS.h"
#include "items/blacksmith/C_ItemChosseBS.h"
#include "platform/anim/Animator.h"
#include "platform/core/Templates.h"
#include "platform/ui/ScrollRect.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

using blacksmith_widgets::captioned;
using blacksmith_widgets::gridList;
using ui_build::at;
using ui_build::centred;

constexpr engine::Color kBackground{0.16f, 0.12f, 0.1f, 1.0f};
constexpr engine::Color kPanel{0.24f, 0.19f, 0.15f, 1.0f};
constexpr engine::Color kBox{0.32f, 0.27f, 0.22f, 1.0f};
constexpr int kPopupOrder = 5;

// Builds the five boxes from left to right, centred on the row: x runs -232, -116, 0, 116, 232.
// Frames 106 wide at a step of 116 leave gaps of 10, and the outer edges at 285 either side stay
// within the row's 600.
void buildBoxes(engine::Transform* parent, const engine::Template& source) {
    engine::GameObject* row = ui_build::child(parent, "Boxes", centred({600.0f, 120.0f}, {0, 170}));
    auto* boxes = row->addComponent<C_BoxesBS>();
    float x = -232.0f;
    for (int slot = 0; slot < C_Enum::maxChosseArmory; ++slot) {
        // The frame is the tile's sibling, not its child, so an empty box still shows its frame
        // while the tile is off.
        ui_build::panel(row->transform(), "BoxFrame", centred({106.0f, 106.0f}, {x, 0.0f}), kBox);
        engine::GameObject* tile = ItemPrefab::build(source);
        ui_build::place(*tile, row->transform(), centred({96.0f, 96.0f}, {x, 0.0f}));
        auto* box = tile->addComponent<C_ItemChosseBS>();
        box->content = tile->getComponent<ItemPrefab>();
        // The click handler keeps a checked reference instead of the raw pointer, so a click does
        // nothing once the box is gone.
        const engine::ObjRef<C_ItemChosseBS> self = box;
        tile->addComponent<engine::Button>()->onClick().add([self] {
            if (C_ItemChosseBS* shown = self.get()) shown->OnClick();
        });
        tile->setActive(false);
        // Boxes are stored in the order they are built, so index 0 is the leftmost.
        boxes->itemChooseObjs.push_back(box);
        x += 116.0f;
    }
}

// The holder carries the frame and the C_ItemArmory component, while the item tile is a separate
// child with its own Animator. Animating that child leaves the frame where it is. The caller
// stores the returned component as itemArmoryObj, which ReceiveArmoryItem fills and InBag plays.
C_ItemArmory* buildResult(engine::Transform* parent, const engine::Template& source) {
    engine::GameObject* holder =
        ui_build::child(parent, "ItemArmory", centred({150.0f, 150.0f}, {0, 10}));
    ui_build::panel(holder->transform(), "ResultFrame", {}, kBox);
    auto* result = holder->addComponent<C_ItemArmory>();
    engine::GameObject* moving = ItemPrefab::build(source);
    ui_build::place(*moving, holder->transform(), centred({140.0f, 140.0f}));
    moving->addComponent<engine::Animator>();
    result->anim = moving;
    result->content = moving->getComponent<ItemPrefab>();
    return result;
}

// Builds the popup and binds the three fields the smart craft needs: contentSC, txtMoneySM and
// smPopup. Its two buttons call ReqSmartCrafting and HideSM on the armory.
void buildSmartPopup(BlacksmithArmory& armory, engine::Transform* root) {
    engine::GameObject* popup = ui_build::canvasRoot(root, "SmartPopup", kPopupOrder, true);
    ui_build::panel(popup->transform(), "Dimmer", {}, {0.0f, 0.0f, 0.0f, 0.7f});
    engine::Transform* box =
        ui_build::panel(popup->transform(), "Panel", centred({1000.0f, 640.0f}), kPanel)
            ->transform();
    ui_build::label(box, "Title", at({0.5f, 1.0f}, {0.0f, -36.0f}, {500.0f, 50.0f}), 30)
        ->setText(GameManager::Translate("LB_SmartCraft"));
    engine::ScrollRect* list = ui_build::scrollList(
        box, "Rows", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 10.0f}, {-40.0f, -200.0f}});
    blacksmith_widgets::paint(*list, kPanel);
    // SmartCrafting hands this transform to its row pool on first use, so it has to be bound
    // before the popup can be filled.
    armory.contentSC = ui_build::contentOf(*list)->transform();
    armory.txtMoneySM =
        ui_build::label(box, "txtMoneySM", at({0.5f, 0.0f}, {-200.0f, 50.0f}, {360.0f, 50.0f}), 26);
    const engine::ObjRef<BlacksmithArmory> self = &armory;
    engine::Button* send = captioned(box, "BtnSmartCraft", "Confirm",
                                     at({0.5f, 0.0f}, {180.0f, 50.0f}, {220.0f, 64.0f}), self,
                                     &BlacksmithArmory::ReqSmartCrafting);
    bag_badge::add(*send->gameObject(), 20.0f)->Init("null#armory_smart_craft", "null", false);
    captioned(box, "BtnClose", "Cancel", at({1.0f, 1.0f}, {-80.0f, -36.0f}, {120.0f, 56.0f}), self,
              &BlacksmithArmory::HideSM);
    // Stays off until SmartCrafting has planned at least one group.
    popup->setActive(false);
    armory.smPopup = popup;
}

}  // namespace

engine::GameObject* BlacksmithArmory::build(const engine::Template& source) {
    engine::GameObject* root = ui_build::fullScreenRoot("Armory");
    // Switched off before the first component is added, because OnEnable already uses the price
    // text and the bag panel that are bound further down.
    root->setActive(false);
    auto* armory = root->addComponent<BlacksmithArmory>();
    engine::Transform* at_root = root->transform();
    ui_build::panel(at_root, "Background", {}, kBackground);
    ui_build::label(at_root, "Title", at({0.5f, 1.0f}, {0.0f, -40.0f}, {400.0f, 50.0f}), 34)
        ->setText(GameManager::Translate("LB_Armory"));

    engine::Transform* bagBox =
        ui_build::panel(at_root, "Bag", at({0.0f, 0.5f}, {340.0f, -20.0f}, {620.0f, 600.0f}),
                        kPanel)
            ->transform();
    auto* bag = bagBox->gameObject()->addComponent<C_BagArmory>();
    // With this reference bound, ReceiveListItem redraws this screen's own panel and has no need
    // of the static instance.
    armory->bagArmory = bag;
    // The 110 by 110 cell matches the root size of the tile built by C_ItemBS::build; change both
    // together.
    bag->content =
        gridList(bagBox, {{0, 0}, {1, 1}, {0, 0}, {-20.0f, -20.0f}}, {110, 110}, 5, kPanel).grid;

    engine::Transform* forge =
        ui_build::child(at_root, "Forge", at({1.0f, 0.5f}, {-320.0f, -20.0f}, {620.0f, 600.0f}))
            ->transform();
    // The forge column is laid out by hand around its centre. From the top, the boxes cover y 230
    // to 110, the result 85 to -65, the price -85 to -135 and the buttons -165 to -235, so a
    // taller part needs its neighbours moved.
    buildBoxes(forge, source);
    armory->itemArmoryObj = buildResult(forge, source);
    armory->txtMoney = ui_build::label(forge, "txtMoney", centred({400.0f, 50.0f}, {0, -110}), 28);
    const engine::ObjRef<BlacksmithArmory> self = armory;
    // The two craft buttons are 220 wide at x -125 and 125, which leaves a gap of 30 between them.
    engine::Button* craft =
        captioned(forge, "BtnCraft", "LB_Craft", centred({220.0f, 70.0f}, {-125, -200}), self,
                  &BlacksmithArmory::Craft);
    bag_badge::add(*craft->gameObject(), 20.0f)->Init("null#armory_craft", "null", false);
    engine::Button* smart =
        captioned(forge, "BtnSmartCrafting", "LB_SmartCraft", centred({220.0f, 70.0f}, {125, -200}),
                  self, &BlacksmithArmory::SmartCrafting);
    // The popup's confirm button is given the same badge key, so this string appears twice in the
    // file.
    bag_badge::add(*smart->gameObject(), 20.0f)->Init("null#armory_smart_craft", "null", false);
    captioned(at_root, "BtnBack", "Back", at({0.0f, 0.0f}, {90.0f, 50.0f}, {150.0f, 70.0f}), self,
              &BlacksmithArmory::OnBack);

    buildSmartPopup(*armory, at_root);
    // If the prefab can't be made, RewardPrf stays unset and RecSmartCrafting goes on without
    // showing a reward.
    if (engine::GameObject* reward = engine::Instantiate("Prefabs/RewardPrf", at_root)) {
        ui_build::place(*reward, at_root, {});
        // The flag is set on this copy alone, before it is hidden, and marks it as the armory's
        // own panel.
        if (auto* panel = reward->getComponent<RewardConditions>()) panel->isArmoryDialog = true;
        reward->setActive(false);
        armory->RewardPrf = reward;
    }
    return root;
}

// Builds one bag tile in layers: the drawn item, then the chosen overlay, then the grey overlay.
// Both overlays are partly transparent (alpha 0.35 and 0.6) and start hidden, so a new tile shows
// the plain item.
engine::GameObject* C_ItemBS::build(const engine::Template& source) {
    engine::GameObject* root = ui_build::sizedRoot("C_ItemBS", {110.0f, 110.0f});
    auto* tile = root->addComponent<C_ItemBS>();
    engine::GameObject* drawn = ItemPrefab::build(source);
    ui_build::place(*drawn, root->transform(), {});
    tile->content = drawn->getComponent<ItemPrefab>();
    engine::GameObject* chosen =
        ui_build::panel(root->transform(), "chooseObj", {}, {0.2f, 0.8f, 0.3f, 0.35f})
            ->gameObject();
    // The count is a child of the chosen overlay, so hiding the overlay hides the number too.
    tile->txtCount = ui_build::label(chosen->transform(), "txtCount", {}, 26);
    chosen->setActive(false);
    tile->chooseObj = chosen;
    engine::GameObject* grey =
        ui_build::panel(root->transform(), "disableImg", {}, {0.1f, 0.1f, 0.1f, 0.6f})
            ->gameObject();
    grey->setActive(false);
    tile->disableImg = grey;
    tile->noti = bag_badge::add(*root, 18.0f);
    // The button sits on the root, beside the badge, and not on a layer that gets switched on and
    // off.
    auto* pressed = root->addComponent<engine::Button>();
    tile->button = pressed;
    const engine::ObjRef<C_ItemBS> self = tile;
    pressed->onClick().add([self] {
        if (C_ItemBS* shown = self.get()) shown->OnClick();
    });
    return root;
}
