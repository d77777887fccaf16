/*
 * Keeps a panel's player rows, count text and empty state in step, with the differences between
 * panels supplied by kind(). SetDataItem rebuilds the rows from a reply, and UpdateNumb recounts
 * them after one has gone. Showing and hiding also write the open-panel marker in FriendUI, so the
 * old panel must be hidden before the new one is shown.
 */
#include "social/FriendRowPanel.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "social/FriendUI.h"
#include "social/FriendWidgets.h"

void FriendRowPanel::OnEnable() {
    FriendUI::setCurrentNode(kind().marker);
    if (kind().clearsEmptyOnShow) ui_build::setShown(nodeNoResult, false);
    // Shows zero until a reply fills the panel.
    writeCount(0);
}

void FriendRowPanel::OnDisable() {
    FriendUI::setCurrentNode(-1);
}

void FriendRowPanel::writeCount(std::int32_t count) {
    ui_build::setText(txtCountRequest,
                      GameManager::Translate(kind().countTerm) + ": " + std::to_string(count));
}

void FriendRowPanel::destroyRows() {
    // The objects go first, then the references to them.
    if (engine::GameObject* content = NodeContent.get()) QuickFunction::removeAllChildren(content);
    lstItemUI.clear();
}

std::vector<::ItemFriendSetting*> FriendRowPanel::presentRows() const {
    std::vector<::ItemFriendSetting*> rows;
    for (const auto& row : lstItemUI) {
        ::ItemFriendSetting* alive = row.get();
        // A row being removed can still be reachable while flagged for destruction. With five rows
        // and one flagged, the result holds four.
        if (alive && !alive->gameObject()->isDestroyFlagged()) rows.push_back(alive);
    }
    return rows;
}

void FriendRowPanel::SetDataItem(std::vector<M_Friend> players) {
    ui_build::setShown(nodeNoResult, false);
    destroyRows();
    if (players.empty()) {
        ui_build::setShown(nodeNoResult, true);
        return;
    }
    countFriend = static_cast<std::int32_t>(players.size());
    writeCount(countFriend);
    // The list is a by-value copy, so it can be turned in place: A, B, C is shown as C, B, A.
    if (kind().newestFirst) std::reverse(players.begin(), players.end());
    for (const M_Friend& player : players) {
        auto* row = friend_widgets::makeRow<::ItemFriendSetting>(ItemFriendSetting, NodeContent);
        if (!row) break;  // logged by Instantiate
        row->SetDelegate(this);
        row->SetDataItem(player, kind().rowKind);
        lstItemUI.emplace_back(row);
    }
    if (engine::ScrollRect* view = scroll.get()) view->setVerticalNormalizedPosition(1.0f);
}

void FriendRowPanel::UpdateNumb() {
    // Counted from the rows, not decremented, so repeated calls give the same number.
    countFriend = static_cast<std::int32_t>(presentRows().size());
    writeCount(countFriend);
}
