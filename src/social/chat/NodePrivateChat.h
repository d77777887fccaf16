#pragma once
// The chat screen's list of private conversations, one ItemPrivateChat row a partner, and the
// row that shows one conversation's last message.

#include <cstdint>
#include <map>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/chat/M_Chat.h"
#include "social/chat/PrivateChats.h"

namespace engine {
class GameObject;
class Template;
class Text;
}  // namespace engine
class AvaPrf;

class ItemPrivateChat : public engine::Behaviour {
public:
    engine::ObjRef<AvaPrf> _avatar;
    engine::ObjRef<engine::Text> name;
    engine::ObjRef<engine::Text> txtTime;
    engine::ObjRef<engine::Text> txtChat;
    M_Chat m_chat;
    bool hasChat = false;

    void SetData(const M_Chat& conversation);
    /// Opens the conversation on the chat screen.
    void OnTouchReply() const;
    /// Asks the server to remove it; the row goes with the reply.
    void OnDelete() const;
};

class NodePrivateChat : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> boxContent;
    const engine::Template* privatePrf = nullptr;
    std::map<std::int64_t, engine::ObjRef<engine::GameObject>> m_dictUI;
    engine::ObjRef<engine::GameObject> noMess;

    void SetData(const PrivateChats& conversations);
    void RemoveUIPrivate(std::int64_t partner);

protected:
    void OnDisable() override { m_dictUI.clear(); }
};
