#pragma once
// The kinds of guild log entries; an entry of kind X shows the term X + "_desc".

#include <string>
#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

struct TextLog {
    std::string id;
    std::string desc;
};

struct ObjectTextLog {
    std::vector<TextLog> list;
};

template <>
struct JsonFields<TextLog> {
    static constexpr auto members =
        std::tuple{jsonMember("id", &TextLog::id), jsonMember("desc", &TextLog::desc)};
};
template <>
struct JsonFields<ObjectTextLog> {
    static constexpr auto members = std::tuple{jsonMember("list", &ObjectTextLog::list)};
};
