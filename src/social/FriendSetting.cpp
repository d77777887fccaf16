/*
 * Switches between the three panels of the friends settings and requests their data. A tap goes
 * through selectTab, which hides, shows and marks, and then asks the server where the tab needs
 * it. Replies do not come back here: FriendHandle passes them to FriendUI, which fills the panels.
 */
#include "social/FriendSetting.h"

#include "platform/ui/Button.h"
#include "social/FriendSendUtil.h"
#include "social/FriendWidgets.h"
#include "social/NodeAddFriend.h"
#include "social/NodeFriendBlocked.h"
#include "social/NodeFriendRequest.h"

FriendSetting* FriendSetting::instance = nullptr;

namespace {

constexpr float kSelectedScale = 1.1f;

void markTab(const engine::ObjRef<engine::Button>& button, bool selected) {
    engine::Button* widget = button.get();
    if (!widget) return;
    // The selected tab cannot be tapped, so its request is not repeated by a second tap.
    widget->setInteractable(!selected);
    const float scale = selected ? kSelectedScale : 1.0f;
    widget->transform()->setLocalScale({scale, scale, scale});
}

}  // namespace

void FriendSetting::Awake() {
    // The first object keeps the slot; a later one does not replace it.
    if (!instance) instance = this;
}

void FriendSetting::OnDestroy() {
    // Only the holder clears the slot, so destroying a second object leaves the first reachable.
    if (instance == this) instance = nullptr;
}

void FriendSetting::OnEnable() {
    FriendSendUtil::SuggestFriend();
}

void FriendSetting::OnDisable() {
    FriendSendUtil::RequetsListFriend();
}

void FriendSetting::selectTab(std::int32_t tab) {
    // Hide before show: a hidden panel clears the open-panel marker the shown one writes.
    if (tab != 0) ui_build::setShown(NodeRequest, false);
    if (tab != 1) ui_build::setShown(NodeAdd, false);
    if (tab != 2) ui_build::setShown(NodeBlock, false);
    if (tab == 0) ui_build::setShown(NodeRequest, true);
    if (tab == 1) ui_build::setShown(NodeAdd, true);
    if (tab == 2) ui_build::setShown(NodeBlock, true);
    markTab(btnRequest, tab == 0);
    markTab(btnAdd, tab == 1);
    markTab(btnBlocked, tab == 2);
    current_tab = tab;
}

void FriendSetting::OnTouchRequest() {
    selectTab(0);
    FriendSendUtil::GetListFriendRequest();
}

void FriendSetting::OnTouchAdd() {
    // Sends nothing, since OnEnable has already asked for the suggestions.
    selectTab(1);
}

void FriendSetting::OnTouchBlocked() {
    selectTab(2);
    FriendSendUtil::GetListFriendBlock();
}
