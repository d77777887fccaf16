#include "heroes/HeroStatTotals.h"

#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "heroes/M_HeroCache.h"

HeroStatTotals HeroStatTotals::of(const M_Character& c) {
    HeroStatTotals totals;
    totals.values = {c.health,    c.strength,         c.intelligence,     c.dexterity,
                     c.armor,     c.magicResistance,  c.agility,          c.crit,
                     c.critBonus, c.armorPenetration, c.magicPenetration, c.tenacity,
                     c.elusivness};
    return totals;
}

HeroStatTotals HeroStatTotals::withItems(const M_HeroCache& hero) {
    HeroStatTotals totals = of(hero);
    for (const auto& [slot, item] : hero.listItem) {
        if (!item) continue;
        for (const M_Attribute& attribute : item->getListAtrr()) totals.add(attribute);
        for (const auto& gem : *item->ListNgoc)
            if (gem)
                for (const M_Attribute& attribute : gem->getListAttr()) totals.add(attribute);
    }
    return totals;
}

void HeroStatTotals::add(const M_Attribute& attribute) {
    const auto raise = [&](Stat stat) { values[stat] += attribute.param; };
    switch (attribute.attr) {
        case 0:
            raise(Health);
            break;
        case 1:
            raise(Strength);
            break;
        case 2:
            raise(Intelligence);
            break;
        case 3:
            raise(Strength);
            raise(Intelligence);
            break;
        case 4:
            raise(Armor);
            break;
        case 5:
            raise(MagicResistance);
            break;
        case 6:
            raise(Armor);
            raise(MagicResistance);
            break;
        case 7:
            raise(Dexterity);
            break;
        case 8:
            raise(Agility);
            break;
        case 9:
            raise(Elusiveness);
            break;
        case 10:
            raise(ArmorPenetration);
            break;
        case 11:
            raise(MagicPenetration);
            break;
        case 12:
            raise(ArmorPenetration);
            raise(MagicPenetration);
            break;
        case 13:
            raise(Crit);
            break;
        case 14:
            raise(CritBonus);
            break;
        case 15:
            raise(Tenacity);
            break;
        default:
            break;  // not a stat
    }
}
