// The channel picker's widget trees: the popup, a channel row and a group button.

#include "connection/AvaPrf.h"
#include "connection/HandleUserInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"
#include "social/chat/ChatChannelPicker.h"

namespace {

using namespace ui_build;

constexpr engine::Color kPopup{0.08f, 0.1f, 0.17f, 0.98f};
constexpr engine::Color kRowFace{0.2f, 0.24f, 0.36f, 1.0f};
constexpr engine::Color kGroupFace{0.45f, 0.3f, 0.15f, 1.0f};
constexpr engine::Color kHighlight{0.95f, 0.75f, 0.2f, 1.0f};
constexpr engine::Color kJoined{0.3f, 0.8f, 0.4f, 1.0f};

// Joins a button to its row's onClick. The closure holds an ObjRef and tests it at the tap, so a
// tap that finds the row gone does nothing.
template <class Row>
void onTap(engine::Button* button, Row* row) {
    const engine::ObjRef<Row> self(row);
    button->onClick().add([self] {
        if (Row* shown = self.get()) shown->onClick();
    });
}

// Builds one channel row with its parts wired to the ChannelPrf component, which showRows looks
// for on the root. Texts, colours and the shown marks are left to setData, so the same tree serves
// joined and other channels.
engine::GameObject* buildChannelRow(const engine::Template&) {
    engine::GameObject* root = sizedRoot("ChannelPrf", {520, 80});
    root->addComponent<engine::Image>()->setColor(kRowFace);
    auto* row = root->addComponent<ChannelPrf>();
    auto* pressed = root->addComponent<engine::Button>();
    row->button = pressed;
    onTap(pressed, row);
    engine::Text* name =
        label(root->transform(), "channelName", at({0, 0.5f}, {200, 0}, {260, 40}), 26);
    name->setAlignment(engine::TextAnchor::MiddleLeft);
    // Channel names come from the server, so rich text is off and any markup in a name appears as
    // plain characters.
    name->setSupportRichText(false);
    row->channelName = name;
    row->ChannelState =
        picture(root->transform(), "ChannelState", at({0, 0.5f}, {40, 0}, {36, 36}));
    // Kept as a game object rather than an image, because setData shows or hides the whole mark.
    row->state = panel(root->transform(), "state", at({1, 0.5f}, {-150, 0}, {20, 60}), kJoined)
                     ->gameObject();
    // The avatar is a template of its own. When it cannot be made the row is still returned, and
    // setData copes with the empty reference.
    if (engine::GameObject* face =
            engine::Instantiate("Prefabs/Profile/AvaPrf", root->transform())) {
        place(*face, root->transform(), at({1, 0.5f}, {-60, 0}, {70, 70}));
        row->avatar = face;
    }
    return root;
}

// Builds one group button. Its highlight is a separate bar that setData shows or hides, so the
// face colour stays the same for chosen and other groups.
engine::GameObject* buildGroupButton(const engine::Template&) {
    engine::GameObject* root = sizedRoot("GroupChannelPrf", {220, 64});
    root->addComponent<engine::Image>()->setColor(kGroupFace);
    auto* group = root->addComponent<GroupChannelButton>();
    onTap(root->addComponent<engine::Button>(), group);
    group->GroupName =
        label(root->transform(), "GroupName", {{0, 0}, {1, 1}, {0, 0}, {-10, 0}}, 22);
    group->imgActived =
        panel(root->transform(), "imgActived", at({0.5f, 0}, {0, 4}, {200, 6}), kHighlight)
            ->gameObject();
    return root;
}

}  // namespace

// Builds the popup and wires the picker's references before returning it, still hidden. They have
// to be in place before the popup is shown, because OnEnable resets the scroll views and the later
// reply fills the layouts.
ChatChannelPicker* ChatChannelPicker::build(engine::Transform* parent) {
    engine::Image* face = panel(parent, "ChatChannel", centred({860, 560}), kPopup);
    engine::GameObject* popup = face->gameObject();
    // Hidden before the picker is added, so its first showing is the first OnEnable.
    popup->setActive(false);
    auto* picker = popup->addComponent<ChatChannelPicker>();
    engine::Text* joined =
        label(popup->transform(), "currentJoined", at({0, 1}, {330, -40}, {600, 40}), 26);
    joined->setAlignment(engine::TextAnchor::MiddleLeft);
    joined->setSupportRichText(false);
    picker->currentJoined = joined;
    engine::ScrollRect* groups =
        scrollList(popup->transform(), "chatGroupScrl", at({0, 1}, {140, -300}, {240, 460}));
    picker->chatGroupScrl = groups;
    // Rows are parented to the scroll view's content, not to the view itself; clearChildren
    // empties this object, so nothing else should be placed in it.
    picker->groupChannelLayout = contentOf(*groups);
    engine::ScrollRect* channels =
        scrollList(popup->transform(), "allChannelScrl", at({0, 1}, {555, -300}, {550, 460}));
    picker->allChannelScrl = channels;
    picker->channelLayout = contentOf(*channels);
    // Both templates are looked up once, here, so registerFeature has to run before build. With a
    // null template, showGroups and showRows make no buttons or rows.
    picker->groupChannelPrf = engine::Templates::find(kGroupButton);
    picker->channelPrf = engine::Templates::find(kChannelRow);
    engine::Button* close =
        imageButton(popup->transform(), "btnClose", at({1, 1}, {-36, -36}, {52, 52}));
    close->getComponent<engine::Image>()->setColor(kGroupFace);
    label(close->transform(), "Text", {}, 28)->setText("X");
    const engine::ObjRef<engine::GameObject> shown(popup);
    // Closing only hides the popup: the picker and its model stay, and the next showing runs
    // OnEnable, which asks for the list again.
    close->onClick().add([shown] {
        if (engine::GameObject* open = shown.get()) open->setActive(false);
    });
    return picker;
}

void ChatChannelPicker::registerFeature() {
    engine::Templates::add(kChannelRow, &buildChannelRow);
    engine::Templates::add(kGroupButton, &buildGroupButton);
    // The hook reads instance when a list arrives, not when it is registered, so it can be set
    // before a picker exists and follows whichever one is current. With no picker the list is
    // dropped.
    HandleUserInfo::screens.channelList = [](const std::vector<ChatChannelRow>& channels) {
        if (instance) instance->setData(channels);
    };
}
