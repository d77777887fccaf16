#pragma once
// One row of the friend list: avatar, name, server, campaign stage, power, last seen, the two
// heart buttons, attack and profile. The heart buttons change at the tap, before any reply;
// the badge id "friends_sar_" + id is on while a heart can be sent or received. Main thread
// only.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/M_Friend.h"

class AvaPrf;
class C_Node;
namespace engine {
class Button;
class Template;
class Text;
}  // namespace engine

class ItemFriendList : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Friend/ItemFriendList";
    static constexpr const char* kBadgeParent = "friends_sar_id";

    engine::ObjRef<AvaPrf> prefAvatar;
    engine::ObjRef<engine::Text> name, server, campaign, power, time;
    engine::ObjRef<engine::Button> btnSend, btnReceive, btnAttack;
    std::optional<M_Friend> m_friend;
    engine::ObjRef<C_Node> noti;

    void SetDataItem(const M_Friend& player);
    void SendHead();
    void SendReceive();
    /// Both heart buttons off and the badge id off (after send-and-receive-all).
    void DisableButton();
    void OnTouchShowProfile();
    void OnTouchAttack();

    /// "friends_sar_" + the friend's id.
    std::string badgeId() const;
    static std::string badgeIdOf(std::int64_t uid);

    static engine::GameObject* build(const engine::Template& source);
};
