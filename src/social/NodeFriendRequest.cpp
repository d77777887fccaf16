/*
 * Sends accept-all and decline-all for friend requests and clears the list with its badges.
 */
#include "social/NodeFriendRequest.h"

#include "social/FriendSendUtil.h"
#include "social/FriendWidgets.h"

void NodeFriendRequest::BtnCancelAll() {
    FriendSendUtil::DeleteAllFriendRequest();
    writeCount(0);
    ui_build::setShown(nodeNoResult, true);
}

void NodeFriendRequest::BtnAcceptAll() {
    FriendSendUtil::AcceptAllFriendRequest();
}

void NodeFriendRequest::RemoveAllItem() {
    // Badge ids are read from the rows, so this must come before destroyRows.
    for (::ItemFriendSetting* row : presentRows()) friend_widgets::recBadge(row->badgeId(), false);
    destroyRows();
    writeCount(0);
    countFriend = 0;
    ui_build::setShown(nodeNoResult, true);
}
