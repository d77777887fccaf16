// The garden's widget trees: the screen "Scenes/MirageGarden" and its slot cell.
#include <string>

#include "modes/blessing/BoxSelectHero.h"
#include "modes/blessing/ItemAddHero.h"
#include "modes/blessing/MirageBoxes.h"
#include "modes/blessing/MirageUI.h"
#include "platform/core/Templates.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "shell/C_HeroLH.h"
#include "shell/UiBuild.h"

namespace {

using namespace ui_build;

// Used both to register the cell template and to look it up in buildSlotGrid(), so the two cannot
// drift apart.
constexpr const char* kCellTemplate = "Prefabs/MirageGarden/ItemAddHero";
constexpr engine::Color kBoxColour{0.12f, 0.16f, 0.2f, 1.0f};

// The cast is unchecked: the object must have been made with a RectTransform, as the UI children
// passed in here are.
engine::RectTransform* rectOf(engine::GameObject& object) {
    return static_cast<engine::RectTransform*>(object.transform());
}

/// A centred dialog, hidden, over a dimmer.
engine::GameObject* dialog(engine::Transform* parent, const char* name, engine::Vec2 size) {
    engine::GameObject* root = child(parent, name);
    // Hidden before anything is added, so a dialog stays out of sight while its builder fills it,
    // until showBox() or ShowBoxInfo() activates it.
    root->setActive(false);
    panel(root->transform(), "Dimmer", {}, {0, 0, 0, 0.6f});
    // Has to stay the second child, after the dimmer: panelOf() finds it by index 1.
    panel(root->transform(), "Panel", centred(size), kBoxColour);
    return root;
}

// Valid only for a root made by dialog(), whose children are the dimmer at 0 and the panel at 1. A
// child inserted before the panel would send all the labels and buttons to the wrong parent.
engine::Transform* panelOf(engine::GameObject& box) {
    return box.transform()->children()[1];
}

template <class Box, class Action>
void onTap(engine::Transform* parent, const char* name, const char* caption, const Placement& at,
           Box* box, Action action) {
    const LabelledButton made = button(parent, name, at);
    made.text->setText(caption);
    // The click handler keeps an ObjRef instead of the raw pointer and looks the box up at each
    // tap, so a tap after the box is destroyed does nothing.
    const engine::ObjRef<Box> self = box;
    made.button->onClick().add([self, action] {
        if (Box* shown = self.get()) (shown->*action)();
    });
}

// Gives null when the tile cannot be instantiated. The boxes accept that: their SetDataBox methods
// test the tile before using it and still write the level texts.
C_HeroLH* heroTile(engine::Transform* parent, engine::Vec2 offset) {
    engine::GameObject* tile =
        engine::Instantiate(QuickFunction::getAssetPref("Prefabs/C_HeroLH"), parent);
    if (!tile) return nullptr;
    // Overrides the placement from the template, so the tile is 150 by 150 around the given offset
    // from the panel's centre.
    place(*tile, parent, centred({150, 150}, offset));
    return tile->getComponent<C_HeroLH>();
}

// Shared by the dialogs with two buttons, apart from the taller picker. In a panel 420 high the
// lower edge is at -210, and a button 64 high centred on -150 spans -182 to -118, so it stays
// inside. Sideways the buttons cover -230 to -30 and 30 to 230, leaving a gap of 60.
const Placement kConfirmAt = centred({200, 64}, {-130, -150});
const Placement kCancelAt = centred({200, 64}, {130, -150});

void buildConfirmUnlock(engine::Transform* parent, MirageUI& screen) {
    engine::GameObject* root = dialog(parent, "BoxConfirmUnlock", {760, 420});
    auto* box = root->addComponent<BoxConfirmUnlock>();
    engine::Transform* body = panelOf(*root);
    box->txtNotice = label(body, "txtNotice", centred({700, 160}, {0, 60}), 26);
    box->textMirageEssence.text =
        label(body, "textMirageEssence", centred({300, 40}, {-160, -50}), 24);
    // The diamond balance sits in an object of its own so that SetTextNotice() can hide it when
    // the question offers no diamond price. The olive balance above is attached to the panel and
    // stays visible.
    engine::GameObject* diamonds = child(body, "boxDiamond", centred({300, 40}, {160, -50}));
    box->boxDiamond = diamonds;
    box->txtDiamond.text = label(diamonds->transform(), "txtDiamond", {}, 24);
    onTap(body, "BtnConfirm", "OK", kConfirmAt, box, &BoxConfirmUnlock::OntouchConfirm);
    onTap(body, "BtnCancel", "X", kCancelAt, box, &BoxConfirmUnlock::OntouchCancel);
    // The screen opens the box through this reference; left unset, showBox() would return null and
    // a tap on the next slot would open nothing.
    screen.boxConfirmUnlock = box;
}

void buildRemoveCooldown(engine::Transform* parent, MirageUI& screen) {
    engine::GameObject* root = dialog(parent, "BoxRemoveCooldown", {760, 420});
    auto* box = root->addComponent<BoxRemoveCooldown>();
    engine::Transform* body = panelOf(*root);
    box->txtNotice = label(body, "txtNotice", centred({700, 160}, {0, 60}), 26);
    // Centred, unlike in the unlock dialog, because diamonds are the only balance this box shows.
    box->txtDiamond.text = label(body, "txtDiamond", centred({300, 40}, {0, -50}), 24);
    onTap(body, "BtnConfirm", "OK", kConfirmAt, box, &BoxRemoveCooldown::OntouchConfirm);
    onTap(body, "BtnCancel", "X", kCancelAt, box, &BoxRemoveCooldown::OntouchCancel);
    screen.boxRemoveCooldown = box;
}

void buildResult(engine::Transform* parent, MirageUI& screen) {
    engine::GameObject* root = dialog(parent, "BoxResultBlessing", {600, 460});
    auto* box = root->addComponent<BoxResultBlessing>();
    engine::Transform* body = panelOf(*root);
    // One tile is enough here, since only the level differs: the own level stands on the left
    // below it and the blessed level on the right.
    box->HeroLHPref = heroTile(body, {0, 80});
    box->textOldLevel = label(body, "textOldLevel", centred({200, 40}, {-120, -60}), 28);
    box->textNewLevel = label(body, "textNewLevel", centred({200, 40}, {120, -60}), 28);
    onTap(body, "BtnClose", "OK", centred({200, 64}, {0, -170}), box,
          &BoxResultBlessing::OnCloseBox);
    screen.boxBlessResult = box;
}

void buildReverse(engine::Transform* parent, MirageUI& screen) {
    engine::GameObject* root = dialog(parent, "BoxReverseHero", {760, 460});
    auto* box = root->addComponent<BoxReverseHero>();
    engine::Transform* body = panelOf(*root);
    // Each tile shares its horizontal offset with the level text below it, -180 for the blessed
    // state and 180 for the state after removal; move them in pairs.
    box->HeroLHPrefOld = heroTile(body, {-180, 60});
    box->HeroLHPrefNew = heroTile(body, {180, 60});
    box->txtLevelOld = label(body, "txtLevelOld", centred({200, 40}, {-180, -60}), 28);
    box->txtLevelNew = label(body, "txtLevelNew", centred({200, 40}, {180, -60}), 28);
    onTap(body, "BtnConfirm", "OK", kConfirmAt, box, &BoxReverseHero::OnTouchConfirm);
    onTap(body, "BtnCancel", "X", kCancelAt, box, &BoxReverseHero::OnTouchCancel);
    screen.boxReverseHero = box;
}

void buildPicker(engine::Transform* parent, MirageUI& screen) {
    engine::GameObject* root = dialog(parent, "BoxSelectHero", {1100, 640});
    auto* box = root->addComponent<BoxSelectHero>();
    engine::Transform* body = panelOf(*root);
    // Here HeroLHPref holds the template itself, not a live tile as in the result box, so the
    // picker can make as many tiles as it has heroes.
    box->HeroLHPref = QuickFunction::getAssetPref("Prefabs/C_HeroLH");
    engine::GameObject* content = child(body, "contentBoxHero", centred({1040, 460}, {0, 40}));
    auto* grid = content->addComponent<engine::GridLayoutGroup>();
    // Seven tiles of 130 with gaps of 10 take 970 of the 1040 units of width; an eighth would need
    // 1110.
    grid->setCellSize({130, 130});
    grid->setSpacing({10, 10});
    box->contentBoxHero = content->transform();
    engine::Text* none = label(body, "boxNoResult", centred({600, 60}, {0, 40}), 28);
    none->setText("-");
    box->boxNoResult = none->gameObject();
    onTap(body, "BtnConfirm", "OK", centred({200, 64}, {-130, -260}), box,
          &BoxSelectHero::OnTouchConfirm);
    onTap(body, "BtnCancel", "X", centred({200, 64}, {130, -260}), box,
          &BoxSelectHero::OnTouchCancel);
    screen.boxSelectHero = box;
}

// Builds the usual scroll nesting: the view carries the ScrollRect, the masked viewport cuts off
// what lies outside it, and the content inside holds the cells. The cells are not made here but in
// MirageUI::makeCells().
void buildSlotGrid(engine::Transform* parent, MirageUI& screen) {
    engine::GameObject* view = child(parent, "scroll", {{0.05f, 0.05f}, {0.95f, 0.55f}, {}, {}});
    view->addComponent<engine::Image>()->setColor({0, 0, 0, 0.3f});
    auto* scroll = view->addComponent<engine::ScrollRect>();
    engine::GameObject* viewport = child(view->transform(), "Viewport");
    viewport->addComponent<engine::Mask>();
    engine::GameObject* content =
        child(viewport->transform(), "contentListBlessing", {{0, 1}, {1, 1}, {}, {}});
    // The content is anchored to the viewport's top edge with its pivot at the top, so it grows
    // downwards as rows are added and the first row stays in place.
    rectOf(*content)->setPivot({0.5f, 1.0f});
    auto* grid = content->addComponent<engine::GridLayoutGroup>();
    grid->setCellSize({150, 150});
    grid->setSpacing({16, 16});
    // Makes the content as high as the grid's rows need. Without it the height would not follow
    // the number of cells, and the scroll range would be wrong.
    content->addComponent<engine::ContentSizeFitter>()->setVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->setViewport(rectOf(*viewport));
    scroll->setContent(rectOf(*content));
    scroll->setHorizontal(false);
    screen.scroll = scroll;
    screen.contentListBlessing = content->transform();
    // The lookup needs the cell template to be registered already; when it gives null, makeCells()
    // fills its list with empty references.
    screen.itemAddHeroPrefab = QuickFunction::getAssetPref(kCellTemplate);
}

}  // namespace

