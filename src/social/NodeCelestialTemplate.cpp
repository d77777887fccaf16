// The celestial page's widget trees: the page with its card, currencies and beast grid, the
// contribution dialog with its row, and the unlock dialog; and the page's hooks.

#include "heroes/BeastPrf.h"
#include "platform/core/Templates.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/TermText.h"
#include "social/DialogContrubite.h"
#include "social/DialogUnlockCelestial.h"
#include "social/GuildUI.h"
#include "social/GuildViewBuild.h"
#include "social/NodeCelestial.h"
#include "social/NodeGuildInfo.h"

namespace {

using namespace ui_build;
using guild_view::bindTap;

// Builds one 640 by 90 row and points the ItemContribute fields at its widgets. registerFeature
// registers it as a template, so it takes everything it needs from constants and knows nothing of
// the dialog that will hold the row.
engine::GameObject* buildContributeRow(const engine::Template&) {
    engine::GameObject* root = sizedRoot("ItemContribute", {640, 90});
    root->addComponent<engine::Image>()->setColor(guild_view::kRowFace);
    auto* row = root->addComponent<ItemContribute>();
    row->txtNote = label(root->transform(), "txtNote", at({0, 0.5f}, {200, 16}, {380, 30}), 20);
    row->txtCount = label(root->transform(), "txtCount", at({0, 0.5f}, {200, -20}, {380, 28}), 18);
    engine::Button* contribute =
        button(root->transform(), "btnContribute", at({1, 0.5f}, {-90, 0}, {150, 56})).button;
    bindTap(contribute, row, &ItemContribute::OnSubmitContribute);
    row->btnContribute = contribute;
    // icMoney and icVideo get the same place and size at the button's left edge, so they overlap
    // if both are shown.
    row->icMoney = picture(contribute->transform(), "icMoney", at({0, 0.5f}, {22, 0}, {30, 30}));
    row->icVideo = picture(contribute->transform(), "icVideo", at({0, 0.5f}, {22, 0}, {30, 30}),
                           "Sprites/Icon/video");
    row->txtMoney =
        label(contribute->transform(), "txtMoney", at({0.5f, 0.5f}, {15, 0}, {100, 40}), 20);
    return root;
}

// Finds the page through the screen on each call instead of keeping a pointer. The result is null
// without a screen, without its canvas, or before buildPage has added the component, so callers
// must test it.
NodeCelestial* page() {
    GuildUI* screen = GuildUI::instance;
    engine::GameObject* canvas = screen ? screen->CanvasCelestial.get() : nullptr;
    return canvas ? canvas->getComponent<NodeCelestial>() : nullptr;
}

engine::Text* cardText(engine::Transform* parent, const char* name, float y) {
    engine::Text* text = guild_view::plainLabel(parent, name, at({0, 1}, {200, y}, {300, 30}), 20);
    return text;
}

// Builds the dialog hidden and stores it in the page, where OnTouchContributions finds it to show
// it.
void buildContributeDialog(NodeCelestial& node, engine::Transform* parent) {
    engine::GameObject* object =
        guild_view::hiddenDialog(parent, "DialogContrubite", centred({720, 500}));
    auto* dialog = object->addComponent<DialogContrubite>();
    TermText::show(label(object->transform(), "title", at({0.5f, 1}, {0, -30}, {500, 40}), 28),
                   "LB_Contribute");
    dialog->boxContent = contentOf(
        *scrollList(object->transform(), "List", {{0, 0}, {1, 1}, {0, -20}, {-30, -100}}));
    // registerFeature adds the row template under this same key, so it has to run before the page
    // is built.
    dialog->itemContributePrf = engine::Templates::find(DialogContrubite::kRow);
    // The close handler holds an object reference, not the local raw pointer, because it runs long
    // after this function has returned.
    const engine::ObjRef<engine::GameObject> self(object);
    termButton(object->transform(), "btnClose", at({1, 1}, {-60, -30}, {100, 46}), "Close")
        ->onClick()
        .add([self] { ui_build::setShown(self, false); });
    node.dialogContribute = object;
}

// Turns the screen's existing canvas object into the page. The component goes on the canvas
// itself, which is where page() looks for it.
void buildPage(engine::GameObject& canvas) {
    if (auto* face = canvas.getComponent<engine::Image>()) face->setColor(guild_view::kDialogFace);
    auto* node = canvas.addComponent<NodeCelestial>();
    engine::Transform* area = canvas.transform();
    TermText::show(label(area, "title", at({0.5f, 1}, {0, -40}, {500, 44}), 30), "LB_Celestial");
    node->logoGuild = picture(area, "logoGuild", at({0, 1}, {90, -120}, {100, 100}));
    node->id = cardText(area, "id", -90);
    node->name = cardText(area, "name", -125);
    node->level = cardText(area, "level", -160);
    node->exp = cardText(area, "exp", -195);
    node->members = cardText(area, "members", -230);
    node->actPoint = cardText(area, "actPoint", -265);
    node->txtSoul = cardText(area, "txtSoul", -300);
    node->soulBar =
        panel(area, "soulBar", at({0, 1}, {200, -330}, {300, 14}), {0.4f, 0.6f, 0.9f, 1.0f});
    engine::GameObject* book = child(area, "boxBookGuild", at({0, 1}, {200, -365}, {300, 30}));
    node->txtBook = guild_view::plainLabel(book->transform(), "txtBook", {}, 20);
    // Starts hidden; showBook shows it when the guild's haP is true.
    book->setActive(false);
    node->boxBookGuild = book;
    // Anchors from 0.45 to 1 give the grid the right 55 percent of the page's width, beside the
    // card.
    engine::GameObject* cells =
        child(area, "nodeContent", {{0.45f, 0}, {1, 1}, {-20, -40}, {-40, -140}});
    auto* grid = cells->addComponent<engine::GridLayoutGroup>();
    // With the spacing of 16 below, three columns need 3 * 200 + 2 * 16 = 632 of width.
    grid->setCellSize({200, 220});
    grid->setSpacing({16, 16});
    node->nodeContent = cells;
    node->itemCelstial = engine::Templates::find(BeastPrf::kTemplate);
    bindTap(termButton(area, "btnContribute", at({0, 0}, {160, 50}, {240, 56}), "LB_Contribute"),
            node, &NodeCelestial::OnTouchContributions);
    // Closing only hides the page. Opening it again enables it, and OnEnable then refills the
    // currencies and cells.
    const engine::ObjRef<engine::GameObject> self(&canvas);
    termButton(area, "btnClose", at({1, 1}, {-80, -40}, {120, 50}), "Close")->onClick().add([self] {
        ui_build::setShown(self, false);
    });
    // Built last, so the dialog comes after the page's other widgets among the siblings and shows
    // above them.
    buildContributeDialog(*node, area);
}

// Turns an existing object of the screen into the unlock dialog; the texts stay unfilled until
// SetDataDialog gets a beast.
void buildUnlock(engine::GameObject& object) {
    if (auto* face = object.getComponent<engine::Image>()) face->setColor(guild_view::kRowFace);
    auto* dialog = object.addComponent<DialogUnlockCelestial>();
    engine::Transform* area = object.transform();
    dialog->txtNoti = label(area, "txtNoti", at({0.5f, 1}, {0, -70}, {620, 60}), 24);
    dialog->txtCurSoul = label(area, "txtCurSoul", at({0.5f, 0.5f}, {-120, 0}, {200, 40}), 24);
    dialog->txtQuanlitySoul =
        label(area, "txtQuanlitySoul", at({0.5f, 0.5f}, {120, 0}, {200, 40}), 24);
    // The two buttons are 160 wide and centred at -100 and 100, so they span -180 to -20 and 20 to
    // 180, with a gap of 40 between them.
    bindTap(termButton(area, "btnConfirm", at({0.5f, 0}, {-100, 50}, {160, 56}), "Yes"), dialog,
            &DialogUnlockCelestial::Confirm);
    bindTap(termButton(area, "btnCancel", at({0.5f, 0}, {100, 50}, {160, 56}), "No"), dialog,
            &DialogUnlockCelestial::Cancel);
}

}  // namespace

