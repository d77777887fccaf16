// The mail screen's widget tree: a panel with the list view (the recycling list, the empty
// notice, the all-buttons) and the reading view (rich text, attachment box, collect and back
// buttons).

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/PopupBackdrop.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shell/UiRecyclingList.h"
#include "shell/rewardPrf.h"
#include "social/MailManager.h"
#include "social/MailPref_Script.h"

namespace {

using ui_build::at;
using ui_build::centred;

constexpr engine::Color kPanel{0.1f, 0.12f, 0.2f, 1.0f};
constexpr engine::Color kButton{0.55f, 0.36f, 0.16f, 1.0f};
constexpr const char* kReadingIcon = "Prefabs/ItemMailInsidePref";
// Leaves 10 pixels of the attachment box, which is 100 high.
constexpr float kReadingIconSide = 90.0f;

// Gives back only the button. The label is filled here through TermText from the key `term`, so
// callers pass a key and not the text to show.
engine::Button* termButton(engine::Transform* parent, const char* name, const char* term,
                           const ui_build::Placement& place) {
    const ui_build::LabelledButton made = ui_build::button(parent, name, place);
    made.button->getComponent<engine::Image>()->setColor(kButton);
    made.text->setFontSize(22);
    TermText::show(made.text, term);
    return made.button;
}

// The action holds a reference to the screen, not a raw pointer, and resolves it at each tap: once
// the screen is gone the tap does nothing. `method` has to be a member of MailManager that takes
// no arguments.
template <class Method>
void bind(engine::Button* button, const engine::ObjRef<MailManager>& screen, Method method) {
    button->onClick().add([screen, method] {
        if (MailManager* shown = screen.get()) (shown->*method)();
    });
}

/// An attachment icon of `side` pixels: picture, amount and a tap that runs the icon's click
/// action (the rows' icons turn it off).
engine::GameObject* buildIcon(float side) {
    // All parts scale with `side`, so one builder serves both icon sizes. For 90 the picture is 72
    // wide and the amount's strip 28.8 high, with font size 23 (23.4 cut to a whole number); for
    // 52 they are 41.6 and 16.64, with font size 13.
    engine::GameObject* root = ui_build::sizedRoot("ItemMail", {side, side});
    root->addComponent<engine::Image>()->setColor({0.0f, 0.0f, 0.0f, 0.4f});
    auto* icon = root->addComponent<rewardPrf>();
    icon->Icon = ui_build::panel(root->transform(), "Icon", centred({side * 0.8f, side * 0.8f}),
                                 {0.85f, 0.75f, 0.45f, 1.0f});
    icon->Value = ui_build::label(root->transform(), "Value",
                                  at({0.5f, 0.0f}, {0, side * 0.16f}, {side, side * 0.32f}),
                                  static_cast<int>(side * 0.26f));
    engine::GameObject* line =
        ui_build::widget<engine::Image>(root->transform(), "LineFx", centred({}))->gameObject();
    // Inactive from the start, so a new icon shows no line until something activates it.
    line->setActive(false);
    icon->LineFx = line;
    const engine::ObjRef<rewardPrf> self = icon;
    // The button sits on the root, beside rewardPrf, because MailPref_Script::UpdateUI looks for
    // both on the icon's root object when it turns the tap off.
    root->addComponent<engine::Button>()->onClick().add([self] {
        if (rewardPrf* tapped = self.get()) tapped->onBtnClick();
    });
    return root;
}

// Builds the list half of the screen and stores each widget the screen works with later in its
// public fields. The row template is looked up by name here, so registerTemplates has to run
// before.
void buildListView(MailManager& screen, engine::Transform* box) {
    const engine::ObjRef<MailManager> self = &screen;
    engine::GameObject* list = ui_build::child(box, "MailList");
    screen.MailList = list;
    // The anchors span the whole parent, so the last two pairs are an offset and a size
    // difference: 40 narrower and 190 lower than the parent, moved up by 15. That leaves 190 / 2 -
    // 15 = 80 free above for the title and the close button, and 190 / 2 + 15 = 110 below for the
    // two buttons.
    engine::RecyclingList* rows =
        ui_build::recyclingList(list->transform(), "MailScroll",
                                {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 15.0f}, {-40.0f, -190.0f}});
    // The scroll view is a component on the recycling list's own object; its content object is the
    // container kept for the rows.
    engine::ScrollRect* scroll = rows->gameObject()->getComponent<engine::ScrollRect>();
    screen.listScroll = scroll;
    screen.MailListContainer = ui_build::contentOf(*scroll);
    screen.MailPref = engine::Templates::find(MailPref_Script::kTemplate);
    screen.setRows(*rows);
    engine::Text* empty = ui_build::label(list->transform(), "NoticeEmpty", centred({600, 60}), 28);
    TermText::show(empty, "LB_NoMail");
    screen.NoticeEmpty = empty->gameObject();
    // The two bottom buttons are 260 wide at -160 and 160, so one ends at -30 and the other starts
    // at 30: a gap of 60.
    engine::Button* collectAll = termButton(list->transform(), "BtnCollectAll", "LB_CollectAll",
                                            at({0.5f, 0.0f}, {-160, 45}, {260, 60}));
    bind(collectAll, self, &MailManager::onCollectAllClick);
    screen.btnCollectAll = collectAll;
    // A child of the button, so it moves and hides together with it.
    ui_build::badge(collectAll->transform(), "Noti", at({1.0f, 1.0f}, {-8, -8}, {22, 22}),
                    {0.9f, 0.15f, 0.15f, 1.0f}, "mail#btn_collect_all");
    engine::Button* deleteAll = termButton(list->transform(), "BtnDeleteAll", "LB_DeleteAll",
                                           at({0.5f, 0.0f}, {160, 45}, {260, 60}));
    bind(deleteAll, self, &MailManager::onDeleteAllClick);
    screen.btnDeleteAll = deleteAll;
}

