#pragma once
// The blocked players, in the server's order, each with unblock.

#include "social/FriendRowPanel.h"

class NodeFriendBlocked : public FriendRowPanel {
protected:
    Kind kind() const override {
        return {2, "LB_FriendBlock", ::ItemFriendSetting::kBlocked, false, false};
    }
};
