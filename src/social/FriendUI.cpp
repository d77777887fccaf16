/*
 * Runs the friends screen: it switches tabs, asks the server for each tab's data and keeps the
 * friend list. Replies come in from FriendHandle; friend data is sorted into m_lstFriend, which
 * the recycling list's binder reads to fill rows, and the other replies are passed on to their
 * panels. Rows are reused while scrolling, so a change to a friend must reach m_lstFriend as well
 * as the visible row. setFriendList has to run before SetDataFriend can show anything in the list.
 */
#include "social/FriendUI.h"

#include <algorithm>

#include "data/C_Params.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/playerGUIPrf.h"
#include "social/FriendSendUtil.h"
#include "social/FriendSetting.h"
#include "social/FriendWidgets.h"
#include "social/ItemFriendList.h"
#include "social/NodeAddFriend.h"
#include "social/NodeFriendBlocked.h"
#include "social/NodeFriendRequest.h"

FriendUI* FriendUI::instance = nullptr;

namespace {

constexpr const char* kFriendLimit = "/30";

void setPopupMarker(std::int32_t marker) {
    if (playerGUIPrf::instance) playerGUIPrf::instance->curPopup = marker;
}

}  // namespace

void FriendUI::Awake() {
    // The first screen keeps the slot that the reply handlers use.
    if (!instance) instance = this;
}

void FriendUI::OnDestroy() {
    // Leaves the slot alone when another screen holds it.
    if (instance == this) instance = nullptr;
}

void FriendUI::OnEnable() {
    // Marks this popup as the open one; OnDisable sets the marker back to -1.
    setPopupMarker(static_cast<std::int32_t>(C_Enum::POPUP_CANVAS_STATIC::FRIEND));
    updateMoney();
    // Each showing starts on the list tab and sends a new list request.
    OnTouchListFriend();
}

void FriendUI::OnDisable() {
    setPopupMarker(-1);
    // Closes the information box too, so it is not still open at the next showing.
    ui_build::setShown(NodeInfo, false);
}

void FriendUI::setCurrentNode(std::int32_t node) {
    // Static and guarded, because the panels call it from their own show and hide, possibly when
    // no screen exists.
    if (instance) instance->current_node = node;
}

void FriendUI::updateMoney() {
    ui_build::setText(numbHead, C_Util::formatMoneyByText(
                                    CacheManager::Moneys.heldAmount(C_Params::FRIENDSHIP_SCROLL)));
}

void FriendUI::selectTab(std::int32_t tab) {
    // Hide before show: a hidden panel clears the open-panel marker the shown one writes.
    if (tab != kListTab) ui_build::setShown(NodeMyFriend, false);
    if (tab != kRequestTab) ui_build::setShown(NodeRequest, false);
    if (tab != kAddTab) ui_build::setShown(NodeAdd, false);
    if (tab != kBlockTab) ui_build::setShown(NodeBlock, false);
    if (tab == kListTab) ui_build::setShown(NodeMyFriend, true);
    if (tab == kRequestTab) ui_build::setShown(NodeRequest, true);
    if (tab == kAddTab) ui_build::setShown(NodeAdd, true);
    if (tab == kBlockTab) ui_build::setShown(NodeBlock, true);
    for (std::size_t j = 0; j < kTabCount; ++j) {
        const bool selected = static_cast<std::int32_t>(j) == tab;
        // Disabling the selected tab's button stops a second tap from sending its request again.
        friend_widgets::setInteractable(ArrayButton[j], !selected);
        const std::string& sprite = selected ? SpriteEnable[j] : SpriteDisable[j];
        // A tab without a sprite name keeps the image it has.
        if (engine::Image* icon = ImgIconBtn[j].get(); icon && !sprite.empty()) {
            icon->setSprite(sprite);
            // Follows the sprite change because the native size is that of the new sprite.
            icon->setNativeSize();
        }
    }
    currType = tab;
}

void FriendUI::OnTouchListFriend() {
    selectTab(kListTab);
    FriendSendUtil::RequetsListFriend();
}

void FriendUI::OnTouchRequestFriend() {
    selectTab(kRequestTab);
    FriendSendUtil::GetListFriendRequest();
}

void FriendUI::OnTouchAddFriend() {
    selectTab(kAddTab);
    FriendSendUtil::SuggestFriend();
}

void FriendUI::OnTouchBlockFriend() {
    selectTab(kBlockTab);
    FriendSendUtil::GetListFriendBlock();
}

void FriendUI::sortFriends(std::vector<M_Friend>& friends) {
    // Times of 50, 0, 200 and 0 come out as 0, 0, 200, 50: the zeros have priority 0 and lead,
    // then the larger time comes first. The two zeros compare equal, and the stable sort keeps
    // them in the order received.
    std::stable_sort(friends.begin(), friends.end(), [](const M_Friend& a, const M_Friend& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.time > b.time;
    });
}

