// The celestial screen's widget tree (two beast cards with their highlighted and plain
// versions, the model holder, name, level, attributes, four skill rows with a detail box, the
// select button), the beast cell and the beast-choice screen.

#include "data/GameManagerTables.h"
#include "heroes/BeastPrf.h"
#include "heroes/CelestialBeastInfo.h"
#include "heroes/CelestialChoose.h"
#include "platform/core/Templates.h"
#include "platform/ui/GridLayoutGroup.h"
#include "shell/C_Node.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

namespace {

using ui_build::at;

constexpr engine::Color kPanel{0.08f, 0.1f, 0.18f, 1.0f};
constexpr engine::Color kCard{0.25f, 0.3f, 0.5f, 1.0f};
constexpr engine::Color kCardLit{0.45f, 0.55f, 0.85f, 1.0f};
constexpr engine::Color kLock{0.0f, 0.0f, 0.0f, 0.65f};
constexpr engine::Color kInUse{0.3f, 0.85f, 0.4f, 1.0f};
constexpr engine::Color kBox{0.05f, 0.05f, 0.1f, 0.95f};
constexpr engine::Color kMark{1.0f, 0.85f, 0.2f, 1.0f};
constexpr engine::Color kSelect{0.25f, 0.45f, 0.8f, 1.0f};
constexpr engine::Color kBadge{0.9f, 0.15f, 0.15f, 1.0f};
constexpr int kSortingOrder = 20;  // above the home header
// Higher than kSortingOrder (30 against 20), so the choice screen draws over the celestial screen
// if both are active.
constexpr int kChooseSortingOrder = 30;

// Returns its argument, so a widget can be made, switched off and stored in one expression.
engine::GameObject* hidden(engine::GameObject* object) {
    object->setActive(false);
    return object;
}

// Points at the screen's own fields, which card fills while it builds. All four pointers must be
// set, because card dereferences them without a check.
struct CardMarks {
    engine::ObjRef<engine::GameObject>* selLock;
    engine::ObjRef<engine::GameObject>* lock;
    engine::ObjRef<engine::GameObject>* selUse;
    engine::ObjRef<engine::GameObject>* use;
};

/// One card: a highlighted and a plain version, each with a lock cover and an in-use mark,
/// under one button that asks for the beast's info.
engine::Button* card(engine::Transform* parent, const char* name, float x, const char* beastId,
                     const CardMarks& marks) {
    engine::Button* button =
        ui_build::imageButton(parent, name, at({0.0f, 1.0f}, {x, -150.0f}, {180.0f, 120.0f}));
    // The button's own image is fully transparent, so the visible face of the card comes from the
    // version panels placed under it in the tree.
    button->gameObject()->getComponent<engine::Image>()->setColor({0, 0, 0, 0});
    engine::Transform* area = button->transform();
    // Builds one face of the card and stores its lock and in-use objects through the two
    // references. Both faces carry their own pair, so a change of state has to be applied to the
    // highlighted and the plain marks alike.
    const auto version = [&](const char* versionName, engine::Color color,
                             engine::ObjRef<engine::GameObject>& lock,
                             engine::ObjRef<engine::GameObject>& use) {
        engine::Image* face = ui_build::panel(area, versionName, {}, color);
        auto* label = ui_build::label(face->transform(), "Name", {}, 22);
        // The label's term is made from the beast id: "CEL000" asks for "CEL000_name".
        TermText::show(label, std::string(beastId) + "_name");
        use = hidden(ui_build::panel(face->transform(), "InUse",
                                     at({1.0f, 1.0f}, {-20.0f, -20.0f}, {24.0f, 24.0f}), kInUse)
                         ->gameObject());
        // Unlike the in-use mark, the lock cover starts visible, so a card looks locked until
        // something switches the cover off.
        lock = ui_build::panel(face->transform(), "Lock", {}, kLock)->gameObject();
        return face->gameObject();
    };
    // The two faces fill the same area, so just one may be active at a time. The card starts with
    // the plain one.
    version("Selected", kCardLit, *marks.selLock, *marks.selUse)->setActive(false);
    version("Plain", kCard, *marks.lock, *marks.use);
    return button;
}

// Adds one entry per row to skill, SkillImgs, skillname and chooseSkill, in the same order. A row
// number is therefore a valid index into all four vectors, and it is also what onChooseSkill
// receives. Keep the four additions together when changing a row.
void skillRows(engine::Transform* box, CelestialBeastInfo& screen) {
    const engine::ObjRef<CelestialBeastInfo> self = &screen;
    for (int row = 0; row < 4; ++row) {
        // Rows are 70 high and 80 apart: row 0 sits at -260 and row 3 at -500, which leaves a gap
        // of 10 between neighbours.
        engine::Button* button = ui_build::imageButton(
            box, "SkillRow",
            at({1.0f, 1.0f}, {-250.0f, -260.0f - 80.0f * static_cast<float>(row)},
               {420.0f, 70.0f}));
        button->gameObject()->getComponent<engine::Image>()->setColor(kCard);
        // The row number is captured by value, since the loop variable is gone by the time of a
        // tap. The screen is held through an ObjRef, so a tap after its destruction does nothing.
        button->onClick().add([self, row] {
            if (CelestialBeastInfo* shown = self.get()) shown->onChooseSkill(row);
        });
        engine::Transform* area = button->transform();
        // A row shows once a reply gives it a skill.
        screen.skill.emplace_back(hidden(button->gameObject()));
        screen.SkillImgs.emplace_back(
            ui_build::picture(area, "Icon", at({0.0f, 0.5f}, {40.0f, 0.0f}, {56.0f, 56.0f})));
        screen.skillname.emplace_back(
            ui_build::label(area, "Name", at({0.0f, 0.5f}, {230.0f, 0.0f}, {300.0f, 40.0f}), 20));
        screen.chooseSkill.emplace_back(hidden(
            ui_build::panel(area, "Chosen", at({0.0f, 0.5f}, {4.0f, 0.0f}, {8.0f, 60.0f}), kMark)
                ->gameObject()));
    }
}

// Builds the detail box and its close button as two separate children of the panel. Hiding
// boxskill therefore does not hide skillbtn, and code that opens or closes the box has to switch
// both.
void skillBox(engine::Transform* box, CelestialBeastInfo& screen) {
    const engine::ObjRef<CelestialBeastInfo> self = &screen;
    engine::Image* detail = ui_build::panel(
        box, "SkillBox", at({0.5f, 0.0f}, {-120.0f, 150.0f}, {520.0f, 220.0f}), kBox);
    engine::Transform* area = detail->transform();
    screen.skillImg =
        ui_build::picture(area, "Icon", at({0.0f, 1.0f}, {50.0f, -50.0f}, {64.0f, 64.0f}));
    screen.skillName =
        ui_build::label(area, "Name", at({0.0f, 1.0f}, {260.0f, -35.0f}, {340.0f, 34.0f}), 22);
    screen.skillType =
        ui_build::label(area, "Type", at({0.0f, 1.0f}, {260.0f, -70.0f}, {340.0f, 28.0f}), 18);
    screen.skillDesc =
        ui_build::label(area, "Desc", at({0.5f, 0.0f}, {0.0f, 60.0f}, {490.0f, 100.0f}), 16);
    screen.boxskill = hidden(detail->gameObject());
    engine::Button* close = ui_build::termButton(
        box, "SkillClose", at({0.5f, 0.0f}, {170.0f, 240.0f}, {60.0f, 40.0f}), "X");
    // Closing calls onChooseSkill again with the row held in Cskill, so it has no path of its own.
    // Cskill is read at the tap, not when the box is built.
    close->onClick().add([self] {
        CelestialBeastInfo* shown = self.get();
        if (shown) shown->onChooseSkill(shown->Cskill);
    });
    screen.skillbtn = hidden(close->gameObject());
}

}  // namespace

