// The sage academy's widget tree: back, the header (level, experience bar, four attributes),
// the equipment, skin and stone buttons, the skill-tree button, the reset buttons and free
// points, one anchor per configured node laid out by column, and the node panel. The node
// template is built here too.

#include <map>

#include "data/GameManagerTables.h"
#include "heroes/SageAcademy.h"
#include "heroes/SageSkill_Prefab.h"
#include "platform/core/Templates.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

using ui_build::at;

constexpr engine::Color kPanel{0.1f, 0.12f, 0.2f, 1.0f};
constexpr engine::Color kTree{0.14f, 0.16f, 0.26f, 1.0f};
constexpr engine::Color kBarBack{0.2f, 0.2f, 0.25f, 1.0f};
constexpr engine::Color kBar{0.5f, 0.94f, 0.83f, 1.0f};
constexpr engine::Color kBoard{0.06f, 0.06f, 0.1f, 0.96f};
constexpr engine::Color kNode{0.35f, 0.4f, 0.6f, 1.0f};
// The alpha of 0.6 lets the icon show through the cover, darkened.
constexpr engine::Color kLock{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color kChoose{1.0f, 0.85f, 0.2f, 1.0f};
constexpr engine::Color kMark{0.9f, 0.4f, 0.2f, 1.0f};
constexpr int kSortingOrder = 20;  // above the home header
// Distances between the centres of neighbouring nodes. With nodes 90 wide and high, columns stand
// 60 apart and rows 20 apart, so either step must stay above kNodeSize for nodes not to overlap.
constexpr float kColumnStep = 150.0f;
constexpr float kRowStep = 110.0f;
constexpr engine::Vec2 kNodeSize{90.0f, 90.0f};

/// One anchor per configured node, in the table's order: x by column, y by order in it.
void treeAnchors(engine::Transform* tree, SageAcademy& screen) {
    // Without the tables the tree gets no anchors and skillSlot stays empty, but the rest of the
    // screen is still built.
    const GameManagerTables* tables = GameManagerTables::instance;
    if (!tables) return;
    // Holds the next free row of each column. A column seen for the first time starts at 0, so the
    // table may list columns in any order.
    std::map<std::int32_t, int> rowsInColumn;
    for (const auto& [id, node] : tables->sageSkillDics) {
        // An entry without a node still gets an anchor, in column 0. Skipping it would shift the
        // index of each later anchor in skillSlot against the table's order.
        const std::int32_t column = node ? node->column : 0;
        // Reads the row, then advances it. The third node of column 2 gets row 2 and so lands at x
        // = 80 + 150 * 2 = 380, y = -70 - 110 * 2 = -290 from the tree's top left corner.
        const int row = rowsInColumn[column]++;
        engine::GameObject* anchor =
            ui_build::child(tree, "Slot",
                            at({0.0f, 1.0f},
                               {80.0f + kColumnStep * static_cast<float>(column),
                                -70.0f - kRowStep * static_cast<float>(row)},
                               kNodeSize));
        screen.skillSlot.emplace_back(anchor);
    }
}

void buildHeader(engine::Transform* box, SageAcademy& screen) {
    screen.textLevel.emplace_back(
        ui_build::label(box, "Level", at({0.0f, 1.0f}, {300.0f, -40.0f}, {260.0f, 40.0f}), 28));
    engine::Image* back = ui_build::panel(
        box, "ExpBar", at({0.0f, 1.0f}, {300.0f, -80.0f}, {260.0f, 18.0f}), kBarBack);
    // The fill is a child of the bar's background. As a horizontally filled image it reveals part
    // of its width according to its fill amount, the value progressFill computes, so its size
    // never has to change.
    engine::Image* fill = ui_build::panel(back->transform(), "Fill", {}, kBar);
    fill->setType(engine::Image::Type::Filled);
    fill->setFillMethod(engine::Image::FillMethod::Horizontal);
    screen.progressLevel = fill;
    // The order here fixes the meaning of each textAttribute index: 0 is ATK, 1 CRIT, 2 DPEN and 3
    // CRITD. Code that writes the values has to follow the same order.
    const char* captions[] = {"ATK", "CRIT", "DPEN", "CRITD"};
    for (int i = 0; i < 4; ++i) {
        // Caption and value share one x, the value 30 below its caption. The four pairs stand at
        // 500, 615, 730 and 845.
        const float x = 500.0f + 115.0f * static_cast<float>(i);
        TermText::show(
            ui_build::label(box, "Caption", at({0.0f, 1.0f}, {x, -35.0f}, {110.0f, 28.0f}), 18),
            captions[i]);
        screen.textAttribute.emplace_back(
            ui_build::label(box, "Attribute", at({0.0f, 1.0f}, {x, -65.0f}, {110.0f, 30.0f}), 24));
    }
}

// Builds the node panel as a dimmed full-screen button with the panel body as its child. The `on`
// argument is the binder made in SageAcademy::build, so this handler has the same protection
// against a screen that no longer exists.
void buildBoard(engine::Transform* box, SageAcademy& screen,
                const std::function<std::function<void()>(void (SageAcademy::*)())>& on) {
    // A tap outside the panel closes it.
    engine::Button* outside = ui_build::imageButton(box, "BoardInfo_Skill", {});
    outside->onClick().add(on(&SageAcademy::DeSelectSkill));
    outside->gameObject()->getComponent<engine::Image>()->setColor({0.0f, 0.0f, 0.0f, 0.3f});
    // This is the outer button's object, not the panel body. Switching it on or off therefore
    // shows or hides the dimming, the tap catcher and the whole panel together.
    screen.BoardInfo_Skill = outside->gameObject();
    engine::Transform* board = outside->transform();
    engine::Image* content = ui_build::panel(
        board, "Content", at({1.0f, 0.5f}, {-230.0f, -30.0f}, {420.0f, 560.0f}), kBoard);
    // The panel's own body swallows taps so they do not close it.
    content->gameObject()->addComponent<engine::Button>();
    screen.contentBoardInfo = content->gameObject();
    engine::Transform* area = content->transform();
    screen.avatar_IS =
        ui_build::picture(area, "Avatar", at({0.0f, 1.0f}, {60.0f, -60.0f}, kNodeSize));
    screen.txtName_IS =
        ui_build::label(area, "Name", at({0.0f, 1.0f}, {250.0f, -40.0f}, {300.0f, 36.0f}), 26);
    screen.txtLevel_IS =
        ui_build::label(area, "Level", at({0.0f, 1.0f}, {250.0f, -80.0f}, {300.0f, 30.0f}), 20);
    screen.txtLvlUpRequire_IS =
        ui_build::label(area, "Require", at({0.5f, 1.0f}, {0.0f, -140.0f}, {390.0f, 50.0f}), 18);
    screen.txtExtraCondition_IS =
        ui_build::label(area, "Extra", at({0.5f, 1.0f}, {0.0f, -190.0f}, {390.0f, 40.0f}), 18);
    screen.txtDesc_IS =
        ui_build::label(area, "Desc", at({0.5f, 1.0f}, {0.0f, -320.0f}, {390.0f, 200.0f}), 16);
    engine::Button* levelUp = ui_build::termButton(
        area, "BtnLevelUp", at({0.5f, 0.0f}, {-100.0f, 50.0f}, {170.0f, 60.0f}), "LB_LevelUp");
    // Both study buttons start disabled, so they take no tap until other code has enabled them for
    // a node.
    levelUp->setInteractable(false);
    screen.btnLevelUp = levelUp;
    engine::Button* maximum = ui_build::termButton(
        area, "BtnMaxLevel", at({0.5f, 0.0f}, {100.0f, 50.0f}, {170.0f, 60.0f}), "LB_Max");
    maximum->setInteractable(false);
    screen.btnMaxLevel = maximum;
    // The panel starts closed. Hiding the outer object comes last, after all children are made and
    // stored.
    outside->gameObject()->setActive(false);
}

}  // namespace

