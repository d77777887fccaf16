#pragma once
// The chat screen's message view: one ItemTextChat row a message, the player's own from one
// template and other players' from another. Lists are never capped; each row is measured
// once when it is filled, and the list's fitter lays them out once a frame.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/chat/M_Chat.h"

namespace engine {
class GameObject;
class ScrollRect;
class Template;
}  // namespace engine

class NodeChat : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> boxChatContent;
    const engine::Template* itemMainChat = nullptr;
    const engine::Template* itemGuestChat = nullptr;
    engine::ObjRef<engine::ScrollRect> scrollChat;

    /// Shows a whole chat; the scroll position stays.
    void SetData(const M_Chat& chat);
    /// Appends one message, switches its chat's badge off and scrolls to the bottom.
    void LoadNewMess(const M_MessageChat& message, std::int32_t kind, std::int64_t senderId,
                     bool isPrivate);
    /// Removes every row.
    void Clear();

private:
    void addRow(const M_MessageChat& message, bool own);
};
