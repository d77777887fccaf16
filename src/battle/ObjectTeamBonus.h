#pragma once
// The team bonuses: per kingdom its description and stat buffs, plus the light and dark
// texts. Read whole by member name. Also the rule that turns a team's kingdoms into the bonus
// it earns.

#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "data/JsonRecord.h"
#include "data/Statbuff.h"

struct BuffBonus {
    std::string attr;
    int rate = 0;
};

struct KingdomBonus {
    int id = 0;
    std::vector<std::string> desc;
    std::vector<Statbuff> statbuff;
    std::vector<BuffBonus> bonus;
};

struct Light1 {
    std::vector<std::string> desc;
};

struct Dark {
    std::vector<std::string> desc;
};

struct ObjectTeamBonus {
    /// Bonus ids: what a team of kingdoms earns.
    static constexpr int kNone = -1;
    static constexpr int kThree = 0;        // three of one kingdom
    static constexpr int kThreeAndTwo = 1;  // three of one, two of another
    static constexpr int kFour = 2;
    static constexpr int kFive = 3;

    std::vector<KingdomBonus> kingdom;
    Light1 light;
    Dark dark;

    /// The bonus id of the kingdoms of a team (one entry per hero).
    static int GetIdEffectTeam(std::span<const std::string> kingdoms);
};

template <>
struct JsonFields<Statbuff> {
    static constexpr auto members =
        std::tuple{jsonMember("attr", &Statbuff::attr), jsonMember("rate", &Statbuff::rate)};
};
template <>
struct JsonFields<BuffBonus> {
    static constexpr auto members =
        std::tuple{jsonMember("attr", &BuffBonus::attr), jsonMember("rate", &BuffBonus::rate)};
};
template <>
struct JsonFields<KingdomBonus> {
    static constexpr auto members = std::tuple{
        jsonMember("id", &KingdomBonus::id), jsonMember("desc", &KingdomBonus::desc),
        jsonMember("statbuff", &KingdomBonus::statbuff), jsonMember("bonus", &KingdomBonus::bonus)};
};
template <>
struct JsonFields<Light1> {
    static constexpr auto members = std::tuple{jsonMember("desc", &Light1::desc)};
};
template <>
struct JsonFields<Dark> {
    static constexpr auto members = std::tuple{jsonMember("desc", &Dark::desc)};
};
template <>
struct JsonFields<ObjectTeamBonus> {
    static constexpr auto members = std::tuple{jsonMember("kingdom", &ObjectTeamBonus::kingdom),
                                               jsonMember("light", &ObjectTeamBonus::light),
                                               jsonMember("dark", &ObjectTeamBonus::dark)};
};
