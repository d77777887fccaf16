#pragma once
// The incoming friend requests: the last received first, accept or decline one or all.
// Decline-all empties the count at once; the rows go when the reply succeeds.

#include "social/FriendRowPanel.h"

class NodeFriendRequest : public FriendRowPanel {
public:
    void BtnCancelAll();
    void BtnAcceptAll();
    /// After accept-all or decline-all succeeded: every row and its badge id go.
    void RemoveAllItem();

protected:
    Kind kind() const override { return {0, "Friends", ::ItemFriendSetting::kRequest, true, true}; }
};