// Builds the reading half over the same area as the list. Its fields are filled here once; the
// text and the attachments of a mail come later, when one is opened.
void buildReadingView(MailManager& screen, engine::Transform* box) {
    const engine::ObjRef<MailManager> self = &screen;
    engine::GameObject* reading = ui_build::child(box, "MailBoxContent");
    screen.MailBoxContent = reading;
    engine::GameObject* area =
        ui_build::child(reading->transform(), "ScrollContentText",
                        at({0.5f, 1.0f}, {0, -70}, {900, MailManager::kTextHeightWithItems}));
    auto* areaRect = static_cast<engine::RectTransform*>(area->transform());
    areaRect->setPivot({0.5f, 1.0f});
    screen.scrollContentText = areaRect;
    engine::Text* text = ui_build::label(area->transform(), "TextContent", {}, 24);
    text->setAlignment(engine::TextAnchor::UpperLeft);
    screen.textContent = text;
    // Kept as a whole object, so that background and icons can be shown or hidden in one step.
    engine::GameObject* items =
        ui_build::panel(reading->transform(), "BoxItem", at({0.5f, 0.0f}, {0, 125}, {900, 100}),
                        {0.0f, 0.0f, 0.0f, 0.35f})
            ->gameObject();
    screen.BoxItem = items;
    engine::GameObject* icons = ui_build::child(items->transform(), "MailBoxItemContainer");
    // The icons keep their own width and are packed with a gap of 10 instead of being spread over
    // the box. Nine of them take 9 * 90 + 8 * 10 = 890 of its 900 pixels.
    auto* line = icons->addComponent<engine::HorizontalLayoutGroup>();
    line->setSpacing(10.0f);
    line->setChildControlWidth(false);
    line->setChildForceExpandWidth(false);
    screen.MailBoxItemContainer = icons;
    screen.ItemMailInsidePref = engine::Templates::find(kReadingIcon);
    screen.BtnCollect = termButton(reading->transform(), "BtnCollect", "LB_Collect",
                                   at({0.5f, 0.0f}, {160, 40}, {260, 56}));
    bind(termButton(reading->transform(), "BtnBack", "LB_Back",
                    at({0.5f, 0.0f}, {-160, 40}, {260, 56})),
         self, &MailManager::showList);
    // Starts hidden, so the list is the view seen first.
    reading->setActive(false);
}

}  // namespace

// Has to run before create, which looks up the row and the reading icon by these names;
// MailPref_Script::build looks up the third. The two icon templates share one builder and differ
// only in their side, 90 and 52.
void MailManager::registerTemplates() {
    engine::Templates::add(MailPref_Script::kTemplate, &MailPref_Script::build);
    engine::Templates::add(kReadingIcon,
                           [](const engine::Template&) { return buildIcon(kReadingIconSide); });
    engine::Templates::add(MailPref_Script::kIconTemplate, [](const engine::Template&) {
        return buildIcon(MailPref_Script::kIconSide);
    });
}

MailManager* MailManager::create(engine::Transform* parent) {
    engine::GameObject* root =
        ui_build::panel(parent, "DialogMail", centred({1000, 660}), kPanel)->gameObject();
    // Switched off before MailManager is added: the screen asks for its list whenever it is shown,
    // and that must not happen while its fields are still empty.
    root->setActive(false);
    PopupBackdrop::addTo(*root);
    // Needed before the two views are built, since their builders write into its fields and bind
    // its methods to the buttons.
    auto* screen = root->addComponent<MailManager>();
    const engine::ObjRef<MailManager> self = screen;
    TermText::show(
        ui_build::label(root->transform(), "Title", at({0.5f, 1.0f}, {0, -35}, {600, 50}), 30),
        "LB_Mail");
    const auto close =
        ui_build::button(root->transform(), "BtnClose", at({1.0f, 1.0f}, {-36, -36}, {56, 56}));
    close.text->setText("X");
    bind(close.button, self, &MailManager::Close);
    buildListView(*screen, root->transform());
    buildReadingView(*screen, root->transform());
    return screen;
}
