// The bag screen's widget tree: a dimmed full-screen popup with the four tab buttons (each
// with the badge of its tab), the tile grid, the empty sign, the close button and the two
// dialogs.

#include "items/bag/BagBadge.h"
#include "items/bag/Inventory.h"
#include "items/bag/NodeUseItem.h"
#include "items/bag/SPI1048.h"
#include "platform/core/Templates.h"
#include "platform/ui/ScrollRect.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/UiRecyclingList.h"

namespace {

constexpr int kSortingOrder = 20;  // above the home header
constexpr engine::Color kPanel{0.13f, 0.12f, 0.18f, 1.0f};
constexpr int kColumns = 6;

}  // namespace

engine::GameObject* Inventory::build(const engine::Template&) {
    using ui_build::at;
    using ui_build::centred;
    // Over the whole screen wherever it is made, so the dimmer takes every touch behind it.
    engine::GameObject* root = ui_build::fullScreenRoot("Inventory");
    root->getComponent<engine::Canvas>()->setSortingOrder(kSortingOrder);
    root->setActive(false);
    auto* bag = root->addComponent<Inventory>();
    ui_build::panel(root->transform(), "Dimmer", {}, {0.0f, 0.0f, 0.0f, 0.7f});
    engine::Transform* box =
        ui_build::panel(root->transform(), "Panel", centred({1180.0f, 660.0f}), kPanel)
            ->transform();
    ui_build::label(box, "Title", at({0.5f, 1.0f}, {0.0f, -36.0f}, {400.0f, 50.0f}), 32)
        ->setText(GameManager::Translate("Bag"));

    const engine::ObjRef<Inventory> self = bag;
    const struct {
        const char* name;
        const char* caption;
        const char* badge;
        engine::ObjRef<engine::Button> Inventory::*field;
        void (Inventory::*press)();
    } tabs[] = {
        {"BtnSpecial", "Items", "inventory_special", &Inventory::btnSpecial,
         &Inventory::OnTouchGetListItemSpecial},
        {"BtnPiece", "Fragments", "inventory_hero_card", &Inventory::btnPiece,
         &Inventory::OnTouchGetListPieceHero},
        {"BtnGems", "Gems", "inventory_gem", &Inventory::btnGems, &Inventory::OnTouchGetListGems},
        {"BtnEquips", "Equipment", "inventory_equip", &Inventory::btnEquips,
         &Inventory::OnTouchGetListEquips},
    };
    float x = -420.0f;
    for (const auto& tab : tabs) {
        const auto made =
            ui_build::button(box, tab.name, at({0.5f, 1.0f}, {x, -96.0f}, {190.0f, 56.0f}));
        made.text->setText(GameManager::Translate(tab.caption));
        made.button->onClick().add([self, press = tab.press] {
            if (Inventory* shown = self.get()) (shown->*press)();
        });
        bag_badge::add(*made.button->gameObject(), 20.0f)->Init(tab.badge, "inventory", false);
        bag->*tab.field = made.button;
        x += 210.0f;
    }
    const auto close =
        ui_build::button(box, "BtnClose", at({1.0f, 1.0f}, {-50.0f, -36.0f}, {60.0f, 60.0f}));
    close.text->setText("X");
    close.button->onClick().add([self] {
        if (Inventory* shown = self.get()) shown->Close();
    });

    // A tab can hold hundreds of entries: a few recycled tiles show the lines in view.
    engine::RecyclingList* tiles = ui_build::recyclingList(
        box, "Scroll", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -50.0f}, {-40.0f, -170.0f}}, 16.0f);
    tiles->setColumns(kColumns);
    engine::ScrollRect* list = tiles->gameObject()->getComponent<engine::ScrollRect>();
    list->gameObject()->getComponent<engine::Image>()->setColor(kPanel);
    bag->tileRows = tiles;
    bag->nodeContent = ui_build::contentOf(*list);
    engine::Text* empty = ui_build::label(box, "NoResult", centred({600.0f, 60.0f}), 26);
    empty->setText(GameManager::Translate("No items"));
    empty->gameObject()->setActive(false);
    bag->noResult = empty->gameObject();

    NodeUseItem* dialog = NodeUseItem::create(root->transform());
    bag->nodeUsedItem = dialog->gameObject();
    SPI1048* chest = SPI1048::create(root->transform());
    bag->dialogSPI1048 = chest->gameObject();
    return root;
}
