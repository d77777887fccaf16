#pragma once
// The alliance chat box of the guild info panel: alliance messages and guild log lines in one
// list ordered by time, oldest at the top; the player's own messages, other players' and log
// lines each from their own row template. Pushed messages are appended only to a list shown
// and not empty (otherwise the next load brings them). Its own input line sends kind 2.
// Main thread only.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/chat/M_MessageChat.h"

namespace engine {
class InputField;
class ScrollRect;
class Template;
}  // namespace engine

class NodeChatGuild : public engine::Behaviour {
public:
    engine::ObjRef<engine::ScrollRect> sc;
    engine::ObjRef<engine::InputField> txtInput;
    const engine::Template* pfItemOtherChat = nullptr;
    const engine::Template* pfItemMyChat = nullptr;
    const engine::Template* prfItemLog = nullptr;
    /// Whose rows a new list removes; the template makes it the rows' parent `content` too.
    engine::ObjRef<engine::GameObject> BoxContent;
    engine::ObjRef<engine::GameObject> content;
    std::vector<M_MessageChat> m_dataChat;

    /// Shows a whole list (the rows of the previous one go).
    void _setData(std::vector<M_MessageChat> messages);
    /// Appends one pushed message to a shown, non-empty list.
    void _setRecordChat(const M_MessageChat& message);
    void onTouchSend();

private:
    void addRow(const M_MessageChat& entry);
    void scrollToBottom();

    bool shownList_ = false;
};
