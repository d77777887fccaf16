#pragma once
// Guild levels: per level the member limit and the price of the next level.

#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

struct GuildUpLevel {
    int level = 0;
    int member = 0;
    int upCost = 0;
};

struct RootGuild {
    std::vector<GuildUpLevel> guild;
};

template <>
struct JsonFields<GuildUpLevel> {
    static constexpr auto members = std::tuple{jsonMember("level", &GuildUpLevel::level),
                                               jsonMember("member", &GuildUpLevel::member),
                                               jsonMember("upCost", &GuildUpLevel::upCost)};
};
template <>
struct JsonFields<RootGuild> {
    static constexpr auto members = std::tuple{jsonMember("guild", &RootGuild::guild)};
};
