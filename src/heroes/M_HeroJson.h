#pragma once
// M_Hero read by member name (the maximum-stat table): kind, level, power and the 13 stats
// under their member names ("elusivness", not the hero table's "elusiveness").

#include <tuple>

#include "data/JsonRecord.h"
#include "heroes/M_Hero.h"

template <>
struct JsonFields<M_Hero> {
    static constexpr auto members = std::tuple{
        jsonMember("id", &M_Hero::id),
        jsonMember("name", &M_Hero::name),
        jsonMember("star", &M_Hero::star),
        jsonMember("maxStar", &M_Hero::maxStar),
        jsonMember("level", &M_Hero::level),
        jsonMember("kingdom", &M_Hero::kingdom),
        jsonMember("element", &M_Hero::element),
        jsonMember("power", &M_Hero::power),
        jsonMember("health", &M_Hero::health),
        jsonMember("strength", &M_Hero::strength),
        jsonMember("intelligence", &M_Hero::intelligence),
        jsonMember("dexterity", &M_Hero::dexterity),
        jsonMember("armor", &M_Hero::armor),
        jsonMember("magicResistance", &M_Hero::magicResistance),
        jsonMember("agility", &M_Hero::agility),
        jsonMember("crit", &M_Hero::crit),
        jsonMember("critBonus", &M_Hero::critBonus),
        jsonMember("armorPenetration", &M_Hero::armorPenetration),
        jsonMember("magicPenetration", &M_Hero::magicPenetration),
        jsonMember("tenacity", &M_Hero::tenacity),
        jsonMember("elusivness", &M_Hero::elusivness),
        jsonMember("description", &M_Hero::description),
        jsonMember("weaponType", &M_Hero::weaponType),
        jsonMember("status", &M_Hero::status),
    };
};
