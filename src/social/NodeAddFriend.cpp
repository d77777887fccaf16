/*
 * Runs two player lists of which one is visible at a time: search results and suggestions. An
 * arriving result rebuilds its list and brings it to the front. Suggestion rows are also kept by
 * player id in `dictItScroll`, so that a single one can be removed once its player is added, or
 * all of them together.
 */
#include "social/NodeAddFriend.h"

#include "data/QuickFunction.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "social/FriendSendUtil.h"
#include "social/FriendUI.h"
#include "social/FriendWidgets.h"

void NodeAddFriend::OnEnable() {
    FriendUI::setCurrentNode(kMarker);
}

void NodeAddFriend::OnDisable() {
    FriendUI::setCurrentNode(-1);
}

void NodeAddFriend::showSearchView(bool search) {
    ui_build::setShown(scrollSearch, search);
    ui_build::setShown(scrollSuggest, !search);
}

void NodeAddFriend::OnTouchSearch() {
    engine::InputField* field = ipSearch.get();
    if (!field || field->text().empty()) return;
    // A copy, because the field is cleared below.
    const std::string keyword = field->text();
    FriendSendUtil::SearchingUser(keyword);
    field->setText("");
}

void NodeAddFriend::SetData(const std::vector<M_Friend>& players) {
    // Without a match the suggestions come back; the old result rows stay, hidden, until the next
    // search that finds someone.
    if (players.empty()) {
        showSearchView(false);
        return;
    }
    showSearchView(true);
    RemoveAllItem();
    for (const M_Friend& player : players) {
        auto* row = friend_widgets::makeRow<ItemFriendSetting>(itemFriendSetting, boxContent);
        if (!row) break;  // logged by Instantiate
        row->SetDataItem(player, ItemFriendSetting::kAdd);
    }
}

void NodeAddFriend::SetDataSuggest(std::vector<M_Friend> players) {
    lstSuggestFriend = std::move(players);
    showSearchView(false);
    dictItScroll.clear();
    uidF.clear();
    // Rows and `dictItScroll` are emptied together, so the map holds no row of the former list.
    if (engine::GameObject* content = boxSuggest.get()) QuickFunction::removeAllChildren(content);
    const engine::ObjRef<NodeAddFriend> self(this);
    for (const M_Friend& player : lstSuggestFriend) {
        uidF.push_back(player.uid);
        // Ids 5, 7, 5 make two rows.
        if (dictItScroll.contains(player.uid)) continue;  // one row per id
        auto* row = friend_widgets::makeRow<ItemFriendSetting>(itemFriendSetting, boxSuggest);
        if (!row) continue;  // logged by Instantiate
        row->SetDataItem(player, ItemFriendSetting::kAdd);
        // The row calls back into the panel through a reference, which does nothing once the panel
        // is gone.
        row->SetCallback([self](const M_Friend& added) {
            if (NodeAddFriend* panel = self.get()) panel->removeSuggestion(added.uid);
        });
        dictItScroll.emplace(player.uid, row);
    }
}

// An unknown id is ignored. The entry is erased even if its row is already gone.
void NodeAddFriend::removeSuggestion(std::int64_t uid) {
    const auto found = dictItScroll.find(uid);
    if (found == dictItScroll.end()) return;
    if (ItemFriendSetting* row = found->second.get()) engine::Destroy(row->gameObject());
    dictItScroll.erase(found);
}

void NodeAddFriend::ApplyToAll() {
    if (!uidF.empty()) FriendSendUtil::ApplyAllSuggestFriend(uidF);
}

void NodeAddFriend::HandleApplyAll() {
    if (dictItScroll.empty()) return;
    for (const auto& [uid, row] : dictItScroll)
        if (ItemFriendSetting* alive = row.get()) engine::Destroy(alive->gameObject());
    // Cleared after the loop, since erasing entries inside it would break the iteration.
    dictItScroll.clear();
}

void NodeAddFriend::RefreshRequest() {
    FriendSendUtil::SuggestFriend();
}

// Empties the search results only; the suggestions have their own container.
void NodeAddFriend::RemoveAllItem() {
    if (engine::GameObject* content = boxContent.get()) QuickFunction::removeAllChildren(content);
}
