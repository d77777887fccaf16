/*
 * Builds a row for each conversation from a template and keeps the rows in m_dictUI by partner id,
 * so that one can later be removed without rebuilding the list. An ItemPrivateChat holds its own
 * copy of its conversation, which the reply and delete touches use. SetData on the list replaces
 * all rows at once.
 */
#include "social/chat/NodePrivateChat.h"

#include "connection/AvaPrf.h"
#include "data/C_Util.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"
#include "social/chat/ChatSendUtil.h"
#include "social/chat/ChatText.h"
#include "social/chat/ChatUI.h"

void ItemPrivateChat::SetData(const M_Chat& conversation) {
    m_chat = conversation;
    hasChat = true;
    if (AvaPrf* avatar = _avatar.get()) {
        avatar->setData(m_chat.receiverAvar);
        avatar->SetLevel(m_chat.receiverLevel);
        avatar->SetFrameAva(m_chat.receiverFrame);
    }
    ui_build::setText(name, m_chat.receiverName);
    // The last message needs a list that is not empty; with none, txtChat and txtTime keep what
    // they showed before.
    if (m_chat.lstMess.empty()) return;
    const M_MessageChat& last = m_chat.lstMess.back();
    ui_build::setText(txtChat, ChatText::previewMarkup(last.message));
    ui_build::setText(txtTime, C_Util::CaculateRelativeTime(last.time));
}

void ItemPrivateChat::OnTouchReply() const {
    if (hasChat && ChatUI::instance) ChatUI::instance->LoadUIChatPrivate(m_chat);
}

void ItemPrivateChat::OnDelete() const {
    if (hasChat) ChatSendUtil::RequestRemovePrivateChat(m_chat.receiverId);
}

void NodePrivateChat::SetData(const PrivateChats& conversations) {
    m_dictUI.clear();
    if (engine::GameObject* content = boxContent.get()) {
        for (engine::Transform* row : content->transform()->children())
            engine::Destroy(row->gameObject());
    }
    ui_build::setShown(noMess, conversations.empty());
    engine::GameObject* content = boxContent.get();
    // noMess is set before this check, so it follows the data even when no row can be built.
    if (!content || !privatePrf) return;
    for (const auto& [partner, conversation] : conversations) {
        engine::GameObject* row = engine::Instantiate(privatePrf, content->transform());
        if (!row) continue;
        if (auto* item = row->getComponent<ItemPrivateChat>()) item->SetData(conversation);
        // A row without an ItemPrivateChat is recorded too, so RemoveUIPrivate can still find it.
        m_dictUI.insert_or_assign(partner, engine::ObjRef<engine::GameObject>(row));
    }
}

void NodePrivateChat::RemoveUIPrivate(std::int64_t partner) {
    const auto found = m_dictUI.find(partner);
    if (found == m_dictUI.end()) return;
    if (engine::GameObject* row = found->second.get()) engine::Destroy(row);
    m_dictUI.erase(found);
}
