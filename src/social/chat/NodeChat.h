#pragma once
// The chat screen's message view: a few recycled ItemTextChat rows show the messages in
// view, the player's own from one template and other players' from another. Lists are never
// capped; each message is measured once when it arrives (and again when its translation
// lands), so scrolling and re-binding never measure.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/chat/M_Chat.h"

namespace engine {
class GameObject;
class RecyclingList;
class ScrollRect;
class Template;
}  // namespace engine
class ItemTextChat;

class NodeChat : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> boxChatContent;
    const engine::Template* itemMainChat = nullptr;
    const engine::Template* itemGuestChat = nullptr;
    engine::ObjRef<engine::ScrollRect> scrollChat;
    /// The rows of the messages in view, on the scroll view.
    engine::ObjRef<engine::RecyclingList> chatRows;

    /// Shows a whole chat; the scroll position stays.
    void SetData(const M_Chat& chat);
    /// Appends one message, switches its chat's badge off and scrolls to the bottom.
    void LoadNewMess(const M_MessageChat& message, std::int32_t kind, std::int64_t senderId,
                     bool isPrivate);
    /// Removes every row.
    void Clear();

private:
    struct Entry {
        M_MessageChat message;
        bool own = false;
        std::string translation;  // escaped; empty until one lands
        float height = 0.0f;
    };

    engine::RecyclingList* rows();
    /// The hidden row that measures messages, made on first use.
    ItemTextChat* measurer();
    void addRow(const M_MessageChat& message, bool own);
    void bindRow(ItemTextChat& row, std::size_t index);
    void translated(std::size_t index, const std::string& translation);

    std::vector<Entry> entries_;
    engine::ObjRef<ItemTextChat> measurer_;
    bool rowsReady_ = false;
};