engine::GameObject* CelestialBeastInfo::build(const engine::Template&) {
    engine::GameObject* root = ui_build::fullScreenRoot("Celestial");
    auto* canvas = root->getComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kSortingOrder);
    // The root is switched off before the component is added, so Awake and OnEnable wait for the
    // first activation. By then the fields assigned below are filled.
    root->setActive(false);
    auto* screen = root->addComponent<CelestialBeastInfo>();
    const engine::ObjRef<CelestialBeastInfo> self = screen;
    // Turns a member function into a click handler. The handler looks the screen up through the
    // ObjRef at each click and does nothing once the screen is gone.
    const auto on = [self](void (CelestialBeastInfo::*action)()) -> std::function<void()> {
        return [self, action] {
            if (CelestialBeastInfo* shown = self.get()) (shown->*action)();
        };
    };
    engine::Transform* box = ui_build::panel(root->transform(), "Panel", {}, kPanel)->transform();
    ui_build::termButton(box, "BtnBack", at({0.0f, 1.0f}, {60.0f, -40.0f}, {90.0f, 56.0f}), "Back")
        ->onClick()
        .add(on(&CelestialBeastInfo::OnBack));
    // The cards are 180 wide with centres 200 apart (130 and 330), which leaves 20 between them.
    // Each card gets the marks of its own beast, and the handler must belong to the same beast as
    // the id.
    card(box, "Card0", 130.0f, kBeast0,
         {&screen->cel0selLock, &screen->cel0lock, &screen->cel0seluse, &screen->cel0use})
        ->onClick()
        .add(on(&CelestialBeastInfo::chooseCEL0));
    card(box, "Card1", 330.0f, kBeast1,
         {&screen->cel1selLock, &screen->cel1lock, &screen->cel1seluse, &screen->cel1use})
        ->onClick()
        .add(on(&CelestialBeastInfo::chooseCEL1));
    ui_build::termButton(box, "BtnRefresh", at({0.0f, 1.0f}, {480.0f, -40.0f}, {150.0f, 50.0f}),
                         "LB_Refresh")
        ->onClick()
        .add(on(&CelestialBeastInfo::getListCelestialBeast));
    screen->beast =
        ui_build::child(box, "Beast", at({0.0f, 0.5f}, {260.0f, -60.0f}, {300.0f, 300.0f}));

    screen->NAME =
        ui_build::label(box, "Name", at({1.0f, 1.0f}, {-250.0f, -40.0f}, {420.0f, 40.0f}), 30);
    screen->nickname =
        ui_build::label(box, "Nickname", at({1.0f, 1.0f}, {-250.0f, -80.0f}, {420.0f, 28.0f}), 20);
    screen->LV =
        ui_build::label(box, "Level", at({1.0f, 1.0f}, {-250.0f, -115.0f}, {420.0f, 28.0f}), 20);
    // captions and values are parallel: entry i names the term and the field of the same column,
    // so a new attribute needs an entry in both and a higher loop bound.
    const char* captions[] = {"ATK", "DPEN", "CRIT", "CRITD"};
    engine::ObjRef<engine::Text>* values[] = {&screen->ATK, &screen->DPEN, &screen->CRIT,
                                              &screen->CRITD};
    for (int i = 0; i < 4; ++i) {
        // Columns run leftwards from the right edge at -400, -300, -200 and -100. At a width of 95
        // they keep 5 units apart.
        const float x = -400.0f + 100.0f * static_cast<float>(i);
        TermText::show(
            ui_build::label(box, "Caption", at({1.0f, 1.0f}, {x, -160.0f}, {95.0f, 24.0f}), 16),
            captions[i]);
        *values[i] =
            ui_build::label(box, "Value", at({1.0f, 1.0f}, {x, -190.0f}, {95.0f, 28.0f}), 20);
    }
    skillRows(box, *screen);
    skillBox(box, *screen);
    engine::Button* change = ui_build::imageButton(
        box, "BtnSelect", at({1.0f, 0.0f}, {-250.0f, 60.0f}, {220.0f, 64.0f}));
    change->gameObject()->getComponent<engine::Image>()->setColor(kSelect);
    change->onClick().add(on(&CelestialBeastInfo::onChangeBtn));
    // The button cannot be pressed until code enables it, so no change can be asked for before a
    // beast is shown.
    change->setInteractable(false);
    // selectButton and selectBtn are two components of the same object: one takes the clicks, the
    // other carries the look.
    screen->selectButton = change;
    screen->selectBtn = change->gameObject()->getComponent<engine::Image>();
    screen->selectTxt = ui_build::label(change->transform(), "Text", {}, 24);
    return root;
}

