#pragma once
// A summary row of one chat (a public kind or a conversation): its icon or partner avatar,
// its title, the last message and its relative time, and the chat's badge. A host that lists
// chats gives each row the chat screen's object and its chat.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/chat/M_Chat.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class AvaPrf;
class C_Node;

class ItemTypeChat : public engine::Behaviour {
public:
    engine::ObjRef<engine::Image> iconItem;
    engine::ObjRef<AvaPrf> avarPrivate;
    engine::ObjRef<engine::Text> typeName;
    engine::ObjRef<engine::Text> txtMess;
    engine::ObjRef<engine::Text> txtTime;
    engine::ObjRef<engine::GameObject> parent;
    M_Chat dtChat;
    engine::ObjRef<C_Node> noti;

    void SetDelegate(engine::GameObject* chatScreen) { parent = chatScreen; }
    void SetData(const M_Chat& chat);
    /// The row's action: the chat screen's (empty) channel hooks, and its badge off.
    void SetCurrentType();
    void UpdateMess(const M_MessageChat& message);

    /// The badge id of a chat: "chat#item_" + kind, or + "3_" + partner for a conversation.
    static std::string badgeOf(const M_Chat& chat);
};
