// The roster's widget tree: the header row (back, total power, diamonds, bag with its upgrade,
// unequip-all), the two tab buttons, the kingdom, element and star filter rows, and the two
// card grids in scroll views.

#include "heroes/HeroLibrary.h"
#include "platform/core/Templates.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/UiRecyclingList.h"

namespace {

using ui_build::at;

constexpr engine::Color kPanel{0.12f, 0.14f, 0.2f, 1.0f};
constexpr engine::Color kTabOn{0.85f, 0.6f, 0.2f, 1.0f};
constexpr engine::Color kMark{1.0f, 0.85f, 0.2f, 1.0f};
constexpr engine::Color kStar{0.45f, 0.3f, 0.55f, 1.0f};
constexpr int kSortingOrder = 20;  // above the home header

constexpr float kCardSpacing = 14.0f;

void paintPanel(const engine::ScrollRect& list) {
    list.gameObject()->getComponent<engine::Image>()->setColor(kPanel);
}

/// A scroll view whose content is a grid of fixed columns, as tall as its rows.
engine::GameObject* cardGrid(engine::Transform* parent, const char* name,
                             const ui_build::Placement& place, engine::Vec2 cell, int columns,
                             engine::ObjRef<engine::ScrollRect>& scroll) {
    engine::ScrollRect* list = ui_build::scrollList(parent, name, place);
    paintPanel(*list);
    scroll = list;
    engine::GameObject* grid =
        ui_build::child(ui_build::contentOf(*list)->transform(), "Grid",
                        {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    static_cast<engine::RectTransform*>(grid->transform())->setPivot({0.5f, 1.0f});
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    layout->setCellSize(cell);
    layout->setSpacing({kCardSpacing, kCardSpacing});
    layout->setConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->setConstraintCount(columns);
    grid->addComponent<engine::ContentSizeFitter>()->setVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    return grid;
}

/// A tab: its chosen look ("On", a plain panel) and its choosable look ("Off", a button).
engine::Button* tab(engine::Transform* parent, const char* name, float x, const char* caption,
                    engine::ObjRef<engine::GameObject>& on,
                    engine::ObjRef<engine::GameObject>& off) {
    engine::GameObject* holder =
        ui_build::child(parent, name, at({0.0f, 1.0f}, {x, -110.0f}, {200.0f, 54.0f}));
    engine::Image* chosen = ui_build::panel(holder->transform(), "On", {}, kTabOn);
    TermText::show(ui_build::label(chosen->transform(), "Text", {}, 24), caption);
    on = chosen->gameObject();
    engine::Button* choose = ui_build::termButton(holder->transform(), "Off", {}, caption);
    off = choose->gameObject();
    return choose;
}

}  // namespace

engine::GameObject* HeroLibrary::build(const engine::Template&) {
    engine::GameObject* root = ui_build::fullScreenRoot("HeroLibrary");
    auto* canvas = root->getComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);  // a nested canvas under the screens' parent
    canvas->setSortingOrder(kSortingOrder);
    root->setActive(false);
    auto* screen = root->addComponent<HeroLibrary>();
    const engine::ObjRef<HeroLibrary> self = screen;
    const auto on = [self](auto action) {
        return [self, action] {
            if (HeroLibrary* shown = self.get()) action(*shown);
        };
    };
    engine::Transform* box = ui_build::panel(root->transform(), "Panel", {}, kPanel)->transform();

    ui_build::termButton(box, "BtnBack", at({0.0f, 1.0f}, {60.0f, -40.0f}, {90.0f, 56.0f}), "Back")
        ->onClick()
        .add(on([](HeroLibrary& shown) { shown.onBack(); }));
    screen->power =
        ui_build::label(box, "Power", at({0.0f, 1.0f}, {260.0f, -40.0f}, {260.0f, 50.0f}), 28);
    screen->money =
        ui_build::label(box, "Money", at({0.0f, 1.0f}, {520.0f, -40.0f}, {200.0f, 50.0f}), 28);
    screen->heroSize =
        ui_build::label(box, "HeroSize", at({0.0f, 1.0f}, {720.0f, -40.0f}, {160.0f, 50.0f}), 28);
    ui_build::termButton(box, "BtnUpBag", at({0.0f, 1.0f}, {850.0f, -40.0f}, {80.0f, 50.0f}), "+")
        ->onClick()
        .add(on([](HeroLibrary& shown) { shown.askUpBagSize(); }));
    screen->cost =
        ui_build::label(box, "Cost", at({1.0f, 1.0f}, {-340.0f, -110.0f}, {440.0f, 40.0f}), 18);
    screen->quantity =
        ui_build::label(box, "Quantity", at({1.0f, 1.0f}, {-60.0f, -110.0f}, {100.0f, 40.0f}), 22);
    ui_build::termButton(box, "BtnUnequipAll", at({1.0f, 1.0f}, {-110.0f, -40.0f}, {200.0f, 50.0f}),
                         "Unequip_all")
        ->onClick()
        .add(on([](HeroLibrary& shown) { shown.UnEquipAll(); }));

    tab(box, "HeroTab", 130.0f, "Heroes", screen->heroTabOn, screen->heroTabOff)
        ->onClick()
        .add(on([](HeroLibrary& shown) {
            shown.loadHeroUI();
            shown.onHeroOwned();
        }));
    tab(box, "LibraryTab", 350.0f, "Library", screen->libraryTabOn, screen->libraryTabOff)
        ->onClick()
        .add(on([](HeroLibrary& shown) {
            // The catalogue tab's looks are switched here; the owned tab's by loadHeroUI.
            for (const auto* look : {&shown.libraryTab, &shown.libraryTabOn, &shown.heroTabOff})
                ui_build::setShown(*look, true);
            for (const auto* look : {&shown.heroTab, &shown.heroTabOn, &shown.libraryTabOff})
                ui_build::setShown(*look, false);
            shown.onHeroLibrary();
        }));

    // Filters: kingdom and element rows, then the catalogue's stars.
    screen->filterBox =
        ui_build::panel(box, "FilterBox", at({0.0f, 1.0f}, {640.0f, -170.0f}, {1240.0f, 56.0f}),
                        {1.0f, 1.0f, 1.0f, 0.0f});
    // The toggle that lights the filter rows' backing.
    engine::Image* filterFace = ui_build::panel(
        box, "FilterToggle", at({1.0f, 1.0f}, {-320.0f, -40.0f}, {140.0f, 50.0f}), kStar);
    auto* filterToggle = filterFace->gameObject()->addComponent<engine::Toggle>();
    filterToggle->setTargetGraphic(filterFace);
    filterToggle->setGraphic(ui_build::panel(
        filterFace->transform(), "Mark", at({0.5f, 0.0f}, {0.0f, 4.0f}, {120.0f, 6.0f}), kMark));
    TermText::show(ui_build::label(filterFace->transform(), "Text", {}, 22), "LB_Filter");
    filterToggle->onValueChanged().add([self](bool on) {
        if (HeroLibrary* shown = self.get()) shown->showFilterBox(on);
    });
    float x = 70.0f;
    for (const char* kingdom : {"", "1", "2", "3", "4"}) {
        const std::string id = kingdom;
        ui_build::termButton(box, "Kingdom", at({0.0f, 1.0f}, {x, -170.0f}, {100.0f, 48.0f}),
                             id.empty() ? "All" : id)
            ->onClick()
            .add(on([id](HeroLibrary& shown) { shown.KingdomFilter(id); }));
        x += 110.0f;
    }
    x += 30.0f;
    for (const char* element : {"", "401", "402", "403", "404", "405"}) {
        const std::string id = element;
        ui_build::termButton(box, "Element", at({0.0f, 1.0f}, {x, -170.0f}, {100.0f, 48.0f}),
                             id.empty() ? "All" : id)
            ->onClick()
            .add(on([id](HeroLibrary& shown) { shown.ElementFilter(id); }));
        x += 110.0f;
    }
    // The catalogue's own part: its star row and its grid, over the whole panel.
    screen->libraryTab = ui_build::child(box, "LibraryPart");
    screen->libraryTab->setActive(false);
    engine::Transform* library = screen->libraryTab->transform();
    x = 70.0f;
    for (const std::int32_t star : {0, 1, 3}) {
        engine::Button* button =
            ui_build::imageButton(library, "Star", at({0.0f, 1.0f}, {x, -230.0f}, {110.0f, 46.0f}));
        button->gameObject()->getComponent<engine::Image>()->setColor(kStar);
        engine::Image* mark = ui_build::panel(button->transform(), "Mark",
                                              at({0.5f, 0.0f}, {0.0f, 4.0f}, {90.0f, 6.0f}), kMark);
        mark->gameObject()->setActive(false);
        TermText::show(ui_build::label(button->transform(), "Text", {}, 22),
                       "star_" + std::to_string(star));
        const engine::ObjRef<engine::GameObject> shownMark = mark->gameObject();
        button->onClick().add(on([star, shownMark](HeroLibrary& shown) {
            ui_build::setShown(shownMark, true);
            shown.StarFilter(star);
        }));
        screen->starFilter.push_back(button->gameObject());
        x += 120.0f;
    }
    screen->starBanner = ui_build::panel(library, "StarBanner",
                                         at({0.0f, 1.0f}, {440.0f, -250.0f}, {90.0f, 6.0f}), kMark)
                             ->gameObject();
    screen->starBanner->setActive(false);

    // The two grids.
    const ui_build::Placement lists{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -150.0f}, {-40.0f, -320.0f}};
    // The owned heroes can run to hundreds: a few recycled cards show the lines in view.
    engine::RecyclingList* owned = ui_build::recyclingList(box, "HeroScroll", lists, kCardSpacing);
    owned->setColumns(HeroLibrary::kOwnedColumns);
    screen->heroRows = owned;
    auto* ownedScroll = owned->gameObject()->getComponent<engine::ScrollRect>();
    screen->heroScroll = ownedScroll;
    paintPanel(*ownedScroll);
    screen->heroTab = owned->gameObject();
    engine::GameObject* cards = ui_build::contentOf(*ownedScroll);
    screen->heroNode = cards;
    screen->heroTopNode = cards;
    ui_build::Placement catalogue = lists;
    catalogue.position.y -= 30.0f;
    catalogue.size.y -= 60.0f;
    screen->libraryNode =
        cardGrid(library, "LibScroll", catalogue, {120.0f, 168.0f}, 9, screen->libScroll);
    return root;
}
