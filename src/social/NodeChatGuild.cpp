/*
 * Shows the alliance chat as rows and keeps the entries behind them in m_dataChat. A load replaces
 * all rows, a pushed message adds one at the end, and both then lay out the content and scroll to
 * the bottom. Sending adds no row here.
 */
#include "social/NodeChatGuild.h"

#include <string>
#include <utility>

#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "shell/GameManager.h"
#include "social/ItemGuildLog.h"
#include "social/chat/ChatSendUtil.h"
#include "social/chat/ItemTextChatGuild.h"

namespace {

constexpr std::int32_t kAllianceChat = 2;

// Sender 0 is never the player's own, so a message without a sender does not match a user id that
// is still 0.
bool isOwn(const M_MessageChat& entry) {
    return GameManager::instance && entry.sender != 0 &&
           entry.sender == GameManager::instance->m_User.uId;
}

}  // namespace

void NodeChatGuild::_setData(std::vector<M_MessageChat> messages) {
    m_dataChat = std::move(messages);
    shownList_ = true;
    QuickFunction::removeAllChildren(BoxContent.get());
    // Rows follow the order of the list; nothing is sorted here, so the caller must pass the
    // oldest entry first.
    for (const M_MessageChat& entry : m_dataChat) addRow(entry);
    scrollToBottom();
}

void NodeChatGuild::_setRecordChat(const M_MessageChat& message) {
    if (!shownList_ || m_dataChat.empty()) return;
    m_dataChat.push_back(message);
    addRow(m_dataChat.back());
    scrollToBottom();
}

void NodeChatGuild::onTouchSend() {
    engine::InputField* input = txtInput.get();
    if (!input || input->text().empty()) return;
    // The line is cleared only when SendMessage returns true; otherwise the text stays for another
    // try.
    if (ChatSendUtil::SendMessage(0, kAllianceChat, input->text())) input->setText({});
}

void NodeChatGuild::addRow(const M_MessageChat& entry) {
    engine::GameObject* parent = content.get();
    if (!parent) return;
    // An entry with a log becomes a log line whoever its sender is, so this test comes before
    // isOwn.
    if (entry.logGuild) {
        engine::GameObject* row = engine::Instantiate(prfItemLog, parent->transform());
        if (auto* line = row ? row->getComponent<ItemGuildLog>() : nullptr)
            line->_set(*entry.logGuild);
        return;
    }
    engine::GameObject* row =
        engine::Instantiate(isOwn(entry) ? pfItemMyChat : pfItemOtherChat, parent->transform());
    if (auto* bubble = row ? row->getComponent<ItemTextChatGuild>() : nullptr) bubble->_set(entry);
}

void NodeChatGuild::scrollToBottom() {
    // The rows just made count only once the content is laid out again.
    if (engine::GameObject* rows = content.get())
        engine::LayoutRebuilder::forceRebuildLayoutImmediate(
            *static_cast<engine::RectTransform*>(rows->transform()));
    // 0 is the bottom of the list and 1 the top.
    if (engine::ScrollRect* scroll = sc.get()) scroll->setVerticalNormalizedPosition(0.0f);
}
