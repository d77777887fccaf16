// The monument's widget trees: the screen "Scenes/Milestone" with its stage dialog, the area
// panel, the stage row and the challenge row.
#include <string>

#include "connection/AvaPrf.h"
#include "data/QuickFunction.h"
#include "modes/milestones/BoxMilestone.h"
#include "modes/milestones/DialogMilestoneInfo.h"
#include "modes/milestones/ItemChallenger.h"
#include "modes/milestones/ItemCollectChallenger.h"
#include "modes/milestones/MilestoneUI.h"
#include "platform/core/Templates.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollSnap.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

using namespace ui_build;

constexpr const char* kAvatarTemplate = "Prefabs/Profile/AvaPrf";
constexpr engine::Color kBadgeColour{0.95f, 0.15f, 0.15f, 1.0f};

/// A labelled button that runs `run` on the component while it lives.
template <class Owner, class Run>
engine::Button* tapButton(engine::Transform* parent, const char* name, const char* caption,
                          const Placement& where, Owner* owner, Run run) {
    const LabelledButton made = button(parent, name, where);
    made.text->setText(caption);
    // The click handler keeps an ObjRef instead of the raw pointer, because the button's callback
    // may outlive the component. Once the owner is gone the reference gives null and the tap does
    // nothing.
    const engine::ObjRef<Owner> self = owner;
    made.button->onClick().add([self, run] {
        if (Owner* alive = self.get()) (alive->*run)();
    });
    return made.button;
}

// Returns the object it was given, so a builder can create a part, switch it off and store it in
// one expression.
engine::GameObject* hidden(engine::GameObject* object) {
    object->setActive(false);
    return object;
}

// Gives null when the avatar template cannot be made, so the row's avatar field may be empty and
// has to be tested before use.
AvaPrf* avatar(engine::Transform* parent, const Placement& where) {
    engine::GameObject* made =
        engine::Instantiate(QuickFunction::getAssetPref(kAvatarTemplate), parent);
    if (!made) return nullptr;
    // The widget keeps its built size: scaled, its frame fills the row's square and no more.
    constexpr engine::Vec2 kBuilt{AvaPrf::kBuiltSide, AvaPrf::kBuiltSide};
    place(*made, parent, {where.anchorMin, where.anchorMax, where.position, kBuilt});
    // Only the width of the requested place counts, so callers pass squares (70 by 70 and 90 by 90
    // here). A place half as wide as kBuiltSide gives a scale of 0.5 on both axes.
    const float scale = where.size.x / AvaPrf::kBuiltSide;
    made->transform()->setLocalScale({scale, scale, 1.0f});
    return made->getComponent<AvaPrf>();
}

