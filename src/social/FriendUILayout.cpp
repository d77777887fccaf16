// The friends screen's widget tree, built into the home header's friends popup (760 x 460).
#include <string>

#include "connection/ProfileWidgets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/TermText.h"
#include "shell/UiRecyclingList.h"
#include "social/FriendSetting.h"
#include "social/FriendUI.h"
#include "social/FriendWidgets.h"
#include "social/NodeAddFriend.h"
#include "social/NodeFriendBlocked.h"
#include "social/NodeFriendRequest.h"

namespace {

using namespace profile_widgets;

// With positions taken as centres, the panel spans y from -230 to 130 in the 460-high popup: its
// foot meets the popup's lower edge, and its top meets the underside of the 40-high tabs centred
// at 150. Changing one height means moving the other.
constexpr Place kPanelArea{{0.0f, -50.0f}, {740.0f, 360.0f}};
constexpr Place kListArea{{0.0f, -20.0f}, {720.0f, 300.0f}};

// Creates a captioned button and binds its press to a no-argument method of target. The target may
// be the screen or a panel component, since the method type follows T. The button is returned for
// callers that keep a reference; the others ignore it.
template <class T>
engine::Button* pressButton(engine::GameObject& parent, const char* name, const char* caption,
                            Place at, T* target, void (T::*method)()) {
    engine::Button* pressed = ui_build::imageButton(parent.transform(), name, placed(at), caption);
    pressed->onClick().add(bind(target, method));
    // Needed for the look as well as the state: this call also paints the button's image in the
    // enabled colour.
    friend_widgets::setInteractable(pressed, true);
    return pressed;
}

// A plain scroll list for panels whose rows are added under its content. The friend list uses a
// recycling list instead.
engine::ScrollRect* listView(engine::GameObject& parent, const char* name) {
    engine::ScrollRect* list = ui_build::scrollList(parent.transform(), name, placed(kListArea));
    friend_widgets::setBacking(*list->gameObject());
    return list;
}

// The object is switched off straight after creation, so components and children that callers add
// later land on an inactive object, and nothing of the panel shows until something activates it.
engine::GameObject* hiddenChild(engine::GameObject& parent, const char* name, Place at) {
    engine::GameObject* object = child(parent, name, at);
    object->setActive(false);
    return object;
}

// Only the box is switched off, not its label, so activating the returned box is enough to show
// the message.
engine::GameObject* emptyState(engine::GameObject& parent, const char* name) {
    engine::GameObject* box = hiddenChild(parent, name, {{0.0f, -20.0f}, {400.0f, 60.0f}});
    TermText::show(ui_build::label(box->transform(), "Text", {}, 24), "LB_NoResult");
    return box;
}

/// The count text, a scroll list of rows and the empty state shared by the row panels.
template <class Panel>
Panel* rowPanel(engine::GameObject& parent, const char* name) {
    // Panel must be a component with the fields txtCountRequest, scroll, NodeContent and
    // nodeNoResult. NodeFriendRequest and NodeFriendBlocked both fit; another type lacking one of
    // them will not compile.
    engine::GameObject* root = hiddenChild(parent, name, kPanelArea);
    auto* panel = root->addComponent<Panel>();
    panel->txtCountRequest = label(*root, "txtCountRequest", {{-220.0f, 160.0f}, {280.0f, 30.0f}});
    engine::ScrollRect* list = listView(*root, "scroll");
    panel->scroll = list;
    panel->NodeContent = ui_build::contentOf(*list);
    panel->nodeNoResult = emptyState(*root, "nodeNoResult");
    return panel;
}

// Unlike the other panels this one starts active and has no component of its own: its texts, list
// and empty state are stored on the screen, which also answers its button.
engine::GameObject* buildFriendList(engine::GameObject& parent, FriendUI& screen) {
    engine::GameObject* root = child(parent, "NodeMyFriend", kPanelArea);
    screen.txtCountFriend = label(*root, "txtCountFriend", {{-220.0f, 160.0f}, {280.0f, 30.0f}});
    pressButton(*root, "btnSendAll", "LB_SendAll", {{250.0f, 160.0f}, {200.0f, 36.0f}}, &screen,
                &FriendUI::SendAndRececive);
    engine::RecyclingList* list =
        ui_build::recyclingList(root->transform(), "scroll", placed(kListArea));
    friend_widgets::setBacking(*list->gameObject());
    screen.setFriendList(*list);
    // The ScrollRect is dereferenced without a check, so recyclingList must put one on the same
    // object as the list.
    screen.NodeListFriend =
        ui_build::contentOf(*list->gameObject()->getComponent<engine::ScrollRect>());
    screen.boxNoResult = emptyState(*root, "boxNoResult");
    return root;
}

// Adds the two bulk buttons to the shared row panel. They are bound to the panel component rather
// than the screen, so rowPanel has to come first.
NodeFriendRequest* buildRequests(engine::GameObject& parent) {
    auto* panel = rowPanel<NodeFriendRequest>(parent, "NodeRequest");
    engine::GameObject& root = *panel->gameObject();
    pressButton(root, "btnCancelAll", "LB_DeclineAll", {{140.0f, 160.0f}, {160.0f, 36.0f}}, panel,
                &NodeFriendRequest::BtnCancelAll);
    pressButton(root, "btnAcceptAll", "LB_AcceptAll", {{290.0f, 160.0f}, {160.0f, 36.0f}}, panel,
                &NodeFriendRequest::BtnAcceptAll);
    return panel;
}

// Builds the search field, its buttons and two lists. The component is created before the widgets
// because the buttons bind to it and its fields are filled as each widget appears.
NodeAddFriend* buildAdd(engine::GameObject& parent) {
    engine::GameObject* root = hiddenChild(parent, "NodeAdd", kPanelArea);
    auto* panel = root->addComponent<NodeAddFriend>();
    auto* field =
        widget<engine::InputField>(*root, "ipSearch", {{-160.0f, 160.0f}, {360.0f, 36.0f}});
    // The image has to exist before setBacking, which colours an image already on the object and
    // does nothing without one.
    field->gameObject()->addComponent<engine::Image>();
    friend_widgets::setBacking(*field->gameObject());
    // The text is 10 units narrower and 2 lower than the 360 x 36 field, which leaves a small
    // margin inside the backing.
    field->setTextComponent(label(*field->gameObject(), "Text", {{}, {350.0f, 34.0f}}));
    panel->ipSearch = field;
    pressButton(*root, "btnSearch", "LB_Search", {{80.0f, 160.0f}, {100.0f, 36.0f}}, panel,
                &NodeAddFriend::OnTouchSearch);
    pressButton(*root, "btnRefresh", "LB_Refresh", {{195.0f, 160.0f}, {110.0f, 36.0f}}, panel,
                &NodeAddFriend::RefreshRequest);
    pressButton(*root, "btnApplyAll", "LB_ApplyAll", {{310.0f, 160.0f}, {110.0f, 36.0f}}, panel,
                &NodeAddFriend::ApplyToAll);
    // Both lists fill the same area, so only one should be active at a time. The search list
    // starts hidden, which leaves the suggestions in view when the panel is first activated.
    engine::ScrollRect* search = listView(*root, "scrollSearch");
    search->gameObject()->setActive(false);
    panel->scrollSearch = search;
    panel->boxContent = ui_build::contentOf(*search);
    engine::ScrollRect* suggest = listView(*root, "scrollSuggest");
    panel->scrollSuggest = suggest;
    panel->boxSuggest = ui_build::contentOf(*suggest);
    return panel;
}

// The four local arrays are read with one index, and that index is also the tab's slot in
// ArrayButton, ImgIconBtn, SpriteEnable and SpriteDisable. Reordering or adding a tab means
// changing every array together, along with kTabCount.
void buildTabs(engine::GameObject& parent, FriendUI& screen) {
    const char* names[FriendUI::kTabCount] = {"BtnListFriend", "BtnRequestFriend", "BtnAddFriend",
                                              "BtnBlockFriend"};
    const char* captions[FriendUI::kTabCount] = {"LB_FriendList", "LB_FriendRequest",
                                                 "LB_AddFriend", "LB_FriendBlock"};
    void (FriendUI::*touches[FriendUI::kTabCount])() = {
        &FriendUI::OnTouchListFriend, &FriendUI::OnTouchRequestFriend, &FriendUI::OnTouchAddFriend,
        &FriendUI::OnTouchBlockFriend};
    const char* icons[FriendUI::kTabCount] = {"list", "request", "add", "block"};
    for (std::size_t i = 0; i < FriendUI::kTabCount; ++i) {
        // Tabs 0 to 3 land at x = -270, -90, 90 and 270. At 170 wide and 180 apart, they leave a
        // gap of 10.
        const float x = -270.0f + 180.0f * static_cast<float>(i);
        engine::Button* tab = pressButton(parent, names[i], captions[i],
                                          {{x, 150.0f}, {170.0f, 40.0f}}, &screen, touches[i]);
        screen.ArrayButton[i] = tab;
        screen.ImgIconBtn[i] = ui_build::picture(
            tab->transform(), "Icon", ui_build::at({0.0f, 0.5f}, {22.0f, 0.0f}, {32.0f, 32.0f}));
        // Only the paths are stored here. Tab 0 gets "Sprites/Friend/tab_list_on" and
        // "Sprites/Friend/tab_list_off".
        const std::string sprite = std::string("Sprites/Friend/tab_") + icons[i];
        screen.SpriteEnable[i] = sprite + "_on";
        screen.SpriteDisable[i] = sprite + "_off";
    }
}

// A hidden bar at the height of the tab row, with its own three section buttons and a way back.
FriendSetting* buildSetting(engine::GameObject& parent, FriendUI& screen) {
    engine::GameObject* root =
        hiddenChild(parent, "NodeSetting", {{0.0f, 150.0f}, {740.0f, 44.0f}});
    root->addComponent<engine::Image>();
    friend_widgets::setBacking(*root);
    auto* setting = root->addComponent<FriendSetting>();
    // These references are copied from the screen once, so the three panels must already be stored
    // there. Built earlier, the bar would hold empty references.
    setting->NodeRequest = screen.NodeRequest;
    setting->NodeAdd = screen.NodeAdd;
    setting->NodeBlock = screen.NodeBlock;
    setting->btnRequest =
        pressButton(*root, "btnRequest", "LB_FriendRequest", {{-240.0f, 0.0f}, {170.0f, 44.0f}},
                    setting, &FriendSetting::OnTouchRequest);
    setting->btnAdd =
        pressButton(*root, "btnAdd", "LB_AddFriend", {{-60.0f, 0.0f}, {170.0f, 44.0f}}, setting,
                    &FriendSetting::OnTouchAdd);
    setting->btnBlocked =
        pressButton(*root, "btnBlocked", "LB_FriendBlock", {{120.0f, 0.0f}, {170.0f, 44.0f}},
                    setting, &FriendSetting::OnTouchBlocked);
    // Bound to the screen and not to the setting component, unlike the three buttons before it.
    pressButton(*root, "btnBack", "Back", {{300.0f, 0.0f}, {120.0f, 44.0f}}, &screen,
                &FriendUI::CloseSetting);
    return setting;
}

engine::GameObject* buildInfo(engine::GameObject& parent) {
    engine::GameObject* box = hiddenChild(parent, "NodeInfo", {{}, {600.0f, 300.0f}});
    box->addComponent<engine::Image>();
    friend_widgets::setBacking(*box);
    TermText::show(ui_build::label(box->transform(), "Text", {}, 22), "LB_FriendInfo");
    closeButton(*box);
    return box;
}

}  // namespace

