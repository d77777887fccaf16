#pragma once
// The friends settings panel: a tab strip of its own over the friends screen's requests, add
// and blocked panels. Showing it asks for suggestions (61016); hiding it asks for the friend
// list again (61000) for the screen behind. Main thread only.

#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class NodeAddFriend;
class NodeFriendBlocked;
class NodeFriendRequest;
namespace engine {
class Button;
}  // namespace engine

class FriendSetting : public engine::Behaviour {
public:
    static FriendSetting* instance;

    engine::ObjRef<NodeFriendRequest> NodeRequest;
    engine::ObjRef<NodeAddFriend> NodeAdd;
    engine::ObjRef<NodeFriendBlocked> NodeBlock;
    engine::ObjRef<engine::Button> btnRequest, btnAdd, btnBlocked;
    /// 0 requests, 1 add, 2 blocked.
    std::int32_t current_tab = 0;

    void OnTouchRequest();
    void OnTouchAdd();
    void OnTouchBlocked();
    void onBack() {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void selectTab(std::int32_t tab);
};
