#pragma once
// A hero's thirteen stats with the attributes of its worn items and their gems added, by the
// attribute table: 0 HP, 1 STR, 2 INT, 3 ATK (STR and INT), 4 ARM, 5 MR, 6 DEF (ARM and MR),
// 7 DEX, 8 AGI, 9 ELU, 10 APEN, 11 MPEN, 12 DPEN (APEN and MPEN), 13 CRIT, 14 CRITD, 15 TEN;
// any other attribute number adds nothing.

#include <array>
#include <cstddef>

#include "data/M_Character.h"
#include "heroes/M_Attribute.h"

class M_HeroCache;

struct HeroStatTotals {
    /// The stats in the index panel's order.
    enum Stat : std::size_t {
        Health,
        Strength,
        Intelligence,
        Dexterity,
        Armor,
        MagicResistance,
        Agility,
        Crit,
        CritBonus,
        ArmorPenetration,
        MagicPenetration,
        Tenacity,
        Elusiveness,
        Count
    };
    /// The attribute number each stat is written with (QuickFunction::checkAttribute).
    static constexpr std::array<int, Count> kTextAttribute = {0,  1,  2,  7,  4,  5, 8,
                                                              13, 14, 10, 11, 15, 9};

    std::array<float, Count> values{};

    /// The character's own stats.
    static HeroStatTotals of(const M_Character& character);
    /// The hero's own stats plus every worn item's attributes and its gems' attributes.
    static HeroStatTotals withItems(const M_HeroCache& hero);
    void add(const M_Attribute& attribute);
};
