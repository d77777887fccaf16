#pragma once
// The game-server login result. A success marks the connection logged in, asks for the energy
// state, clears and reloads the player caches, and then either builds the player record and
// takes a freshly logged-in player on to the loading scene (action 0), or, after a dropped
// connection, asks the open popup and the current screen for their data again (action 1). It
// ends by switching on the lag monitor. A login error is logged and shows the connection
// dialog, whose OK reloads "StartScenes"; a login key the server does not know (code 3) is
// first replaced through the login API. A re-login answered before any fresh login loaded the
// player cannot go on and gets the connection dialog too.

#include "connection/HandleLogin.h"

namespace engine {
class ParamObject;
}

class GameHandleLogin : public HandleLogin {
public:
    using HandleLogin::HandleLogin;

    void OnLoginSuccess(const engine::GameEvent& event) override;
    void OnLoginError(const engine::GameEvent& event) override;

    /// The re-login requests of the open popup and of the current screen.
    static void ReloadAPIPopup();
    static void LoadAPIScene();

private:
    /// A login reply that cannot be used: the client goes and the start-up failure dialog
    /// offers a new start.
    void abandonLogin();
    static bool freshLogin(const engine::ParamObject& data);
    /// Tears the refused client down and asks the login API for a new key (the way back may
    /// ask again and again; the start-up once). False when it does not.
    bool askForNewLoginKey();
    static void enableLagMonitor();
};
