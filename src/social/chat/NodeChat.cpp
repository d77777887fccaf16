#include "social/chat/NodeChat.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/ScrollRect.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "social/chat/ItemTextChat.h"

namespace {

bool isOwn(std::int64_t id) {
    return GameManager::instance && id != 0 && id == GameManager::instance->m_User.uId;
}

}  // namespace

void NodeChat::Clear() {
    engine::GameObject* content = boxChatContent.get();
    if (!content) return;
    for (engine::Transform* row : content->transform()->children())
        engine::Destroy(row->gameObject());
}

void NodeChat::SetData(const M_Chat& chat) {
    Clear();
    for (const M_MessageChat& message : chat.lstMess) addRow(message, isOwn(message.sender));
}

void NodeChat::LoadNewMess(const M_MessageChat& message, std::int32_t kind, std::int64_t senderId,
                           bool isPrivate) {
    addRow(message, isOwn(senderId));
    const std::string badge = "chat#item_" + std::to_string(kind) +
                              (isPrivate ? "_" + std::to_string(message.uId) : std::string());
    if (NotiManager::instance) NotiManager::instance->RecNoti(false, {badge});
    if (engine::ScrollRect* scroll = scrollChat.get()) scroll->setVerticalNormalizedPosition(0.0f);
}

void NodeChat::addRow(const M_MessageChat& message, bool own) {
    engine::GameObject* content = boxChatContent.get();
    const engine::Template* source = own ? itemMainChat : itemGuestChat;
    if (!content || !source) return;
    engine::GameObject* row = engine::Instantiate(source, content->transform());
    if (auto* item = row ? row->getComponent<ItemTextChat>() : nullptr) item->SetDataMess(message);
}
