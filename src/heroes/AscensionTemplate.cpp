// The ascension screen's widget tree: back, kingdom filters, the target's name, medal and
// model, the pending row, the ascend and smart buttons, the hero list, the smart-ascension
// popup and the result panel (hidden until a reply).

#include <functional>
#include <string>

#include "heroes/AscendProcess.h"
#include "heroes/Ascension.h"
#include "heroes/medalPrf.h"
#include "platform/core/Templates.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "shell/C_Node.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

using ui_build::at;

constexpr engine::Color kPanel{0.14f, 0.12f, 0.2f, 1.0f};
constexpr engine::Color kList{0.2f, 0.18f, 0.28f, 1.0f};
constexpr engine::Color kPopup{0.1f, 0.1f, 0.16f, 0.96f};
constexpr engine::Color kBadge{0.9f, 0.15f, 0.15f, 1.0f};
constexpr int kSortingOrder = 20;  // above the home header

/// A grid of fixed cells in one row or in fixed columns.
engine::GameObject* cardGrid(engine::Transform* parent, const char* name,
                             const ui_build::Placement& place, engine::Vec2 cell,
                             engine::GridLayoutGroup::Constraint constraint, int count) {
    // The count is the number of rows or of columns, depending on which of the two the constraint
    // fixes.
    engine::GameObject* grid = ui_build::child(parent, name, place);
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    layout->setCellSize(cell);
    layout->setSpacing({10.0f, 10.0f});
    layout->setConstraint(constraint);
    layout->setConstraintCount(count);
    return grid;
}

/// A red dot bound to a badge id.
void badge(engine::Transform* parent, const char* id) {
    ui_build::badge(parent, "Noti", at({1.0f, 1.0f}, {-8.0f, -8.0f}, {22.0f, 22.0f}), kBadge, id);
}

// Builds the popup and stores its scroll list, confirm button and root in the screen, where
// showListSmart and the reply handlers look for them. The `on` argument turns a method of the
// screen into a click handler that does nothing once the screen is gone.
void buildSmartPopup(engine::Transform* box, Ascension& screen,
                     const std::function<std::function<void()>(void (Ascension::*)())>& on) {
    engine::Image* popup = ui_build::panel(box, "SmartAscendPopup", {}, kPopup);
    engine::Transform* area = popup->transform();
    TermText::show(ui_build::label(area, "Title", at({0.5f, 1.0f}, {0.0f, -40.0f}, {600, 50}), 30),
                   "LB_SmartAscend");
    // The anchors stretch over the whole popup, so the negative size is a margin: the list is 120
    // narrower and 220 lower than the popup, which leaves room for the title and the buttons.
    engine::ScrollRect* list = ui_build::scrollList(
        area, "SmartAscendScroll", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-120.0f, -220.0f}});
    screen.smartAscendScroll = list;
    list->gameObject()->getComponent<engine::Image>()->setColor(kPopup);
    engine::Button* confirm = ui_build::termButton(
        area, "SmartAscendBtn", at({0.5f, 0.0f}, {120.0f, 50.0f}, {200.0f, 60.0f}), "LB_Confirm");
    confirm->onClick().add(on(&Ascension::onSmartAscendConfirm));
    screen.smartAscendBtn = confirm;
    // The close handler keeps an ObjRef and not a raw pointer, because it lives as long as the
    // button does. Closing only hides the popup; the plan stays in listSmart until the smart
    // button clears it and plans anew.
    const engine::ObjRef<engine::GameObject> shown = popup->gameObject();
    ui_build::termButton(area, "BtnClose", at({0.5f, 0.0f}, {-120.0f, 50.0f}, {200.0f, 60.0f}),
                         "LB_Close")
        ->onClick()
        .add([shown] { ui_build::setShown(shown, false); });
    screen.smartAscendPopup = popup->gameObject();
    // Stays hidden until showListSmart has a plan to show.
    popup->gameObject()->setActive(false);
}

}  // namespace