// Builds the whole screen and returns its root still inactive; whoever asked for it has to
// activate it. Child order matters throughout, because later siblings are drawn over earlier ones.
engine::GameObject* SageAcademy::build(const engine::Template&) {
    engine::GameObject* root = ui_build::fullScreenRoot("SageAcademy");
    auto* canvas = root->getComponent<engine::Canvas>();
    // A nested canvas uses its own sorting order only while override sorting is on, so both calls
    // are needed.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(kSortingOrder);
    // Deactivated before the component is added, so the screen does not become active while its
    // widget references are still empty.
    root->setActive(false);
    auto* screen = root->addComponent<SageAcademy>();
    // The handlers hold this reference instead of the raw pointer, since a button's action may run
    // long after build has returned.
    const engine::ObjRef<SageAcademy> self = screen;
    // Turns a SageAcademy method without arguments into a tap action. Reference and method pointer
    // are captured by value, so the action does not depend on build's locals; it looks the screen
    // up at each tap and does nothing when the reference yields null.
    const auto on = [self](void (SageAcademy::*action)()) -> std::function<void()> {
        return [self, action] {
            if (SageAcademy* shown = self.get()) (shown->*action)();
        };
    };
    engine::Transform* box = ui_build::panel(root->transform(), "Panel", {}, kPanel)->transform();
    engine::Button* back = ui_build::termButton(
        box, "BtnBack", at({0.0f, 1.0f}, {60.0f, -40.0f}, {90.0f, 56.0f}), "Back");
    back->onClick().add(on(&SageAcademy::BackScene));
    screen->btnBackSage = back->gameObject();
    buildHeader(box, *screen);

    // Four equipment buttons at x = -330, -250, -170 and -90 from the right edge.
    for (int slot = 0; slot < 4; ++slot) {
        engine::Button* equip = ui_build::termButton(
            box, "BtnEquip",
            at({1.0f, 1.0f}, {-330.0f + 80.0f * static_cast<float>(slot), -50.0f}, {70.0f, 60.0f}),
            "LB_Equip");
        // `on` accepts only methods without arguments, so this handler is written out. The slot is
        // captured by value; by reference, it would refer to a loop variable that is gone by the
        // time of the tap.
        equip->onClick().add([self, slot] {
            if (SageAcademy* shown = self.get()) shown->posEquipButtonClick(slot);
        });
    }
    ui_build::termButton(box, "BtnSkin", at({1.0f, 1.0f}, {-330.0f, -120.0f}, {150.0f, 50.0f}),
                         "LB_Skin")
        ->onClick()
        .add(on(&SageAcademy::onSkinButtonClick));
    ui_build::termButton(box, "BtnStone", at({1.0f, 1.0f}, {-170.0f, -120.0f}, {150.0f, 50.0f}),
                         "LB_Stone")
        ->onClick()
        .add(on(&SageAcademy::onStoneOpenButtonClick));

    engine::Button* skills = ui_build::termButton(
        box, "BtnSageSkill", at({0.0f, 0.0f}, {110.0f, 45.0f}, {190.0f, 60.0f}), "LB_SageSkill");
    skills->onClick().add(on(&SageAcademy::onSkillButtonClick));
    screen->btnSageSkill = skills->gameObject();
    screen->btnBackSageSkill = ui_build::child(box, "BackSageSkill", at({0.0f, 0.0f}, {}, {}));
    engine::Button* resetAll = ui_build::termButton(
        box, "BtnResetAll", at({0.0f, 0.0f}, {320.0f, 45.0f}, {190.0f, 60.0f}), "LB_ResetAll");
    resetAll->onClick().add(on(&SageAcademy::onClickResetAllSkill));
    screen->btnResetAllSkill = resetAll;
    engine::Button* resetLast = ui_build::termButton(
        box, "BtnResetLast", at({0.0f, 0.0f}, {530.0f, 45.0f}, {190.0f, 60.0f}),
        "LB_ResetLastColumn");
    resetLast->onClick().add(on(&SageAcademy::onClickResetLastColumnSkill));
    screen->btnResetLastColumnSkill = resetLast;
    screen->textPoint =
        ui_build::label(box, "Points", at({0.0f, 0.0f}, {800.0f, 45.0f}, {320.0f, 40.0f}), 22);

    // Anchored to all four corners, so the size is relative to the panel: 40 narrower and 260
    // shorter. That leaves room for the header above and the row of buttons below.
    engine::Image* tree = ui_build::panel(
        box, "Tree", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -10.0f}, {-40.0f, -260.0f}}, kTree);
    treeAnchors(tree->transform(), *screen);
    // Built after everything else so that, once opened, the node panel lies over the tree and the
    // buttons and receives taps first.
    buildBoard(box, *screen, on);
    return root;
}

