#pragma once
// The game-server login request (1002) and the logout. Callers make a new LoginSendUtil each
// time. A login goes out only on a connected main client that is not logged in yet: a second
// 1002 on a logged-in connection is refused here (logged), whoever asks for it.

#include <cstdint>
#include <string>

namespace engine {
class ParamObject;
}

class LoginSendUtil {
public:
    /// `action` 0 for a fresh login, 1 for a re-login after a dropped connection.
    void sendLoginRequest(const std::string& token, std::int32_t lt, std::int32_t action);
    void sendLogout();

    /// The login parameters {"cmdid", "tk", "lt", "did", "os", "action"}, in this order.
    static engine::ParamObject loginParams(const std::string& token, std::int32_t lt,
                                           std::int32_t action);
};
