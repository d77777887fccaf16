/*
 * Runs the chat screen from two maps, public chats by kind and private conversations by partner.
 * Opening it requests a load, whose answer arrives in SetDataChat and fills both; pushed messages
 * are then appended to the maps and also drawn if their chat is the one on view. curtType and
 * curtUID say which chat that is, and sending uses the same pair. Tabs switch the visible boxes
 * before they load data, because the loaders skip a box that is inactive.
 */
#include "social/chat/ChatUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "social/M_Friend.h"
#include "social/chat/ChatSendUtil.h"
#include "social/chat/ChatTranslation.h"
#include "social/chat/NodeChat.h"
#include "social/chat/NodePrivateChat.h"

ChatUI* ChatUI::instance = nullptr;

void ChatUI::Awake() {
    // The first screen to wake keeps the slot, and OnDestroy clears it only for its holder, so a
    // second one cannot take it over or empty it.
    if (!instance) instance = this;
}

void ChatUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The old public chats are dropped before the request, so the global tab selected here starts
// empty and fills when the answer reaches SetDataChat.
void ChatUI::OnEnable() {
    m_dictChat.clear();
    ChatSendUtil::LoadChatScene(0);
    if (NotiManager::instance) NotiManager::instance->RecNoti(false, {"chat#item_0"});
    SetUIButton(0);
    curtType = 0;
    ui_build::setShown(boxTrans, true);
}

void ChatUI::OnDisable() {
    m_dictChat.clear();
    m_dictChatPrivate.clear();
    curtType = 0;
    curtUID = 0;
    panelShowFlag = false;
}

void ChatUI::showPrivateButton(bool active) {
    engine::Button* button = btnPrivate.get();
    if (!button) return;
    button->setInteractable(true);
    const std::string& sprite = active ? sprBtnPrivateActice : sprBtnPrivateNormal;
    // An empty sprite name leaves the current picture in place.
    if (auto* face = button->getComponent<engine::Image>(); face && !sprite.empty())
        face->setSprite(sprite);
}

void ChatUI::showBoxes(bool chat, bool list, bool send) {
    ui_build::setShown(boxChat, chat);
    ui_build::setShown(boxPrivateChat, list);
    ui_build::setShown(boxSend, send);
}

void ChatUI::SetUIButton(std::int32_t pType) {
    curtType = pType;
    // A missing room is only logged; the tab still opens and shows what is stored for that kind.
    if (GameManager::instance && !GameManager::instance->chatRoomDict.contains(pType))
        ENGINE_LOG_DEV("chat kind ", pType, " has no joined room");
    const bool isPrivate = pType == kPrivate;
    for (std::size_t i = 0; i < arrButton.size(); ++i) {
        // The chosen tab is made non-interactable, so it cannot be pressed again while open. For
        // the private kind no tab is chosen and all three stay pressable.
        const bool chosen = !isPrivate && static_cast<std::int32_t>(i) == pType;
        if (engine::Button* tab = arrButton[i].get()) tab->setInteractable(!chosen);
        ui_build::setShown(imgActive[i], chosen);
    }
    showPrivateButton(isPrivate);
    if (isPrivate) {
        showBoxes(false, true, false);
        LoadListChatPrivate(m_dictChatPrivate);
    } else {
        showBoxes(true, false, true);
        LoadUIChat(curtType);
    }
}

void ChatUI::LoadUIChat(std::int32_t kind) {
    NodeChat* view = boxChat.get();
    if (!view || !view->gameObject()->activeInHierarchy()) return;
    const auto found = m_dictChat.find(kind);
    if (found != m_dictChat.end())
        view->SetData(found->second);
    else
        view->Clear();
}

void ChatUI::LoadListChatPrivate(const PrivateChats& conversations) {
    NodePrivateChat* list = boxPrivateChat.get();
    if (list && list->gameObject()->activeInHierarchy()) list->SetData(conversations);
}

// Opens one conversation in the message view shared with the public chats. Setting curtUID makes
// later sends and pushes match this partner.
void ChatUI::LoadUIChatPrivate(const M_Chat& conversation) {
    curtUID = conversation.receiverId;
    showBoxes(true, false, true);
    if (NodeChat* view = boxChat.get()) view->SetData(conversation);
}

void ChatUI::SetDataChat(PublicChats chats, PrivateChats conversations) {
    // The alliance tab is visible only if the load brought an alliance chat. This has to be read
    // before the map is moved away below.
    if (engine::Button* alliance = arrButton[kAlliance].get())
        alliance->gameObject()->setActive(chats.contains(kAlliance));
    m_dictChat = std::move(chats);
    m_dictChatPrivate = std::move(conversations);
    if (curtType == kPrivate)
        LoadListChatPrivate(m_dictChatPrivate);
    else
        LoadUIChat(curtType);
}

