#include "data/Stat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/C_Params.h"
#include "data/ConfigLookup.h"
#include "data/GameManagerTables.h"
#include "data/M_Character.h"
#include "data/M_ItemRes.h"
#include "heroes/M_Hero.h"
#include "platform/core/Log.h"

namespace {

/// Breakthrough counts of the level-up table: counts[L] for every level L from 0 up to the
/// first level missing from the table (exclusive). Same lookups as a scan by level text.
struct BreakthroughIndex {
    bool built = false;
    std::vector<std::int32_t> counts;
};

BreakthroughIndex& breakthroughIndex() {
    static BreakthroughIndex index;
    return index;
}

template <class Costs>
bool holdsAdvancementElixir(const Costs& costs) {
    return std::any_of(costs.begin(), costs.end(), [](const M_ItemRes& cost) {
        return cost.id == C_Params::ADVANCEMENT_ELIXIR;
    });
}

void buildIndex(BreakthroughIndex& index, const GameManagerTables& manager) {
    index.counts.assign(1, 0);
    for (std::int32_t level = 1;; ++level) {
        const auto* costs = config_lookup::find(manager.heroLvUpConfig, std::to_string(level));
        if (!costs) break;
        index.counts.push_back(index.counts.back() + (holdsAdvancementElixir(*costs) ? 1 : 0));
    }
    index.built = true;
}

/// Double-precision power from the 13 values, in the order of the formula.
std::int32_t powerOf(float hp, float str, float inte, float arm, float mr, float dex, float agi,
                     float elu, float apen, float mpen, float crit, float critd, float ten) {
    const float t = hp / 5.0f + (str + str) + (inte + inte);
    double power = static_cast<double>(arm) * 3.5 + static_cast<double>(t);
    power = power + static_cast<double>(mr) * 3.5;
    power += static_cast<double>(dex * 40.0f);
    power += static_cast<double>(agi * 4.0f);
    power += static_cast<double>(elu * 4.0f);
    power += static_cast<double>(apen * 1000.0f);
    power += static_cast<double>(mpen * 1000.0f);
    power += static_cast<double>(crit * 1500.0f);
    power += static_cast<double>(critd * 250.0f);
    power += static_cast<double>(ten * 5.0f);
    // Truncation toward zero; out-of-range values (corrupt tables) saturate instead of being
    // undefined.
    if (std::isnan(power)) return 0;
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::clamp(std::trunc(power), kMin, kMax));
}

}  // namespace

float Stat::calculationStatCharacterByStar(float base, std::int32_t starSteps, float growth) {
    const float q = 1.0f + growth;
    const double r = std::pow(static_cast<double>(q), static_cast<double>(starSteps));
    return static_cast<float>(r * static_cast<double>(base));
}

float Stat::calculationBreakThought(std::int32_t breakthroughs, float stat) {
    float bonus = 0.0f;
    const GameManagerTables* manager = GameManagerTables::instance;
    if (breakthroughs <= 0 || !manager) return bonus;
    const auto& percentages = manager->HeroBreakthroughtStat;
    DATA_FAIL_IF(percentages.empty(), bonus, "breakthrough bonus list is empty");
    for (std::int32_t i = 0; i < breakthroughs; ++i) {
        const std::size_t at =
            std::min<std::size_t>(static_cast<std::size_t>(i), percentages.size() - 1);
        bonus += static_cast<float>(percentages[at]) * stat / 100.0f;
    }
    return bonus;
}

void Stat::levelUpTableChanged() {
    breakthroughIndex() = {};
}

std::optional<std::int32_t> Stat::breakthroughsUpTo(std::int32_t level) {
    if (level < 1) return 0;
    const GameManagerTables* manager = GameManagerTables::instance;
    DATA_FAIL_IF(!manager, std::nullopt, "breakthrough count without a game manager");
    BreakthroughIndex& index = breakthroughIndex();
    if (!index.built) buildIndex(index, *manager);
    DATA_FAIL_IF(static_cast<std::size_t>(level) >= index.counts.size(), std::nullopt,
                 "level-up table has no level ", index.counts.size(), " (hero level ", level, ")");
    return index.counts[static_cast<std::size_t>(level)];
}

std::int32_t Stat::getBreakthroughtCount(const M_Character& hero) {
    return breakthroughsUpTo(hero.level).value_or(-1);
}