// Builds the stage dialog under the screen and stores its parts in the component's fields. The
// dialog is reachable only through the screen's DialogMilestoneInfo field, and it is left switched
// off until ShowDialogMilestonInfo activates it.
void buildDialog(MilestoneUI& screen, engine::Transform* top) {
    engine::GameObject* root = child(top, "DialogMilestoneInfo");
    panel(root->transform(), "Shade", {}, {0, 0, 0, 0.6f});
    auto* dialog = root->addComponent<DialogMilestoneInfo>();
    screen.DialogMilestoneInfo = dialog;
    engine::Transform* box =
        panel(root->transform(), "Box", centred({1120, 640}), {0.16f, 0.14f, 0.22f, 1.0f})
            ->transform();
    dialog->txtDialog = label(box, "txtDialog", at({0.5f, 1}, {0, -40}, {900, 60}), 30);
    const engine::ObjRef<engine::GameObject> self = root;
    const LabelledButton close = button(box, "BtnClose", at({1, 1}, {-50, -40}, {70, 60}));
    close.text->setText("X");
    close.button->onClick().add([self] {
        if (engine::GameObject* shown = self.get()) shown->setActive(false);
    });
    using Run = void (DialogMilestoneInfo::*)();
    // The order is the meaning: tab k of every strip runs entry k, so tab 0 opens the chapter view
    // and tab 3 the tank view. Moving an entry changes all three strips.
    static constexpr Run kTabs[] = {
        &DialogMilestoneInfo::OnTouchChapter, &DialogMilestoneInfo::OnTouchDamage,
        &DialogMilestoneInfo::OnTouchHeal, &DialogMilestoneInfo::OnTouchTank};
    // The spans and the reference point into the dialog's own fields. Writing through a set
    // therefore fills the dialog itself, even though the sets are const.
    struct TabSet {
        const char* name;
        std::span<engine::ObjRef<engine::Button>> buttons;
        std::span<engine::ObjRef<C_Node>> badges;
        engine::ObjRef<engine::GameObject>& box;
    };
    const TabSet sets[] = {
        {"boxTabDefault", dialog->ArrayButton, dialog->ArrNotiBtn, dialog->boxTabDefault},
        {"boxTabHero", dialog->ArrayButtonHero, dialog->ArrNotiBtnHero, dialog->boxTabHero},
        {"boxTabAlliance", dialog->ArrayButtonAlliance, dialog->ArrNotiBtnAlliance,
         dialog->boxTabAlliance}};
    for (const TabSet& set : sets) {
        engine::GameObject* tabs = child(box, set.name, at({0.5f, 1}, {0, -100}, {1080, 60}));
        set.box = tabs;
        // The dialog's arrays set the number of tabs. No button array may be longer than kTabs,
        // which has four entries, or than its badge array, since both are indexed with the same k.
        for (std::size_t k = 0; k < set.buttons.size(); ++k) {
            const std::string name = "Tab" + std::to_string(k);
            // The step of 260 is a tab's width of 240 plus a gap of 20. Four tabs stand at -390,
            // -130, 130 and 390, which is centred on the strip.
            const float x = -390.0f + 260.0f * static_cast<float>(k);
            engine::Button* tab =
                tapButton(tabs->transform(), name.c_str(), ("Stage " + std::to_string(k)).c_str(),
                          at({0.5f, 0.5f}, {x, 0}, {240, 56}), dialog, kTabs[k]);
            set.buttons[k] = tab;
            set.badges[k] =
                badge(tab->transform(), "Noti", at({1, 1}, {-10, -10}, {22, 22}), kBadgeColour);
        }
    }
    // The list spans 0.94 of the box's 1120 units, about 1053, so a challenge row of 1040 fits.
    // Its top at 0.78 of 640 lies about 141 units below the box's upper edge, clear of the tabs,
    // which end at 130.
    engine::ScrollRect* list =
        scrollList(box, "Scroll", {{0.03f, 0.04f}, {0.97f, 0.78f}, {}, {}}, 8.0f);
    dialog->scroll = list;
    dialog->NodeContent = contentOf(*list);
    root->setActive(false);
}

}  // namespace

