#pragma once
// The friends screen, as far as other screens read it: which tab is open. Its instance is
// set while the screen exists. Main thread only.

#include <cstdint>

#include "platform/core/Behaviour.h"

class FriendUI : public engine::Behaviour {
public:
    static FriendUI* instance;
    /// The open tab: 0 requests, 1 add friend, 2 blocked list, -1 none.
    std::int32_t current_node = -1;

protected:
    void Awake() override;
    void OnDestroy() override;
};