void ChatUI::SetRecordMess(const M_MessageChat& message, std::int32_t kind, std::int64_t senderId) {
    if (kind == kPrivate) {
        CheckNewMessPrivate(message, senderId);
        return;
    }
    const auto found = m_dictChat.find(kind);
    if (found == m_dictChat.end()) return;  // a kind the last load did not bring
    // The message is stored whichever tab is open, so it is there when the player switches; the
    // view is touched only if its kind is showing.
    found->second.lstMess.push_back(message);
    if (kind == curtType)
        if (NodeChat* view = boxChat.get()) view->LoadNewMess(message, kind, senderId, false);
}

void ChatUI::CheckNewMessPrivate(const M_MessageChat& message, std::int64_t senderId) {
    AddNewMessPrivate(message);
    // A private message is drawn only if its uId is the open partner; otherwise it is just stored.
    if (curtType == kPrivate && message.uId == curtUID)
        if (NodeChat* view = boxChat.get()) view->LoadNewMess(message, kPrivate, senderId, true);
}

void ChatUI::AddNewMessPrivate(const M_MessageChat& message) {
    const auto found = m_dictChatPrivate.find(message.uId);
    if (found != m_dictChatPrivate.end()) {
        found->second.lstMess.push_back(message);
        return;
    }
    // The first message of an unknown partner starts a conversation, with the partner's name,
    // avatar, level and frame taken from the message itself.
    M_Chat conversation;
    conversation.type = kPrivate;
    conversation.name = message.uName;
    conversation.receiverName = message.uName;
    conversation.receiverId = message.uId;
    conversation.receiverAvar = message.avaId;
    conversation.receiverLevel = message.level;
    conversation.receiverFrame = message.frame;
    conversation.lstMess.push_back(message);
    m_dictChatPrivate.insert_or_assign(message.uId, std::move(conversation));
}

void ChatUI::HandleRemovePrivateChat(std::int64_t partner) {
    if (m_dictChatPrivate.erase(partner) == 0) return;
    if (NodePrivateChat* list = boxPrivateChat.get()) list->RemoveUIPrivate(partner);
}

void ChatUI::OnTouchSend() {
    engine::InputField* input = txtInputTMP.get();
    if (!input || input->text().empty()) return;
    // The input is emptied only when the send was accepted, so a refused text stays for another
    // try.
    if (ChatSendUtil::SendMessage(curtUID, curtType, input->text())) input->setText("");
}

void ChatUI::appendToInput(const std::string& markup) {
    if (engine::InputField* input = txtInputTMP.get()) input->setText(input->text() + markup);
}

void ChatUI::ShowPlayerInfo(std::int64_t uId) const {
    if (uId != 0 && GameManager::instance) GameManager::instance->ShowPlayerProfile(uId, false);
}

void ChatUI::CreatePMFromGuildScene(std::int32_t kind, const M_Friend& player) {
    // Only the uid is handed on, by value, so the player's record need not outlive the wait.
    StartCoroutine(openConversation(engine::ObjRef<ChatUI>(this), kind, player.uid));
}

engine::Routine ChatUI::openConversation(engine::ObjRef<ChatUI> self, std::int32_t kind,
                                         std::int64_t partner) {
    co_await engine::WaitForSeconds(kOpenerWait);
    // The screen may be destroyed during the wait, so it is looked up again before any member is
    // used.
    ChatUI* screen = self.get();
    if (!screen) co_return;
    screen->showPrivateButton(true);
    // Every tab is released and unmarked, so the player can leave the conversation for any public
    // chat.
    for (std::size_t i = 0; i < screen->arrButton.size(); ++i) {
        if (engine::Button* tab = screen->arrButton[i].get()) tab->setInteractable(true);
        ui_build::setShown(screen->imgActive[i], false);
    }
    screen->curtType = kind;
    screen->curtUID = partner;
    const auto found = screen->m_dictChatPrivate.find(partner);
    if (found != screen->m_dictChatPrivate.end()) {
        screen->LoadUIChatPrivate(found->second);
        co_return;
    }
    // Without a stored conversation the view is emptied and a greeting is sent to open one.
    screen->showBoxes(true, false, true);
    if (NodeChat* view = screen->boxChat.get()) view->Clear();
    ChatSendUtil::SendMessage(partner, kind, "Hello!");
}

void ChatUI::ShowHidePanelChat() {
    if (!PanelChat.get()) return;
    // The flag is set once a close has begun, so a second press during the wait starts no second
    // coroutine. OnDisable resets it for the next opening.
    if (!panelShowFlag) StartCoroutine(closePanel(engine::ObjRef<ChatUI>(this)));
    panelShowFlag = !panelShowFlag;
}

engine::Routine ChatUI::closePanel(engine::ObjRef<ChatUI> self) {
    co_await engine::WaitForSeconds(kCloseWait);
    if (self.get() && UiManager::instance) UiManager::instance->showChatScene(false);
}
