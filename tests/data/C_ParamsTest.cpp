#include "data/C_Params.h"

#include <gtest/gtest.h>

namespace {

TEST(C_Params, RarityLabelsHaveNoZeroStarForEquipmentAndShareColoursInPairs) {
    EXPECT_FALSE(C_Params::Tier_Equips.contains(0));
    EXPECT_EQ(C_Params::Tier_Equips.size(), 9u);
    EXPECT_EQ(C_Params::HeroStarDes.size(), 11u);
    EXPECT_EQ(C_Params::HeroStarDes.at(2), "<color=#00FFFF>Epic+</color>");
    EXPECT_EQ(C_Params::HeroStarDes.at(4), "<color=#9600FF>Legendary+</color>");
    EXPECT_EQ(C_Params::HeroStarDesSM.at(10), "Ascended+");
    EXPECT_EQ(C_Params::IDS, C_Params::ID);
}

TEST(C_Params, StatusEffectTableHoldsEveryDefinition) {
    EXPECT_EQ(C_Params::Effect.size(), 29u);
    const M_Effect& frozen = C_Params::Effect.at("SE006");
    EXPECT_EQ(frozen.effectCategory, C_Enum::EffectCategory::HARD);
    EXPECT_EQ(frozen.idleStatus, C_Enum::IdleStatus::NO);
    const M_Effect& immortal = C_Params::Effect.at("SE025");
    EXPECT_EQ(immortal.effectType, C_Enum::EffectType::PROFIT);
    EXPECT_EQ(immortal.effectDisplay, C_Enum::EffectDisplay::IMMORTAL);
    EXPECT_EQ(C_Params::Effect.at("SE051").effectCategory, C_Enum::EffectCategory::OTHER);
    EXPECT_TRUE(C_Params::Effect.at("SE001").rs_effect.empty());
}

}  // namespace