// Installs static hooks that capture nothing and look up the screen or page when called. They can
// therefore be set before any screen exists, and they do nothing while there is none.
void NodeCelestial::registerFeature() {
    engine::Templates::add(DialogContrubite::kRow, &buildContributeRow);
    GuildUI::panels.unlockConfirm = [](const M_CelestialBeast& beast) {
        GuildUI* screen = GuildUI::instance;
        engine::GameObject* object = screen ? screen->dialogConfirmUnlock.get() : nullptr;
        if (auto* dialog = object ? object->getComponent<DialogUnlockCelestial>() : nullptr)
            dialog->SetDataDialog(beast);
    };
    GuildUI::panels.celestialUnlocked = [](const std::string& beastId) {
        if (NodeCelestial* node = page()) node->UnlockCelestialUI(beastId);
    };
    // The argument is ignored: whichever currency is reported, the page rewrites all the amounts
    // it shows.
    GuildUI::panels.guildMoney = [](const std::string&) {
        if (NodeCelestial* node = page()) node->UpdateMoneyGuild();
    };
    // A beast cell's unlock offer enters here and goes to the screen, and only while that screen
    // is active. The screen gets the beast by reference, so a null one is dropped first.
    BeastPrf::guildUnlock = [](const std::shared_ptr<M_CelestialBeast>& beast) {
        GuildUI* screen = GuildUI::instance;
        if (beast && screen && screen->isActiveAndEnabled())
            screen->ShowDialogConfirmUnlock(*beast);
    };
}

// The canvas, the unlock dialog and the info panel must already exist in the screen, because each
// missing one is skipped without an error. Without the info panel's left box the page gets no
// button to open it.
void NodeCelestial::buildInto(GuildUI& screen) {
    if (engine::GameObject* canvas = screen.CanvasCelestial.get()) buildPage(*canvas);
    if (engine::GameObject* unlock = screen.dialogConfirmUnlock.get()) {
        buildUnlock(*unlock);
        unlock->transform()->setAsLastSibling();  // above the page it is opened from
    }
    NodeGuildInfo* info = screen.nodeGuildInfo.get();
    engine::GameObject* left = info ? info->BoxLeftInfo.get() : nullptr;
    if (!left) return;
    const engine::ObjRef<engine::GameObject> canvas(screen.CanvasCelestial);
    termButton(left->transform(), "btnCelestial", at({0.5f, 0}, {0, 220}, {360, 50}),
               "LB_Celestial")
        ->onClick()
        .add([canvas] { ui_build::setShown(canvas, true); });
}