engine::GameObject* MirageUI::build() {
    engine::GameObject* root = fullScreenRoot("MirageGarden");
    // Inactive during the build because Awake() makes the cells from contentListBlessing and
    // itemAddHeroPrefab, which are set only further down in buildSlotGrid().
    root->setActive(false);
    panel(root->transform(), "Background", {}, {0.1f, 0.22f, 0.14f, 1.0f});
    auto* screen = root->addComponent<MirageUI>();
    const engine::ObjRef<MirageUI> self = screen;

    engine::GameObject* stands =
        child(root->transform(), "Stands", {{0.05f, 0.6f}, {0.95f, 0.9f}, {}, {}});
    for (std::size_t i = 0; i < size; ++i) {
        // Stands are spaced a fifth of the strip apart: stand 0 is centred at 0.1 of the width,
        // stand 1 at 0.3 and stand 2 at 0.5.
        const float x = 0.1f + 0.2f * static_cast<float>(i);
        engine::GameObject* stand =
            child(stands->transform(), ("posBL" + std::to_string(i)).c_str(),
                  at({x, 0.3f}, {}, {160, 40}));
        stand->addComponent<engine::Image>()->setColor({0.4f, 0.3f, 0.2f, 1.0f});
        screen->posBL[i] = stand->transform();
    }
    // The two balances are anchored to the top right corner with offsets 260 apart; at a width of
    // 240 each, that leaves 20 between them.
    screen->txtDiamond =
        label(root->transform(), "txtDiamond", at({1, 1}, {-140, -40}, {240, 50}), 26);
    screen->txtMirageEssence =
        label(root->transform(), "txtMirageEssence", at({1, 1}, {-400, -40}, {240, 50}), 26);
    // Height 0.58 lies in the strip between the slot grid, which ends at 0.55, and the stands,
    // which begin at 0.6.
    screen->txtCountSlot =
        label(root->transform(), "txtCountSlot", at({0.5f, 0.58f}, {}, {200, 44}), 28);
    const LabelledButton back =
        button(root->transform(), "BtnBack", at({0, 1}, {80, -40}, {120, 60}));
    back.text->setText("<");
    back.button->onClick().add([self] {
        if (MirageUI* shown = self.get()) shown->OnBack();
    });
    const LabelledButton info =
        button(root->transform(), "BtnInfo", at({0, 1}, {220, -40}, {60, 60}));
    info.text->setText("?");
    info.button->onClick().add([self] {
        if (MirageUI* shown = self.get()) shown->ShowBoxInfo();
    });
    // The info panel has no behaviour class of its own, so its close button hides it directly
    // through a reference.
    engine::GameObject* infoPanel = dialog(root->transform(), "nodeInfo", {800, 500});
    const LabelledButton closeInfo =
        button(panelOf(*infoPanel), "BtnClose", centred({200, 64}, {0, -180}));
    closeInfo.text->setText("OK");
    const engine::ObjRef<engine::GameObject> infoRef = infoPanel;
    closeInfo.button->onClick().add([infoRef] { setShown(infoRef, false); });
    screen->nodeInfo = infoPanel;

    buildSlotGrid(root->transform(), *screen);
    buildPicker(root->transform(), *screen);
    buildConfirmUnlock(root->transform(), *screen);
    buildRemoveCooldown(root->transform(), *screen);
    buildResult(root->transform(), *screen);
    buildReverse(root->transform(), *screen);
    return root;
}

// Registers builder functions, not finished objects. It has to run before the screen is first
// looked up, and the cell template must be known by the time build() reaches the slot grid.
void MirageUI::registerTemplates() {
    engine::Templates::add(kCellTemplate,
                           [](const engine::Template&) { return ItemAddHero::build(); });
    // UiManager finds screens among the "Other/" templates.
    engine::Templates::add(std::string("Other/") + kTemplate,
                           [](const engine::Template&) { return build(); });
}
