#pragma once
// M_ItemRes read by member name inside whole-object tables ("id", "amount", "perminute",
// "fx").

#include <tuple>

#include "data/JsonRecord.h"
#include "data/M_ItemRes.h"

template <>
struct JsonFields<M_ItemRes> {
    static constexpr auto members = std::tuple{
        jsonMember("id", &M_ItemRes::id), jsonMember("amount", &M_ItemRes::amount),
        jsonMember("perminute", &M_ItemRes::perminute), jsonMember("fx", &M_ItemRes::fx)};
};
