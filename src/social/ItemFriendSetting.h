#pragma once
// One player row of the requests (kind 0: decline, accept), add (kind 1: add) and blocked
// (kind 2: unblock) panels. A request row keeps the badge id "friends_fr_" + id on until it
// is answered. Decline, accept and unblock remove the row at the tap, before the reply.
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/M_Friend.h"

class AvaPrf;
class C_Node;
class FriendRowPanel;
namespace engine {
class Button;
class Template;
class Text;
}  // namespace engine

class ItemFriendSetting : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Friend/ItemFriendSetting";
    static constexpr const char* kBadgeParent = "friends_fr_id";
    static constexpr std::int32_t kRequest = 0;
    static constexpr std::int32_t kAdd = 1;
    static constexpr std::int32_t kBlocked = 2;

    engine::ObjRef<AvaPrf> prefAvatar;
    engine::ObjRef<engine::Button> btnAddFriend, btnRestore, btnCancel, btnAccept;
    engine::ObjRef<engine::GameObject> icMale, icFemale;
    engine::ObjRef<engine::Text> name, power;
    std::optional<M_Friend> m_friend;
    engine::ObjRef<FriendRowPanel> m_parent;
    std::function<void(const M_Friend&)> m_callback;
    engine::ObjRef<C_Node> noti;

    void SetDataItem(const M_Friend& player, std::int32_t kind);
    void SetDelegate(FriendRowPanel* parent);
    void SetCallback(std::function<void(const M_Friend&)> callback) {
        m_callback = std::move(callback);
    }

    void OnTouchAddFriend();
    void OnTouchDeleteRequest();
    void OnTouchAcceptRequest();
    void OnTouchRestore();
    void OnTouchShowProfile();

    /// "friends_fr_" + the player's id.
    std::string badgeId() const;

    static engine::GameObject* build(const engine::Template& source);

private:
    /// Destroys the row and lets the owning panel recount.
    void removeSelf();
};
