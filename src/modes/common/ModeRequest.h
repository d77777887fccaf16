#pragma once
// How a mode's request builder sends one command: a developer log line, a new parameter
// object led by Int "cmdid", the command's keys, and the extension request through
// ServerRequests (nothing goes out without a connection component). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleSetupSendUtil.h"
#include "platform/net/ParamObject.h"

class ModeRequest {
public:
    /// A parameter object holding only "cmdid".
    static engine::ParamObject command(std::int32_t cmdid);
    /// Logs and sends `params` under `extension`.
    static void send(const std::string& extension, const engine::ParamObject& params);
    /// The tail of every fight request: "team" always, "sage_current_skill_list" only when a
    /// skill is chosen.
    static void putFight(engine::ParamObject& params, const TeamArray& team,
                         const std::vector<std::string>& skills);
};
