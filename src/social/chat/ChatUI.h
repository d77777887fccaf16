#pragma once
// The chat screen ("Scenes/ChatScene", screen id 13): three tabs of the public kinds (0 global,
// 1 channel, 2 alliance), the private button (3: the list of conversations, then one), the
// message view and the input line. Everything it shows comes from one load reply (31000,
// sent each time it is shown) and the pushes that arrive while it is active; switching tabs
// sends nothing. A sent message shows only when the server pushes it back.
// Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "social/chat/M_Chat.h"
#include "social/chat/PrivateChats.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
}  // namespace engine
class NodeChat;
class NodePrivateChat;
struct M_Friend;

class ChatUI : public engine::Behaviour {
public:
    static constexpr std::int32_t kPrivate = 3;
    static constexpr std::int32_t kAlliance = 2;
    /// The opener's wait before it looks for the conversation, in seconds.
    static constexpr float kOpenerWait = 0.2f;
    static constexpr float kCloseWait = 0.4f;
    static constexpr const char* kTemplate = "Scenes/ChatScene";

    static ChatUI* instance;

    engine::ObjRef<engine::GameObject> PanelChat;
    engine::ObjRef<NodeChat> boxChat;
    engine::ObjRef<NodePrivateChat> boxPrivateChat;
    engine::ObjRef<engine::GameObject> boxSend;
    engine::ObjRef<engine::GameObject> boxTrans;
    std::array<engine::ObjRef<engine::Button>, 3> arrButton;
    engine::ObjRef<engine::Button> btnPrivate;
    std::array<engine::ObjRef<engine::GameObject>, 3> imgActive;
    std::int32_t curtType = 0;
    std::int64_t curtUID = 0;
    PublicChats m_dictChat;
    PrivateChats m_dictChatPrivate;
    std::string sprBtnPrivateActice;
    std::string sprBtnPrivateNormal;
    engine::ObjRef<engine::InputField> txtInputTMP;
    /// The panel's animation flag "show" (an animator resets it when the screen hides).
    bool panelShowFlag = false;

    void SetUIButton(std::int32_t pType);
    void OnTouchSend();
    void SetDataChat(PublicChats chats, PrivateChats conversations);
    void SetRecordMess(const M_MessageChat& message, std::int32_t kind, std::int64_t senderId);
    void HandleRemovePrivateChat(std::int64_t partner);
    void LoadUIChat(std::int32_t kind);
    void LoadListChatPrivate(const PrivateChats& conversations);
    void LoadUIChatPrivate(const M_Chat& conversation);
    void CheckNewMessPrivate(const M_MessageChat& message, std::int64_t senderId);
    void AddNewMessPrivate(const M_MessageChat& message);
    void ShowPlayerInfo(std::int64_t uId) const;
    /// Opens a conversation with a player after 200 ms; a new partner gets "Hello!".
    void CreatePMFromGuildScene(std::int32_t kind, const M_Friend& player);
    void ShowHidePanelChat();
    void ChangeChannel(std::int32_t, std::int64_t) {}
    void UpdateGuiTypeChat(std::int32_t) {}
    /// The picker's emoji go to the end of the input.
    void appendToInput(const std::string& markup);

    /// The screen's templates, the reply hooks and the profile's message hook.
    static void registerFeature();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Routine openConversation(engine::ObjRef<ChatUI> self, std::int32_t kind,
                                            std::int64_t partner);
    static engine::Routine closePanel(engine::ObjRef<ChatUI> self);
    void showPrivateButton(bool active);
    void showBoxes(bool chat, bool list, bool send);
};