// Builds the whole screen and wires it to its component. The root is switched off before the
// component is added and is returned that way, because enabling the screen sends a request and the
// fields it works with are only filled further down.
engine::GameObject* MilestoneUI::build() {
    engine::GameObject* root = fullScreenRoot("Milestone");
    root->setActive(false);
    auto* screen = root->addComponent<MilestoneUI>();
    engine::Transform* top = root->transform();
    panel(top, "Background", {}, {0.12f, 0.13f, 0.2f, 1.0f});
    tapButton(top, "BtnBack", "<", at({0, 1}, {80, -50}, {120, 70}), screen,
              &MilestoneUI::OnTouchBack);
    TermText::show(label(top, "Title", at({0.5f, 1}, {0, -50}, {600, 70}), 36), "LB_Milestone");
    tapButton(top, "BtnInfo", "?", at({1, 1}, {-80, -50}, {90, 70}), screen,
              &MilestoneUI::ShowBoxInfo);

    engine::GameObject* view = child(top, "Carousel", {{0.02f, 0.05f}, {0.74f, 0.88f}, {}, {}});
    view->addComponent<engine::Image>()->setColor({0, 0, 0, 0.25f});
    auto* scrollRect = view->addComponent<engine::ScrollRect>();
    // The carousel moves sideways only; the stage rows inside a panel have a scroll list of their
    // own.
    scrollRect->setVertical(false);
    engine::GameObject* content = child(view->transform(), "NodeContentA");
    scrollRect->setContent(static_cast<engine::RectTransform*>(content->transform()));
    auto* carousel = view->addComponent<engine::ScrollSnap>();
    carousel->setSpacing(30);
    screen->scroll = carousel;
    screen->NodeContentA = content;
    const engine::ObjRef<MilestoneUI> self = screen;
    // Each panel change reaches the screen through this callback, which is how the arrow badges
    // follow the carousel.
    carousel->onPanelSelected().add([self](int panelIndex) {
        if (MilestoneUI* shown = self.get()) shown->OnSelected(panelIndex);
    });
    const engine::ObjRef<engine::ScrollSnap> snap = carousel;
    // The height 0.47 is about the middle of the carousel, which spans 0.05 to 0.88. The arrows
    // call the carousel directly, without going through the screen component.
    const LabelledButton prev = button(top, "BtnPrev", at({0.02f, 0.47f}, {40, 0}, {70, 120}));
    prev.text->setText("<");
    prev.button->onClick().add([snap] {
        if (engine::ScrollSnap* shown = snap.get()) shown->previousPanel();
    });
    // The badge carries the name that CheckNotiChange passes to RecNoti. With another name here
    // the arrow would no longer follow the panels on its side; the next arrow works the same way
    // with kNextBadge.
    badge(prev.button->transform(), "Noti", at({1, 1}, {-8, -8}, {22, 22}), kBadgeColour,
          kPrevBadge);
    const LabelledButton next = button(top, "BtnNext", at({0.74f, 0.47f}, {-40, 0}, {70, 120}));
    next.text->setText(">");
    next.button->onClick().add([snap] {
        if (engine::ScrollSnap* shown = snap.get()) shown->nextPanel();
    });
    badge(next.button->transform(), "Noti", at({1, 1}, {-8, -8}, {22, 22}), kBadgeColour,
          kNextBadge);
    // Holder of the tower area's box, which SetData fills. It begins at 0.76 of the width, just
    // right of the carousel's end at 0.74, so the two do not overlap.
    screen->NodeContentB = child(top, "NodeContentB", {{0.76f, 0.05f}, {0.98f, 0.88f}, {}, {}});
    screen->zoneA = view;
    screen->zoneB = screen->NodeContentB.get();

    // The help text starts hidden. ShowBoxInfo switches it on and its own OK button switches it
    // off again.
    engine::GameObject* info = hidden(
        panel(top, "boxInfo", centred({800, 360}), {0.05f, 0.05f, 0.08f, 0.95f})->gameObject());
    TermText::show(label(info->transform(), "Text", {{0.05f, 0.2f}, {0.95f, 0.95f}, {}, {}}, 24),
                   "LB_Milestone_info");
    const engine::ObjRef<engine::GameObject> infoRef = info;
    const LabelledButton closeInfo =
        button(info->transform(), "BtnClose", at({0.5f, 0}, {0, 50}, {200, 60}));
    closeInfo.text->setText("OK");
    closeInfo.button->onClick().add([infoRef] {
        if (engine::GameObject* shown = infoRef.get()) shown->setActive(false);
    });
    screen->boxInfo = info;
    buildDialog(*screen, top);
    return root;
}

// Builds one area panel. The root's size of 420 by 560 serves the carousel; for the tower area
// SetData stretches the same template over its holder.
engine::GameObject* BoxMilestone::build() {
    engine::GameObject* root = sizedRoot("BoxMilestone", {420, 560});
    auto* box = root->addComponent<BoxMilestone>();
    // The trailing underscore keeps this variable from hiding the helper at(), which is called in
    // the same function.
    engine::Transform* at_ = root->transform();
    box->imgBgr = panel(at_, "imgBgr", {}, {0.22f, 0.2f, 0.3f, 1.0f});
    box->txtMilestone = label(at_, "txtMilestone", at({0.5f, 1}, {0, -30}, {400, 50}), 26);
    box->noti = badge(at_, "Noti", at({1, 1}, {-20, -20}, {26, 26}), kBadgeColour);
    // The list takes 0.92 of the panel's 420 units, about 386, which leaves room for a stage row
    // of 380.
    engine::ScrollRect* list =
        scrollList(at_, "nodeContent", {{0.04f, 0.03f}, {0.96f, 0.88f}, {}, {}}, 8.0f);
    engine::GameObject* rows = contentOf(*list);
    box->nodeContent = rows;
    return root;
}