// Builds the whole tree in code, ignores the template it is given and returns the root still
// inactive. The widgets are stored in the screen's fields as they are made, so the other methods
// find them there.
engine::GameObject* Ascension::build(const engine::Template&) {
    engine::GameObject* root = ui_build::fullScreenRoot("Ascension");
    auto* canvas = root->getComponent<engine::Canvas>();
    // Without the override the canvas would take its order from the parent canvas and the sorting
    // order set next would have no effect.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kSortingOrder);
    // Switched off before the screen component is added, so nothing shows or runs as an open
    // screen while the tree is half built.
    root->setActive(false);
    auto* screen = root->addComponent<Ascension>();
    const engine::ObjRef<Ascension> self = screen;
    // Wraps a method in a handler that looks the screen up again at each click and skips the call
    // when it no longer exists. The reference and the method pointer are captured by value, since
    // the handlers outlive this function.
    const auto on = [self](void (Ascension::*action)()) -> std::function<void()> {
        return [self, action] {
            if (Ascension* shown = self.get()) (shown->*action)();
        };
    };
    engine::Transform* box = ui_build::panel(root->transform(), "Panel", {}, kPanel)->transform();

    ui_build::termButton(box, "BtnBack", at({0.0f, 1.0f}, {60.0f, -40.0f}, {90.0f, 56.0f}), "Back")
        ->onClick()
        .add(on(&Ascension::OnBack));
    // Buttons are 100 wide and step by 110, which leaves gaps of 10: the five stand at 650, 760,
    // 870, 980 and 1090.
    float x = 650.0f;
    for (const char* kingdom : {"", "1", "2", "3", "4"}) {
        // Copied into a string so that each handler owns the id it filters by.
        const std::string id = kingdom;
        ui_build::termButton(box, "Kingdom", at({0.0f, 1.0f}, {x, -40.0f}, {100.0f, 48.0f}),
                             id.empty() ? "All" : id)
            ->onClick()
            .add([self, id] {
                if (Ascension* shown = self.get()) shown->filterByKingdom(id);
            });
        x += 110.0f;
    }

    // The target's side.
    screen->heroName =
        ui_build::label(box, "HeroName", at({0.0f, 1.0f}, {300.0f, -100.0f}, {500.0f, 44.0f}), 32);
    screen->nickname =
        ui_build::label(box, "Nickname", at({0.0f, 1.0f}, {300.0f, -140.0f}, {500.0f, 32.0f}), 20);
    // When the medal can't be made, screen->medal stays unset and the rest of the screen is still
    // built.
    if (engine::GameObject* made = engine::Instantiate("Prefabs/medalPrf", box)) {
        ui_build::place(*made, box, at({0.0f, 1.0f}, {300.0f, -185.0f}, {160.0f, 60.0f}));
        screen->medal = made->getComponent<medalPrf>();
        made->setActive(false);
    }
    screen->HeroSpine =
        ui_build::child(box, "HeroSpine", at({0.0f, 1.0f}, {300.0f, -330.0f}, {300.0f, 220.0f}));
    // One row of square cells: five of them take 5 * 100 + 4 * 10 = 540 of the 560 width.
    screen->pendingHero =
        cardGrid(box, "PendingHero", at({0.0f, 1.0f}, {300.0f, -520.0f}, {560.0f, 120.0f}),
                 {100.0f, 100.0f}, engine::GridLayoutGroup::Constraint::FixedRowCount, 1);
    engine::Button* ascend = ui_build::termButton(
        box, "AscendBtn", at({0.0f, 0.0f}, {190.0f, 70.0f}, {220.0f, 70.0f}), "LB_Ascend");
    ascend->onClick().add(on(&Ascension::onAscendBtn));
    // Starts disabled, unlike the smart button, which works out its own targets and needs no hero
    // chosen first.
    ascend->setInteractable(false);
    screen->AscendBtn = ascend;
    badge(ascend->transform(), kBadgeAscend);
    engine::Button* smart = ui_build::termButton(
        box, "SmartBtn", at({0.0f, 0.0f}, {430.0f, 70.0f}, {220.0f, 70.0f}), "LB_SmartAscend");
    smart->onClick().add(on(&Ascension::onSmartAscendBtn));
    // finishSmartPass raises or clears this same id, so the dot tells whether the last silent pass
    // found a plan.
    badge(smart->transform(), kBadgeSmart);

    // The hero list.
    engine::ScrollRect* list = ui_build::scrollList(
        box, "HeroScroll", {{0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, -40.0f}, {-40.0f, -120.0f}});
    screen->scroll = list;
    list->gameObject()->getComponent<engine::Image>()->setColor(kList);
    engine::GameObject* grid = ui_build::child(ui_build::contentOf(*list)->transform(), "Grid",
                                               {{0.0f, 1.0f}, {1.0f, 1.0f}, {}, {}});
    // With the pivot on the top edge the grid grows downwards as rows are added; a centred pivot
    // would push the first row up out of the content.
    static_cast<engine::RectTransform*>(grid->transform())->setPivot({0.5f, 1.0f});
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    layout->setCellSize({110.0f, 110.0f});
    layout->setSpacing({10.0f, 10.0f});
    layout->setConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Five columns need 5 * 110 + 4 * 10 = 590 of width.
    layout->setConstraintCount(5);
    // The height follows the number of cards, which lets the list scroll: twelve cards make three
    // rows, 3 * 110 + 2 * 10 = 350 high.
    grid->addComponent<engine::ContentSizeFitter>()->setVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    screen->HeroNode = grid;

    // The popup and then the result panel are added last, so they come after the list in the box's
    // child order and are drawn over it.
    buildSmartPopup(box, *screen, on);
    if (engine::GameObject* made = engine::Instantiate("Prefabs/AscendProcess", box)) {
        // Hidden at once, before the screen gets hold of it, so that it doesn't flash up over the
        // new screen.
        made->setActive(false);
        screen->resultPanel = made->getComponent<AscendProcess>();
    }
    return root;
}
