#pragma once
// The logged-in player, built from the game-server login reply of a fresh login and kept in
// GameManager::m_User until the next fresh login.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class ParamObject;
}

class M_User {
public:
    std::int64_t uId = 0;
    std::string uName;
    std::string dName;
    std::string avaId;
    /// The game server's login key; stored as "loginToken" at login, never logged.
    std::string tk;
    std::string chatChannel;
    /// The account's language code; empty when never chosen.
    std::string language;
    /// Tutorial stage: four integers joined by ",".
    std::string stage;
    std::string account_id;
    std::int32_t level = 0;
    /// Honour level.
    std::int32_t vip = 0;
    std::int32_t cp = 0;
    std::int32_t frameId = 0;
    std::int32_t sid = 0;
    /// 0 male, any other value female.
    std::int32_t gender = 0;
    /// Idle-reward time in seconds.
    float afkTime = 0;
    bool first_server = false;
    /// Linked social networks (1 FACEBOOK, 2 GOOGLE).
    std::vector<std::int32_t> linked;
    /// Finished tutorial ids.
    std::vector<std::int32_t> listTutSuccess;

    M_User() = default;
    /// Reads the login reply; a key of the wrong kind throws engine::ParamReadError.
    explicit M_User(const engine::ParamObject& data);

    /// What a fresh login stores from the record: "first_server" (the server id, on the
    /// account's first server) and the language (sent with 1006 when the account has none).
    void ApplyLoginSettings() const;
};
