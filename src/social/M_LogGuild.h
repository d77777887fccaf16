#pragma once
// One guild log entry, and the log reply (25005) read whole: one list of entries a day.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

struct M_LogGuild {
    /// The event kind (a row of "CFG_Guild/log").
    std::string id;
    /// Unix seconds (UTC).
    std::int32_t time = 0;
    /// Values for the placeholders of the kind's text, in order.
    std::vector<std::string> param;
};

struct RootObjectLog {
    /// One inner list a day, each in the server's order.
    std::vector<std::vector<M_LogGuild>> logs;
};

template <>
struct JsonFields<M_LogGuild> {
    static constexpr auto members =
        std::tuple{jsonMember("id", &M_LogGuild::id), jsonMember("time", &M_LogGuild::time),
                   jsonMember("param", &M_LogGuild::param)};
};
template <>
struct JsonFields<RootObjectLog> {
    static constexpr auto members = std::tuple{jsonMember("logs", &RootObjectLog::logs)};
};
