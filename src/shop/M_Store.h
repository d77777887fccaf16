#pragma once
// A soft-currency store: its size, refresh prices and the slots it sells.

#include <string>
#include <tuple>
#include <vector>

#include "data/JsonRecord.h"

struct S_Refresh {
    std::string id;
    int amount = 0;
};

struct S_Discount {
    int sale = 0;
    int rate = 0;
};

struct S_Sell {
    std::vector<int> slots;
    std::vector<int> items;
    std::vector<S_Discount> discount;
};

struct M_Store {
    int id = 0;
    int size = 0;
    std::string name;
    int time = 0;
    std::vector<S_Refresh> refresh;
    std::vector<S_Sell> sells;
};

template <>
struct JsonFields<S_Refresh> {
    static constexpr auto members =
        std::tuple{jsonMember("id", &S_Refresh::id), jsonMember("amount", &S_Refresh::amount)};
};
template <>
struct JsonFields<S_Discount> {
    static constexpr auto members =
        std::tuple{jsonMember("sale", &S_Discount::sale), jsonMember("rate", &S_Discount::rate)};
};
template <>
struct JsonFields<S_Sell> {
    static constexpr auto members =
        std::tuple{jsonMember("slots", &S_Sell::slots), jsonMember("items", &S_Sell::items),
                   jsonMember("discount", &S_Sell::discount)};
};
template <>
struct JsonFields<M_Store> {
    static constexpr auto members =
        std::tuple{jsonMember("id", &M_Store::id),           jsonMember("size", &M_Store::size),
                   jsonMember("name", &M_Store::name),       jsonMember("time", &M_Store::time),
                   jsonMember("refresh", &M_Store::refresh), jsonMember("sells", &M_Store::sells)};
};