engine::GameObject* BeastPrf::build(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("BeastPrf", {200.0f, 220.0f});
    auto* cell = root->addComponent<BeastPrf>();
    engine::Button* button = ui_build::imageButton(root->transform(), "Button", {});
    button->gameObject()->getComponent<engine::Image>()->setColor(kCard);
    // The cell is also held through an ObjRef, because CelestialChoose destroys its cells each
    // time it is shown.
    const engine::ObjRef<BeastPrf> self = cell;
    button->onClick().add([self] {
        if (BeastPrf* tapped = self.get()) tapped->onClick();
    });
    engine::Transform* area = button->transform();
    cell->BeastImage =
        ui_build::picture(area, "Image", at({0.5f, 1.0f}, {0.0f, -80.0f}, {140.0f, 140.0f}));
    cell->BeastName =
        ui_build::label(area, "Name", at({0.5f, 0.0f}, {0.0f, 30.0f}, {190.0f, 36.0f}), 20);
    cell->select = hidden(
        ui_build::panel(area, "Select", at({1.0f, 1.0f}, {-18.0f, -18.0f}, {24.0f, 24.0f}), kInUse)
            ->gameObject());
    cell->bgLock = hidden(ui_build::panel(area, "Lock", {}, kLock)->gameObject());
    engine::GameObject* holder =
        ui_build::child(area, "Noti", at({0.0f, 1.0f}, {12.0f, -12.0f}, {20.0f, 20.0f}));
    // The holder is inactive while the node is added and given its dot, so the node does not wake
    // with noti still unset. It is switched on again once the dot is in place and Set(false) has
    // been called.
    holder->setActive(false);
    auto* node = holder->addComponent<C_Node>();
    node->noti = ui_build::panel(holder->transform(), "Dot", {}, kBadge)->gameObject();
    node->Set(false);
    holder->setActive(true);
    cell->noti = node;
    return root;
}

