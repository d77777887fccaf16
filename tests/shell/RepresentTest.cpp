// Item kinds by id prefix and the constant tables.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

#include "shell/C_Enum.h"
#include "shell/JsonData_M.h"
#include "shell/RepresentManager.h"

namespace {

using Represent = C_Enum::Represent;

// The single letter T stands apart from the three-letter prefixes: Tiger is a hero because it
// starts with T and has more after it, while T alone gives NULL_. EXP needs nothing after it.
// Unlisted prefixes, cut-off ids such as MO and the empty string also give NULL_.
TEST(RepresentManager, FromIdReadsThePrefixIgnoringCase) {
    const struct {
        const char* id;
        Represent kind;
    } cases[] = {
        {"T1005", Represent::HERO},
        {"t1005", Represent::HERO},
        {"Tiger", Represent::HERO},
        {"MON1001", Represent::MONEY},
        {"MoN1001", Represent::MONEY},
        {"SPI2001", Represent::SPECIAL_ITEM},
        {"FRA1005", Represent::FRAGMENT_HERO},
        {"EQU3001", Represent::WEAPON},
        {"gem1203", Represent::STONE},
        {"EXP", Represent::EXP},
        {"RES1000", Represent::RES},
        {"GUI1000", Represent::NULL_},
        {"VIP1", Represent::NULL_},
        {"SUM1", Represent::NULL_},
        {"BAN1001", Represent::NULL_},
        {"QST1000", Represent::NULL_},
        {"MO", Represent::NULL_},
        {"T", Represent::NULL_},
        {"", Represent::NULL_},
    };
    for (const auto& c : cases) EXPECT_EQ(RepresentManager::fromID(c.id), c.kind) << c.id;
}

// This test uses no fixture and sets up no manager, so the lookups must answer with null instead
// of failing.
TEST(RepresentManager, DictionariesNeedAManager) {
    EXPECT_EQ(RepresentManager::getHero(), nullptr);
    EXPECT_EQ(RepresentManager::GetStone(), nullptr);
}

TEST(C_Enum, CurrencyNamesKeepTheirOrderAndLackTheTwoRetiredIds) {
    const auto names = C_Enum::MoneyTypebyId();
    // The size is asserted before the list is indexed below, since entry 18 would otherwise be
    // read out of range.
    ASSERT_EQ(names.size(), 24u);
    EXPECT_EQ(names.front().first, "MON1000");
    // An id with another prefix sits among the currencies at index 18. Its name is found here
    // although fromID gives NULL_ for the same id.
    EXPECT_EQ(names[18], (C_Enum::NamePair{"GUI1000", "Celestial Soul"}));
    EXPECT_EQ(names.back(), (C_Enum::NamePair{"MON1022", "Candy Cane"}));
    std::set<std::string_view> ids;
    for (const auto& [id, name] : names) ids.insert(id);
    // A set drops repeats, so equal sizes mean that no id is listed twice.
    EXPECT_EQ(ids.size(), names.size());
    EXPECT_EQ(C_Enum::moneyNameOf("MON1000"), "Diamond");
    // A missing id gives an empty optional, which a caller can tell apart from an empty name.
    EXPECT_EQ(C_Enum::moneyNameOf("MON1004"), std::nullopt);
    EXPECT_EQ(C_Enum::moneyNameOf("MON1005"), std::nullopt);
}

TEST(C_Enum, DisplayScalesAndValuesThatTravel) {
    EXPECT_FLOAT_EQ(C_Enum::SizeMode(C_Enum::HeroMode::Default), 1.0f);
    EXPECT_FLOAT_EQ(C_Enum::SizeMode(C_Enum::HeroMode::DefaultEN), 0.8f);
    EXPECT_FLOAT_EQ(C_Enum::SizeMode(C_Enum::HeroMode::DefaultDR), 0.8f);
    EXPECT_FLOAT_EQ(C_Enum::SizeMode(C_Enum::HeroMode::BossDR), 1.9f);
    EXPECT_FLOAT_EQ(C_Enum::SizeMode(C_Enum::HeroMode::BossMT), 1.32f);
    // These numbers are pinned because they leave the program: inserting an enumerator in the
    // middle would shift the ones after it.
    EXPECT_EQ(static_cast<int>(C_Enum::TUTORIAL::BATTLE_SETUP_13), 61);
    EXPECT_EQ(static_cast<int>(C_Enum::TUTORIAL::SAGE), 52);
    EXPECT_EQ(static_cast<int>(C_Enum::idAction::DIE), 6);
    EXPECT_EQ(static_cast<int>(C_Enum::Represent::RES), 100);
    EXPECT_EQ(static_cast<int>(C_Enum::ID_DarkGate::None), -1);
    EXPECT_EQ(static_cast<int>(C_Enum::NotiType::Default), -1);
    EXPECT_EQ(C_Enum::ResourceType()[3], (C_Enum::NamePair{"HERO", "T"}));
}

TEST(JsonData_M, EveryThreadGetsTheOneHolder) {
    // Each thread writes to its own slot and is joined before the slots are read, so the array
    // needs no lock.
    JsonData_M* seen[4] = {};
    std::thread threads[4];
    for (int i = 0; i < 4; ++i)
        threads[i] = std::thread([&seen, i] { seen[i] = &JsonData_M::Instance(); });
    for (std::thread& thread : threads) thread.join();
    for (JsonData_M* holder : seen) EXPECT_EQ(holder, &JsonData_M::Instance());
    // Nothing has been loaded in this test, so the shared holder must start out empty.
    EXPECT_TRUE(JsonData_M::Instance().language.empty());
}

}  // namespace
