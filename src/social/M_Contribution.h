#pragma once
// The guild contribution kinds ("CFG_Guild/Contribution") and the count of one kind already
// made.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "data/JsonRecord.h"
#include "data/M_ItemResJson.h"

struct ContributeInfo {
    std::string id;
    std::int32_t count = 0;
};

struct ListContribute {
    std::string id;
    /// Contributions allowed by paying `cost`.
    std::int32_t buy = 0;
    /// Contributions allowed by watching a video; above 0 makes it a video contribution.
    std::int32_t ads = 0;
    /// What one contribution gives; the first entry is the one shown.
    std::vector<M_ItemRes> reward;
    /// Currency and amount; amount 0 is free.
    M_ItemRes cost;
};

struct M_Contribution {
    std::vector<ListContribute> list;
};

template <>
struct JsonFields<ListContribute> {
    static constexpr auto members = std::tuple{
        jsonMember("id", &ListContribute::id), jsonMember("buy", &ListContribute::buy),
        jsonMember("ads", &ListContribute::ads), jsonMember("reward", &ListContribute::reward),
        jsonMember("cost", &ListContribute::cost)};
};
template <>
struct JsonFields<M_Contribution> {
    static constexpr auto members = std::tuple{jsonMember("list", &M_Contribution::list)};
};