// Rebuilds the cells from the beast table each time the screen is shown, so they follow the
// current table data. Without a holder or loaded tables the screen is left as it was.
void CelestialChoose::OnEnable() {
    engine::GameObject* holder = list.get();
    const GameManagerTables* tables = GameManagerTables::instance;
    if (!holder || !tables) return;
    // The old cells have to go first, since the loop below adds one per table entry: two beasts
    // would show as four cells on the second opening.
    for (engine::Transform* child : holder->transform()->children())
        engine::Destroy(child->gameObject());
    for (const auto& [id, beast] : tables->celestialBeastDict) {
        engine::GameObject* made = engine::Instantiate(BeastPrf::kTemplate, holder->transform());
        BeastPrf* cell = made ? made->getComponent<BeastPrf>() : nullptr;
        if (!cell || !beast) continue;
        cell->setData(beast);
        cell->SetLock(beast->is_available);
    }
}

// Leaves the switching to UiManager instead of hiding this object directly. Without a UiManager
// the button has no effect.
void CelestialChoose::OnBack() {
    if (UiManager::instance) UiManager::instance->showCelestialChoose(false);
}

engine::GameObject* CelestialChoose::build(const engine::Template&) {
    engine::GameObject* root = ui_build::fullScreenRoot("CelestialChoose");
    auto* canvas = root->getComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kChooseSortingOrder);
    // Off before the component is added, so OnEnable first runs when the screen is shown and list
    // is already assigned.
    root->setActive(false);
    auto* screen = root->addComponent<CelestialChoose>();
    const engine::ObjRef<CelestialChoose> self = screen;
    engine::Transform* box = ui_build::panel(root->transform(), "Panel", {}, kPanel)->transform();
    ui_build::termButton(box, "BtnBack", at({0.0f, 1.0f}, {60.0f, -40.0f}, {90.0f, 56.0f}), "Back")
        ->onClick()
        .add([self] {
            if (CelestialChoose* shown = self.get()) shown->OnBack();
        });
    // Stretches over the whole panel, less 80 in width and 160 in height, and shifted down by 40.
    // With a centred pivot that leaves 40 at the sides and bottom and 120 at the top, clear of the
    // back button.
    engine::GameObject* cells = ui_build::child(
        box, "Beasts", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -40.0f}, {-80.0f, -160.0f}});
    auto* grid = cells->addComponent<engine::GridLayoutGroup>();
    // Same size as the root made in BeastPrf::build. Change both together, or the contents of a
    // cell no longer fit its place in the grid.
    grid->setCellSize({200.0f, 220.0f});
    grid->setSpacing({20.0f, 20.0f});
    screen->list = cells;
    return root;
}