// Adds the screen component to the popup and fills its fields from top to bottom. The component
// comes first because buttons bind to it and the builders write into it. The returned pointer
// refers to a component that belongs to the popup.
FriendUI* FriendUI::build(engine::GameObject& popup) {
    auto* screen = popup.addComponent<FriendUI>();
    screen->numbHead = label(popup, "numbHead", {{-300.0f, 205.0f}, {120.0f, 36.0f}});
    pressButton(popup, "btnSetting", "LB_Setting", {{170.0f, 205.0f}, {110.0f, 36.0f}}, screen,
                &FriendUI::OnFriendSetting);
    pressButton(popup, "btnInfo", "LB_Info", {{260.0f, 205.0f}, {50.0f, 36.0f}}, screen,
                &FriendUI::ShowBoxInfo);
    closeButton(popup);
    buildTabs(popup, *screen);
    screen->NodeMyFriend = buildFriendList(popup, *screen);
    screen->NodeRequest = buildRequests(popup);
    screen->NodeAdd = buildAdd(popup);
    screen->NodeBlock = rowPanel<NodeFriendBlocked>(popup, "NodeBlock");
    // Must stay after NodeRequest, NodeAdd and NodeBlock are assigned, because buildSetting reads
    // all three from the screen.
    screen->NodeSetting = buildSetting(popup, *screen);
    screen->NodeInfo = buildInfo(popup);
    return screen;
}
