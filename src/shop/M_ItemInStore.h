#pragma once
// One item a soft-currency store can sell, with its price.

#include <tuple>

#include "data/JsonRecord.h"
#include "data/M_ItemRes.h"
#include "data/M_ItemResJson.h"

struct M_ItemInStore {
    M_ItemRes price;
    M_ItemRes item;
};

template <>
struct JsonFields<M_ItemInStore> {
    static constexpr auto members = std::tuple{jsonMember("price", &M_ItemInStore::price),
                                               jsonMember("item", &M_ItemInStore::item)};
};
