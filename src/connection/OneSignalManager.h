#pragma once
// Push notifications: starts the push SDK when the start-up scene starts (the test app id in
// test builds, the live one otherwise; both build settings in config/sdk.json), and on each
// fresh login registers the player's external id ("<server id>_<player id>") with the SDK and
// the game server. Opened notifications change nothing in the game. Keeps no state.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/sdk/Push.h"

class OneSignalManager : public engine::Behaviour {
public:
    /// "3_100045" for server 3 and player 100045.
    static std::string externalUserId(std::int32_t serverId, std::int64_t playerId);
    /// For the login-success path, right after the login token is stored: a fresh login
    /// (`action` 0) hands the external id to the SDK and sends it with push_notify 1023; a
    /// re-login after a lost connection (any other action) does nothing.
    static void OnLoginSucceeded(std::int32_t action, std::int32_t serverId, std::int64_t playerId);

    static void HandleNotificationOpened(const engine::sdk::Push::OpenedNotification& opened);

protected:
    void Start() override;
};
