#pragma once
// Replies of the extensions "user", "vip" and "social". Every reply's 16-bit "ec" is read
// first: a non-zero code goes to the error toast and the reply stops there (3200 and 62002
// only log it). Data effects (player record, caches, stored settings, server switch) apply
// here; what a reply shows goes to the screen that registered for it in `screens`, so a
// reply for a screen that is not open only updates data.
// Main thread only, inside the frame's event pump.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"

namespace engine {
class ParamObject;
}

/// One chat channel of the channel-list reply.
struct ChatChannelRow {
    std::string id;
    std::string name;
    bool is_in = false;
    bool is_full = false;
};

class HandleUserInfo {
public:
    using Params = std::function<void(const engine::ParamObject&)>;
    using Action = std::function<void()>;

    /// The screens that show these replies; each is empty while its screen does not exist.
    struct Screens {
        Params profileInfo;                                   // 1003
        std::function<void(const std::string&)> displayName;  // 1004: profile and header
        /// 1004 during the tutorial: re-enable its buttons, mark the rename step finished, and
        /// end the tutorial when `endTutorial` (off the account's first server, or cheatTut).
        std::function<void(bool endTutorial)> tutorialRenamed;
        Params serverList;         // 1012
        Params setting;            // 1013
        Action closeServerSwitch;  // 1014: profile panel and server-switch screen
        /// 1009: whether the server took the avatar picker's change (after the error rule).
        std::function<void(bool accepted)> avatarChange;
        /// 1015: the reward popup, which credits the items to the player caches.
        std::function<void(const std::vector<M_ItemRes>&)> showRewards;
        std::function<void(const std::vector<ChatChannelRow>&)> channelList;  // 1016
        Action closeAccountManagement;                                        // 1018
        Action linkSuccess;                                                   // 1019
        Action linkError;          // 1019 with an error code
        Action supportSent;        // 1020: empties the support form
        Params otherPlayer;        // 3200
        Params offlineFight;       // 3201, the hero handler's
        Params honorClaimed;       // 62000
        Params honorStatus;        // 62001
        Action vipTimesChanged;    // 62002: the header redraws both timers
        Action playerInfoChanged;  // 62003: the header redraws the player
    };
    static Screens screens;

    static void onMessage(const engine::ParamObject& params);

private:
    static void handleUpdateDname(const engine::ParamObject& params);
    static void handleGetServerInfo(const engine::ParamObject& params);
    static void handleGiftCode(const engine::ParamObject& params);
    static void handleGetListChannel(const engine::ParamObject& params);
    static void handleSwitchAccount(const engine::ParamObject& params);
    static void handleGetInfo(const engine::ParamObject& params);
    static void handleHonorNoti(const engine::ParamObject& params);
    /// Closes and drops the game-server client and runs the start-up sequence again.
    static void restartOnNewServer();
};
