/*
 * Two plain string records, one language and the list of them, each with a table that ties JSON
 * keys to members.
 */
#pragma once
// The languages a guild may declare.

#include <string>
#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

struct GuildLanguage {
    std::string id;
    std::string name;
    std::string shortcut;
};

struct ListGuildLanguage {
    std::vector<GuildLanguage> listLanguage;
};

template <>
struct JsonFields<GuildLanguage> {
    // The quoted keys must match the JSON text, so renaming a member must leave them alone.
    static constexpr auto members =
        std::tuple{jsonMember("id", &GuildLanguage::id), jsonMember("name", &GuildLanguage::name),
                   jsonMember("shortcut", &GuildLanguage::shortcut)};
};
template <>
struct JsonFields<ListGuildLanguage> {
    static constexpr auto members =
        std::tuple{jsonMember("listLanguage", &ListGuildLanguage::listLanguage)};
};