void FriendUI::setFriendList(engine::RecyclingList& list) {
    listFriend = &list;
    // The callbacks hold this reference instead of a bare pointer and test it at each call, since
    // the list may call them when the screen has gone.
    const engine::ObjRef<FriendUI> self(this);
    list.setRowFactory([self](engine::Transform& content) -> engine::GameObject* {
        FriendUI* screen = self.get();
        if (!screen) return nullptr;
        auto* row =
            friend_widgets::makeRow<ItemFriendList>(screen->itemFriendPrf, content.gameObject());
        if (!row) return nullptr;  // logged by Instantiate
        // Remembered so that ExcuseSendAndReceive can reach the rows already made.
        screen->lstItemUI.emplace_back(row);
        return row->gameObject();
    });
    list.setRowBinder([self](engine::GameObject& object, int index) {
        const FriendUI* screen = self.get();
        auto* row = object.getComponent<ItemFriendList>();
        // Checks the index against the list as it is now: after a change from 30 friends to 10, a
        // late call for row 20 binds nothing.
        if (screen && row && index >= 0 && index < static_cast<int>(screen->m_lstFriend.size()))
            row->SetDataItem(screen->m_lstFriend[static_cast<std::size_t>(index)]);
    });
}

void FriendUI::SetDataFriend(std::vector<M_Friend> friends) {
    sortFriends(friends);
    // Stored before the item count is set below, because the binder reads the rows' data from
    // here.
    m_lstFriend = std::move(friends);
    // Every friend's badge, shown in a row or not.
    for (const M_Friend& player : m_lstFriend) {
        const std::string badge = ItemFriendList::badgeIdOf(player.uid);
        if (NotiManager::instance)
            NotiManager::instance->UpdateTree(badge, ItemFriendList::kBadgeParent);
        // On when either heart action is open: send false and receive true still light it.
        friend_widgets::recBadge(badge, player.send || player.receive);
    }
    if (engine::RecyclingList* list = listFriend.get()) {
        if (auto* scroll = list->gameObject()->getComponent<engine::ScrollRect>())
            scroll->setVerticalNormalizedPosition(1.0f);
        // Comes before the empty check, so an empty reply also sets the list to no rows.
        list->setItemCount(static_cast<int>(m_lstFriend.size()));
    }
    if (m_lstFriend.empty()) {
        ui_build::setShown(boxNoResult, true);
        return;
    }
    ui_build::setShown(boxNoResult, false);
    // With 12 friends the text ends in ": 12/30"; the limit is a fixed text, not taken from the
    // reply.
    ui_build::setText(txtCountFriend, GameManager::Translate("friends_list") + ": " +
                                          std::to_string(m_lstFriend.size()) + kFriendLimit);
}

void FriendUI::keepFriend(const M_Friend& changed) {
    // Replaces the whole record in place without sorting again, so the row order stays put. A uid
    // not in the list changes nothing.
    for (M_Friend& kept : m_lstFriend)
        if (kept.uid == changed.uid) kept = changed;
}

void FriendUI::ExcuseSendAndReceive() {
    // The stored friends are changed as well as the rows; otherwise a row bound again after
    // scrolling would bring the old flags back.
    for (M_Friend& player : m_lstFriend) {
        player.send = false;
        player.receive = false;
        friend_widgets::recBadge(ItemFriendList::badgeIdOf(player.uid), false);
    }
    // Covers rows made but not shown at present, and skips those already destroyed.
    for (const auto& row : lstItemUI)
        if (ItemFriendList* alive = row.get()) alive->DisableButton();
}

void FriendUI::SendAndRececive() {
    // With no friends the player gets a notice and no request is sent.
    if (m_lstFriend.empty()) {
        if (GameManager::instance)
            GameManager::instance->showNoti(GameManager::Translate("no_friend"), true);
        return;
    }
    FriendSendUtil::SendAndReceiveAllFriend();
}

void FriendUI::SearchResult(const std::vector<M_Friend>& players) {
    // Without the panel the result is dropped, and the same holds for the forwarding methods
    // below.
    if (NodeAddFriend* panel = NodeAdd.get()) panel->SetData(players);
}

void FriendUI::SuggestResult(std::vector<M_Friend> players) {
    if (NodeAddFriend* panel = NodeAdd.get()) panel->SetDataSuggest(std::move(players));
}

void FriendUI::ApplyAllSuggestResult() {
    if (NodeAddFriend* panel = NodeAdd.get()) panel->HandleApplyAll();
}

void FriendUI::AddFriendSuccess() {
    if (NodeAddFriend* panel = NodeAdd.get()) panel->RemoveAllItem();
}

void FriendUI::ListFriendRequest(std::vector<M_Friend> players) {
    if (NodeFriendRequest* panel = NodeRequest.get()) panel->SetDataItem(std::move(players));
}

void FriendUI::RemoveAllItemRequest() {
    if (NodeFriendRequest* panel = NodeRequest.get()) panel->RemoveAllItem();
}

void FriendUI::ListFriendBlocked(std::vector<M_Friend> players) {
    if (NodeFriendBlocked* panel = NodeBlock.get()) panel->SetDataItem(std::move(players));
}

void FriendUI::OnFriendSetting() {
    FriendSetting* setting = NodeSetting.get();
    if (!setting) return;
    // Activating comes first, so the settings panel's own OnEnable asks for suggestions;
    // OnTouchRequest then selects its first tab and asks for the requests.
    setting->gameObject()->setActive(true);
    setting->OnTouchRequest();
}

void FriendUI::CloseSetting() {
    if (FriendSetting* setting = NodeSetting.get()) setting->gameObject()->setActive(false);
    // Uses selectTab and not OnTouchListFriend, because hiding the settings panel already asks for
    // the friend list.
    selectTab(kListTab);
}

void FriendUI::ShowBoxInfo() {
    ui_build::setShown(NodeInfo, true);
}
