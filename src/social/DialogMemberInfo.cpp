/*
 * Turns the dialog's two actions into opening the chat and sending a friend request, which needs
 * just the stored member's id.
 */
#include "social/DialogMemberInfo.h"

#include "shell/UiManager.h"
#include "social/FriendSendUtil.h"
#include "social/chat/ChatSendUtil.h"

void DialogMemberInfo::OnTouchMessage() {
    if (!membInfo) return;
    if (UiManager::instance) UiManager::instance->showChatScene(true);
    ChatSendUtil::LoadChatScene(0);
}

void DialogMemberInfo::RequestAddFriend() {
    if (membInfo) FriendSendUtil::RequestAddFriend(membInfo->id);
}
