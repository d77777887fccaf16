#pragma once
// How a mode's request builder sends one command: a developer log line, a new parameter
// object led by Int "cmdid", the command's keys, and the extension request through
// ServerRequests (nothing goes out without a connection component). Main thread only.

#include <cstdint>
#include <string>

#include "platform/net/ParamObject.h"

class ModeRequest {
public:
    /// A parameter object holding only "cmdid".
    static engine::ParamObject command(std::int32_t cmdid);
    /// Logs and sends `params` under `extension`.
    static void send(const std::string& extension, const engine::ParamObject& params);
};