// Builds the node template: one button fills the node and carries all visible parts as its
// children. The creation order of these parts decides what covers what.
engine::GameObject* SageSkill_Prefab::build(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("SageSkill_Prefab", kNodeSize);
    auto* node = root->addComponent<SageSkill_Prefab>();
    engine::Button* button = ui_build::imageButton(root->transform(), "Button", {});
    // Fully transparent, so the button shows nothing itself but still has an image to receive
    // taps.
    button->gameObject()->getComponent<engine::Image>()->setColor({0.0f, 0.0f, 0.0f, 0.0f});
    node->button = button;
    const engine::ObjRef<SageSkill_Prefab> self = node;
    button->onClick().add([self] {
        if (SageSkill_Prefab* tapped = self.get()) tapped->OnClick();
    });
    engine::Transform* area = button->transform();
    // Only the icon goes under Content. UpdateUI tints everything below Content, so marks, lock
    // and labels must stay outside it to keep their own colours.
    engine::GameObject* content = ui_build::child(area, "Content");
    node->Content = content;
    node->Avatar = ui_build::panel(content->transform(), "Avatar", {}, kNode);
    // Makes a coloured panel that starts hidden and returns its reference. SageSkill_Prefab's
    // methods show it later.
    const auto mark = [&](const char* name, const ui_build::Placement& place, engine::Color color) {
        engine::GameObject* made = ui_build::panel(area, name, place, color)->gameObject();
        made->setActive(false);
        return engine::ObjRef<engine::GameObject>(made);
    };
    // Ten units larger than the node in each direction, so five stick out on every side as a
    // frame.
    node->I_Choose = mark("Choose", {{0.0f, 0.0f}, {1.0f, 1.0f}, {}, {10.0f, 10.0f}}, kChoose);
    // The frame was created after Content and would cover the icon. Moving it to index 0 puts it
    // behind, where only its border can be seen.
    if (engine::GameObject* frame = node->I_Choose.get()) frame->transform()->setSiblingIndex(0);
    // Active and Ult1 share the top left corner. UpdateUI shows one or the other, since a node has
    // a single type.
    node->I_Active = mark("Active", at({0.0f, 1.0f}, {10.0f, -10.0f}, {16.0f, 16.0f}), kMark);
    node->I_Ult1 = mark("Ult1", at({0.0f, 1.0f}, {10.0f, -10.0f}, {16.0f, 16.0f}), kMark);
    node->I_Ulti2 = mark("Ult2", at({1.0f, 1.0f}, {-10.0f, -10.0f}, {16.0f, 16.0f}), kMark);
    // Created after the icon and marks but before the two labels, so the cover darkens the former
    // while level and tier stay readable on top.
    node->I_LOCK = mark("Lock", {}, kLock);
    node->txtLvl =
        ui_build::label(area, "Level", at({0.5f, 0.0f}, {0.0f, 12.0f}, {90.0f, 24.0f}), 18);
    node->txtLvl_ID =
        ui_build::label(area, "Tier", at({1.0f, 0.0f}, {-14.0f, 34.0f}, {40.0f, 22.0f}), 16);
    return root;
}
