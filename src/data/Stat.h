#pragma once
// The stat and power formulas. Single precision throughout except where a step says double;
// the grouping of every expression is part of the result (the build keeps -ffp-contract=off).
//
// The breakthrough count reads the level-up cost table (GameManager::heroLvUpConfig): a level
// whose costs hold "MON1003" is a breakthrough. The count for every level is indexed once per
// table; call levelUpTableChanged() after the table is loaded again.

#include <cstdint>
#include <optional>
#include <vector>

#include "heroes/M_Attribute.h"

class M_Character;

class Stat {
public:
    /// b × (1 + g)^k: (1 + g) in single, the power and product in double, rounded to single.
    static float calculationStatCharacterByStar(float base, std::int32_t starSteps, float growth);
    /// Sum over the first n breakthroughs of (percentage × stat) / 100; past the end of the
    /// list its last percentage repeats. n ≤ 0 gives 0.
    static float calculationBreakThought(std::int32_t breakthroughs, float stat);
    /// Breakthrough levels from 1 to the hero's level, both included; -1 (logged) when a level
    /// in that range is missing from the level-up table.
    static std::int32_t getBreakthroughtCount(const M_Character& hero);
    /// Rewrites the hero's 13 stats from its kind, star, level and breakthroughs. A missing
    /// kind, level or breakthrough list is logged and leaves every stat unchanged.
    static M_Character& calcStatChangeLevel(M_Character& hero);
    /// Power from the 13 stats, truncated toward zero.
    static std::int32_t getPowerHero(const M_Character& hero);
    /// Power of an equipment or gem attribute list.
    static std::int32_t getPowerItem(const std::vector<M_Attribute>& attributes);

    /// Drops the breakthrough index; the next count rebuilds it from the table.
    static void levelUpTableChanged();

private:
    static std::optional<std::int32_t> breakthroughsUpTo(std::int32_t level);
};
