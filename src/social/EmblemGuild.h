/*
 * Plain records for the emblem parts, with tables that tie their fields to JSON keys, so the two
 * lists can be read along with the record that holds them.
 */
#pragma once
// Guild emblem parts (background patterns and symbols) with the guild level each needs.

#include <string>
#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

struct ListPattern {
    std::string id;
    int level = 0;
};

struct ListSymbol {
    std::string id;
    int level = 0;
};

struct EmblemGuild {
    std::vector<ListPattern> listPattern;
    std::vector<ListSymbol> listSymbol;
};

// A new field needs an entry in its type's table too, or it has no JSON key.
template <>
struct JsonFields<ListPattern> {
    static constexpr auto members =
        std::tuple{jsonMember("id", &ListPattern::id), jsonMember("level", &ListPattern::level)};
};
template <>
struct JsonFields<ListSymbol> {
    static constexpr auto members =
        std::tuple{jsonMember("id", &ListSymbol::id), jsonMember("level", &ListSymbol::level)};
};
// The list elements are mapped through the two specialisations above.
template <>
struct JsonFields<EmblemGuild> {
    static constexpr auto members = std::tuple{jsonMember("listPattern", &EmblemGuild::listPattern),
                                               jsonMember("listSymbol", &EmblemGuild::listSymbol)};
};
