/*
 * Routes each friend reply to a handler by its command number and passes the result to the
 * screens. onMessage picks the handler from a table, and the handler checks "ec" through succeeded
 * before it reads records or touches a screen. Records are read through friend_entries, then moved
 * or passed to FriendUI or PlayerProfile if that instance exists. A read error in a handler
 * unwinds to the single catch in onMessage, so the steps after the failed read do not run.
 */
#include "social/FriendHandle.h"

#include <string>
#include <vector>

#include "connection/CmdDefine.h"
#include "connection/LoadingManager.h"
#include "connection/PlayerProfile.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "social/FriendEntries.h"
#include "social/FriendSendUtil.h"
#include "social/FriendUI.h"

namespace {

/// True when "ec" is 0; otherwise the error toast.
bool succeeded(const engine::ParamObject& params) {
    // A wrong kind here throws past the handler to onMessage, so the reply is logged and no toast
    // appears.
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    // The toast shows the bare number: an "ec" of 5 reads "5".
    if (GameManager::instance) GameManager::instance->showNoti(std::to_string(code), false);
    return false;
}

void showNotice(const char* term) {
    if (GameManager::instance) GameManager::instance->showNoti(GameManager::Translate(term), true);
}

std::vector<M_Friend> friendEntries(const engine::ParamObject& params) {
    return friend_entries::readList(params, &friend_entries::readFriendEntry);
}

std::vector<M_Friend> playerEntries(const engine::ParamObject& params) {
    return friend_entries::readList(params, &friend_entries::readPlayerEntry);
}

/// The friend list again, for a friends screen that exists.
void refreshFriendList() {
    // Without the screen there is nothing to update, and FriendUI::OnEnable asks for the list
    // itself when it is shown.
    if (FriendUI::instance) FriendSendUtil::RequetsListFriend();
}

}  // namespace

void FriendHandle::onMessage(const engine::ParamObject& params) {
    using Handler = void (*)(const engine::ParamObject&);
    // The position in this table is the command number minus GET_LIST_FRIEND, so the order must
    // follow the numbering. For 61015 the index is 61015 - 61000 = 15, which is handleFriendInfo.
    // A new command has to go in at its own offset, or the entries after it shift.
    static constexpr Handler kHandlers[] = {
        &handleGetListFriend,     &handleSendHeadToFriend,   &handleReceiveHead,
        &handleSendAndReceiveAll, &handleGetListBlockFriend, &handleUnBlockedFriend,
        &handleBlockFriend,       &handleDeleteFriend,       &handleGetListFriendRequest,
        &handleDeleteAllRequest,  &handleDeleteRequest,      &handleAcceptRequest,
        &handleAcceptAllRequest,  &handleSearchFriend,       &handleAddFriend,
        &handleFriendInfo,        &handleSuggestFriend,      &handleApplyAllSuggestFriend,
    };
    try {
        // Read inside the try, so a reply whose command number has the wrong kind is logged like
        // any other bad field.
        const std::int32_t index = params.getInt(CmdDefine::CMDID) - CmdDefine::GET_LIST_FRIEND;
        // The table has 18 entries, so 0 to 17 pass; 61018 gives 18 and is dropped, and a number
        // below 61000 gives a negative index.
        if (index < 0 || index >= static_cast<std::int32_t>(std::size(kHandlers))) return;
        kHandlers[index](params);
    } catch (const engine::ParamReadError& error) {
        engine::log::error("friend reply: ", error.what());
    }
}

void FriendHandle::handleGetListFriend(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    // Read before the screen is looked up, so a malformed list is logged even when no friends
    // screen exists.
    std::vector<M_Friend> friends = friendEntries(params);
    if (FriendUI::instance) FriendUI::instance->SetDataFriend(std::move(friends));
}

void FriendHandle::handleSendHeadToFriend(const engine::ParamObject& params) {
    if (succeeded(params)) showNotice("noti_send_friend");
}

void FriendHandle::handleReceiveHead(const engine::ParamObject& params) {
    if (succeeded(params)) showNotice("noti_receive_friend");
}

void FriendHandle::handleSendAndReceiveAll(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    // Updates the lists and rows held by the screen directly, without asking the server for the
    // list again.
    if (FriendUI::instance) FriendUI::instance->ExcuseSendAndReceive();
    showNotice("noti_send_head_all");
}

void FriendHandle::handleGetListBlockFriend(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    std::vector<M_Friend> players = playerEntries(params);
    if (FriendUI::instance) FriendUI::instance->ListFriendBlocked(std::move(players));
}

void FriendHandle::handleUnBlockedFriend(const engine::ParamObject& params) {
    // Called for the error toast alone; the result changes nothing here.
    succeeded(params);  // the row went at the tap
}

void FriendHandle::handleBlockFriend(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    // The list is asked for again instead of removing the one friend locally; the rows change when
    // that reply reaches handleGetListFriend.
    refreshFriendList();
    showNotice("noti_block_friend");
}

void FriendHandle::handleDeleteFriend(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    refreshFriendList();
    showNotice("noti_delete_friend");
}

void FriendHandle::handleGetListFriendRequest(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    std::vector<M_Friend> players = playerEntries(params);
    if (FriendUI::instance) FriendUI::instance->ListFriendRequest(std::move(players));
}

void FriendHandle::handleDeleteAllRequest(const engine::ParamObject& params) {
    // The rows are cleared after the server confirms, unlike the single delete below. An error
    // leaves them in place.
    if (succeeded(params) && FriendUI::instance) FriendUI::instance->RemoveAllItemRequest();
}

void FriendHandle::handleDeleteRequest(const engine::ParamObject& params) {
    succeeded(params);  // the row went at the tap
}

void FriendHandle::handleAcceptRequest(const engine::ParamObject& params) {
    succeeded(params);  // the row went at the tap
}

void FriendHandle::handleAcceptAllRequest(const engine::ParamObject& params) {
    // Same clearing as for delete all: once accepted, the requests no longer belong in the panel.
    if (succeeded(params) && FriendUI::instance) FriendUI::instance->RemoveAllItemRequest();
}

void FriendHandle::handleSearchFriend(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    // Kept const and passed by reference, as SearchResult takes no ownership of the list.
    const std::vector<M_Friend> players = playerEntries(params);
    if (FriendUI::instance) FriendUI::instance->SearchResult(players);
}

void FriendHandle::handleAddFriend(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    showNotice("noti_add_friend");
    if (FriendUI::instance) FriendUI::instance->AddFriendSuccess();
}

void FriendHandle::handleFriendInfo(const engine::ParamObject& params) {
    // Comes before the "ec" check and the reads, so neither an error reply nor a read that throws
    // in readFriendInfo can leave the spinner up.
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
    if (!succeeded(params)) return;
    // The whole record is read first, so a bad field leaves the popup's present data untouched.
    const M_Friend player = friend_entries::readFriendInfo(params);
    if (PlayerProfile::Instance) PlayerProfile::Instance->SetDataPlayer(player);
}

void FriendHandle::handleSuggestFriend(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    std::vector<M_Friend> players = playerEntries(params);
    if (FriendUI::instance) FriendUI::instance->SuggestResult(std::move(players));
}

void FriendHandle::handleApplyAllSuggestFriend(const engine::ParamObject& params) {
    if (succeeded(params) && FriendUI::instance) FriendUI::instance->ApplyAllSuggestResult();
}
