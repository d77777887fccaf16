/*
 * Fills a summary row from the newest message of a chat and handles a tap on it. `SetData` stores
 * the chat, and `SetCurrentType` later reads its kind and partner from there, so a row must be
 * filled before it is tapped. Both build the badge id with `badgeOf`, so a tap switches off the
 * same badge the row was set up with.
 */
#include "social/chat/ItemTypeChat.h"

#include "connection/AvaPrf.h"
#include "data/C_Util.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/UiBuild.h"
#include "social/chat/ChatText.h"
#include "social/chat/ChatUI.h"

namespace {

constexpr std::int32_t kPrivate = 3;

}  // namespace

std::string ItemTypeChat::badgeOf(const M_Chat& chat) {
    // Each conversation has its own badge: partner 42 gives "chat#item_3_42", while the alliance
    // kind gives "chat#item_2".
    if (chat.type == kPrivate) return "chat#item_3_" + std::to_string(chat.receiverId);
    return "chat#item_" + std::to_string(chat.type);
}

void ItemTypeChat::SetData(const M_Chat& chat) {
    dtChat = chat;
    if (C_Node* badge = noti.get()) badge->Init(badgeOf(chat), "chat", false);
    const bool isPrivate = chat.type == kPrivate;
    if (AvaPrf* avatar = avarPrivate.get()) avatar->gameObject()->setActive(isPrivate);
    ui_build::setShown(iconItem, !isPrivate);
    if (isPrivate) {
        // `back()` needs at least one message. An empty conversation gets its badge and avatar
        // visibility, but its title and preview stay unchanged.
        if (chat.lstMess.empty()) return;
        const M_MessageChat& last = chat.lstMess.back();
        ui_build::setText(typeName, engine::escapeRichText(chat.receiverName));
        UpdateMess(last);
        if (AvaPrf* avatar = avarPrivate.get()) {
            avatar->setData(chat.receiverAvar);
            // Level and frame come from the newest message, not from the chat's receiver fields.
            avatar->SetLevel(last.level);
            avatar->SetFrameAva(last.frame);
        }
        return;
    }
    // The native size is applied only once the sprite is found.
    if (ui_build::trySprite(iconItem, "Sprites/Chat/icon_" + std::to_string(chat.type)))
        iconItem->setNativeSize();
    // Without a game manager the chat's own name is used; with one, the room's name is used, and a
    // kind with no room leaves the title unchanged.
    if (!GameManager::instance) {
        ui_build::setText(typeName, chat.name);
    } else if (const auto room = GameManager::instance->chatRoomDict.find(chat.type);
               room != GameManager::instance->chatRoomDict.end()) {
        ui_build::setText(typeName, engine::escapeRichText(room->second.m_roomName));
    }
    if (!chat.lstMess.empty()) UpdateMess(chat.lstMess.back());
}

void ItemTypeChat::SetCurrentType() {
    engine::GameObject* host = parent.get();
    // Without a host the tap does nothing, and the badge stays on too.
    if (!host) return;
    if (auto* screen = host->getComponent<ChatUI>()) {
        screen->ChangeChannel(dtChat.type, dtChat.receiverId);
        screen->UpdateGuiTypeChat(dtChat.type);
    }
    if (NotiManager::instance) NotiManager::instance->RecNoti(false, {badgeOf(dtChat)});
}

void ItemTypeChat::UpdateMess(const M_MessageChat& message) {
    ui_build::setText(txtMess, ChatText::previewMarkup(message.message));
    ui_build::setText(txtTime, C_Util::CaculateRelativeTime(message.time));
}
