#pragma once
// Replies of the extension "friend", as far as the player-profile popup takes them: the
// friend info (61015) fills the popup while it exists. Other numbers are ignored. Each reply
// hides the spinner first; a non-zero "ec" goes to the error toast. Main thread only.

namespace engine {
class ParamObject;
}

class FriendHandle {
public:
    static void onMessage(const engine::ParamObject& params);

private:
    static void handleFriendInfo(const engine::ParamObject& params);
};