engine::GameObject* ItemChallenger::build() {
    engine::GameObject* root = sizedRoot("ItemChallenger", {380, 110});
    auto* row = root->addComponent<ItemChallenger>();
    engine::Transform* at_ = root->transform();
    // The row's own image takes the touch, so a tap on any of its parts opens the dialog.
    root->addComponent<engine::Image>()->setColor({0.3f, 0.28f, 0.4f, 1.0f});
    auto* touch = root->addComponent<engine::Button>();
    const engine::ObjRef<ItemChallenger> self = row;
    touch->onClick().add([self] {
        if (ItemChallenger* shown = self.get()) shown->OnTouchItem();
    });
    row->imgType = picture(at_, "imgType", at({0, 0.5f}, {50, 0}, {80, 80}));
    // The info part starts at 0.28 of 380, about 106 units in, while the type icon ends at 90. The
    // avatar inside it covers 22 to 92 from the part's left edge.
    engine::GameObject* info = child(at_, "boxInfo", {{0.28f, 0}, {1, 1}, {}, {}});
    row->boxInfo = info;
    // The avatar clear of the type icon, the name beside the avatar over the rest of the row.
    row->avatarPrefab = avatar(info->transform(), at({0, 0.5f}, {57, 0}, {70, 70}));
    // The label is stretched over the part, made 98 narrower and moved right by half of that. Its
    // left edge is then at 98, just past the avatar, and its right edge stays on the part's.
    // Change both numbers together.
    row->txtName = label(info->transform(), "txtName", {{0, 0}, {1, 1}, {49, 0}, {-98, 0}}, 20);
    // Covers the same area as boxInfo and starts hidden, so a fresh row shows the player part
    // until the two are switched.
    engine::GameObject* nobody = hidden(child(at_, "boxNoUser", {{0.28f, 0}, {1, 1}, {}, {}}));
    TermText::show(label(nobody->transform(), "Text", {}, 22), "LB_Milestone_noUser");
    row->boxNoUser = nobody;
    row->noti = badge(at_, "Noti", at({1, 1}, {-14, -14}, {22, 22}), kBadgeColour);
    return root;
}

engine::GameObject* ItemCollectChallenger::build() {
    engine::GameObject* root = sizedRoot("ItemCollectChallenger", {1040, 120});
    auto* row = root->addComponent<ItemCollectChallenger>();
    engine::Transform* at_ = root->transform();
    // Two backgrounds of the same full size, of which only the active one is on at first.
    row->boxActive = panel(at_, "boxActive", {}, {0.28f, 0.3f, 0.42f, 1.0f})->gameObject();
    row->boxDisable = hidden(panel(at_, "boxDisable", {}, {0.2f, 0.2f, 0.22f, 1.0f})->gameObject());
    row->avatarPref = avatar(at_, at({0, 0.5f}, {60, 0}, {90, 90}));
    row->txtName = label(at_, "txtName", at({0, 0.5f}, {210, 30}, {200, 40}), 20);
    row->txtDesc = label(at_, "txtDesc", at({0, 0.5f}, {430, -10}, {360, 70}), 18);
    engine::GameObject* rewards =
        child(at_, "boxContentReward", at({1, 0.5f}, {-360, 0}, {220, 110}));
    rewards->addComponent<engine::HorizontalLayoutGroup>()->setSpacing(6.0f);
    row->boxContentReward = rewards;
    // The collect button, the incomplete button and the received text share one place at the right
    // edge. All three start hidden, and showing more than one at a time would put them on top of
    // each other.
    row->btnCollect =
        hidden(tapButton(at_, "btnCollect", "Collect", at({1, 0.5f}, {-130, 0}, {200, 64}), row,
                         &ItemCollectChallenger::OnTouchCollect)
                   ->gameObject());
    row->btnIncomplete =
        hidden(tapButton(at_, "btnIncomplete", "...", at({1, 0.5f}, {-130, 0}, {200, 64}), row,
                         &ItemCollectChallenger::OnTouchInComplete)
                   ->gameObject());
    engine::Text* collected = label(at_, "txtComplected", at({1, 0.5f}, {-130, 0}, {200, 64}), 22);
    TermText::show(collected, "LB_Received");
    row->txtComplected = hidden(collected->gameObject());
    // Sits 50 units above that shared place and is kept as a Text, so it is switched through its
    // game object.
    engine::Text* disabled = label(at_, "txtDisable", at({1, 0.5f}, {-130, 50}, {200, 40}), 18);
    TermText::show(disabled, "LB_Milestone_incomplete");
    row->txtDisable = disabled;
    disabled->gameObject()->setActive(false);
    row->noti = badge(at_, "Noti", at({1, 1}, {-14, -14}, {22, 22}), kBadgeColour);
    return root;
}

// Ties each template name to its builder. This has to run before the screen or one of its rows is
// instantiated by name.
void MilestoneUI::registerTemplates() {
    engine::Templates::add(BoxMilestone::kTemplate,
                           [](const engine::Template&) { return BoxMilestone::build(); });
    engine::Templates::add(ItemChallenger::kTemplate,
                           [](const engine::Template&) { return ItemChallenger::build(); });
    engine::Templates::add(ItemCollectChallenger::kTemplate,
                           [](const engine::Template&) { return ItemCollectChallenger::build(); });
    // UiManager finds screens among the "Other/" templates.
    engine::Templates::add(std::string("Other/") + kTemplate,
                           [](const engine::Template&) { return build(); });
}