M_Character& Stat::calcStatChangeLevel(M_Character& hero) {
    const GameManagerTables* manager = GameManagerTables::instance;
    DATA_FAIL_IF(!manager, hero, "hero stats without a game manager");
    const M_Hero* kind = config_lookup::find(manager->herosDic, hero.id);
    DATA_FAIL_IF(!kind, hero, "hero kind missing for stats: ", hero.id);
    const std::optional<std::int32_t> counted = breakthroughsUpTo(hero.level);
    if (!counted) return hero;  // logged by the count
    const std::int32_t n = *counted;
    DATA_FAIL_IF(n >= 1 && manager->HeroBreakthroughtStat.empty(), hero,
                 "breakthrough bonus list is empty for hero ", hero.id);

    const std::int32_t starSteps = hero.star - kind->star;
    const float levelSteps = static_cast<float>(hero.level - kind->level - n);
    const auto grow = [&](float base, float growStar, float growLevel) {
        const float s = calculationStatCharacterByStar(base, starSteps, growStar);
        return (s + calculationBreakThought(n, s)) + (growLevel * s) * levelSteps;
    };
    hero.health = grow(kind->health, kind->healthStatGrowByStar, kind->healthStatGrowByLevel);
    hero.strength =
        grow(kind->strength, kind->strengthStatGrowByStar, kind->strengthStatGrowByLevel);
    hero.intelligence = grow(kind->intelligence, kind->intelligenceStatGrowByStar,
                             kind->intelligenceStatGrowByLevel);
    hero.armor = grow(kind->armor, kind->armorStatGrowByStar, kind->armorStatGrowByLevel);
    hero.magicResistance = grow(kind->magicResistance, kind->magicResistanceStatGrowByStar,
                                kind->magicResistanceStatGrowByLevel);
    hero.dexterity =
        grow(kind->dexterity, kind->dexterityStatGrowByStar, kind->dexterityStatGrowByLevel);
    hero.agility = grow(kind->agility, kind->agilityStatGrowByStar, kind->agilityStatGrowByLevel);
    hero.elusivness =
        grow(kind->elusivness, kind->elusivnessStatGrowByStar, kind->elusivnessStatGrowByLevel);
    hero.armorPenetration = grow(kind->armorPenetration, kind->armorPenetrationStatGrowByStar,
                                 kind->armorPenetrationStatGrowByLevel);
    hero.magicPenetration = grow(kind->magicPenetration, kind->magicPenetrationStatGrowByStar,
                                 kind->magicPenetrationStatGrowByLevel);
    hero.crit = grow(kind->crit, kind->critStatGrowByStar, kind->critStatGrowByLevel);
    hero.critBonus =
        grow(kind->critBonus, kind->critBonusStatGrowByStar, kind->critBonusStatGrowByLevel);
    hero.tenacity =
        grow(kind->tenacity, kind->tenacityStatGrowByStar, kind->tenacityStatGrowByLevel);
    return hero;
}

std::int32_t Stat::getPowerHero(const M_Character& hero) {
    return powerOf(hero.health, hero.strength, hero.intelligence, hero.armor, hero.magicResistance,
                   hero.dexterity, hero.agility, hero.elusivness, hero.armorPenetration,
                   hero.magicPenetration, hero.crit, hero.critBonus, hero.tenacity);
}

std::int32_t Stat::getPowerItem(const std::vector<M_Attribute>& attributes) {
    // Values by stat index; the compound indices 3, 6 and 12 stay 0 here.
    float value[16] = {};
    for (const M_Attribute& attribute : attributes) {
        const int a = attribute.attr;
        if (a < 0 || a > 15 || a == C_Params::atk || a == C_Params::def || a == C_Params::dpen)
            continue;
        value[a] = attribute.param;
    }
    for (const M_Attribute& attribute : attributes) {
        if (attribute.attr == C_Params::atk) {
            value[C_Params::str] += attribute.param;
            value[C_Params::inte] += attribute.param;
        } else if (attribute.attr == C_Params::def) {
            value[C_Params::arm] += attribute.param;
            value[C_Params::mr] += attribute.param;
        } else if (attribute.attr == C_Params::dpen) {
            value[C_Params::apen] += attribute.param;
            value[C_Params::mpen] += attribute.param;
        }
    }
    using P = C_Params;
    return powerOf(value[P::hp], value[P::str], value[P::inte], value[P::arm], value[P::mr],
                   value[P::dex], value[P::agi], value[P::elu], value[P::apen], value[P::mpen],
                   value[P::crit], value[P::critd], value[P::ten]);
}
