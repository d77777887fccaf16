#pragma once
// Base of the login-event handler: login success, login error and logout. The base versions
// do nothing but log the logout; the game's login handling derives from it.

#include <memory>
#include <string>

namespace engine {
struct GameEvent;
}
class SmartFoxConnection;

class HandleLogin {
public:
    explicit HandleLogin(SmartFoxConnection& connection) : smartFoxConnection(&connection) {}
    virtual ~HandleLogin() = default;
    HandleLogin(const HandleLogin&) = delete;
    HandleLogin& operator=(const HandleLogin&) = delete;

    virtual void OnLoginSuccess(const engine::GameEvent&) {}
    virtual void OnLoginError(const engine::GameEvent&) {}
    virtual void OnLogOut(const engine::GameEvent& event);

    /// The game's login handler.
    static std::unique_ptr<HandleLogin> NewFromName(SmartFoxConnection& connection);

    static std::string notificationError;
    SmartFoxConnection* smartFoxConnection;
};
