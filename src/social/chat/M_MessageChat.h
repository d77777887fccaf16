#pragma once
// One chat message. In a loaded list `uId` is the author; in a pushed message it is the other
// party (the receiver when the local player sent it), so private messages file by partner.

#include <cstdint>
#include <optional>
#include <string>

#include "social/M_LogGuild.h"

struct M_MessageChat {
    std::int64_t uId = 0;
    std::string uName;
    /// Plain text with optional emoji markup, or a sticker code.
    std::string message;
    /// Unix seconds (UTC).
    std::int32_t time = 0;
    std::int32_t level = 0;
    std::string avaId;
    /// Pushed: the sender; loaded: the author when it is the local player, else 0.
    std::int64_t sender = 0;
    /// Pushed: the receiver; loaded: the author when it is another player, else 0.
    std::int64_t receiver = 0;
    std::int32_t frame = 0;
    /// Set only on the alliance panel's entries that carry a guild log line.
    std::optional<M_LogGuild> logGuild;
};
