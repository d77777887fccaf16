/*
 * Holds a list of power thresholds, each a text id with a whole number, and the tables that tie
 * both records to their JSON keys.
 */
#pragma once
// The power thresholds a guild may require of applicants.

#include <string>
#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

struct Power {
    std::string id;
    int point = 0;
};

struct RequirementGuild {
    std::vector<Power> power;
};

template <>
struct JsonFields<Power> {
    static constexpr auto members =
        std::tuple{jsonMember("id", &Power::id), jsonMember("point", &Power::point)};
};
template <>
struct JsonFields<RequirementGuild> {
    static constexpr auto members = std::tuple{jsonMember("power", &RequirementGuild::power)};
};
