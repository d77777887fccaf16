/*
 * Works out what a referral tier offers from its reward table, the player's points and the claimed
 * list, keeping no state between calls. For the Ultimate tier, extensionArgument decides whether
 * the table grows, and its result is the P that extendUltimate takes; the grown copy is an
 * ordinary table that claimable can read like the others. Shortfalls in the configured tables are
 * logged, and the table is then left as it is or extended by fewer prizes.
 */
#include "shop/ReferralRules.h"

#include <algorithm>

#include "data/Extensions.h"
#include "items/M_ItemSpecial.h"
#include "platform/core/Log.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"

namespace referral_rules {

namespace {

constexpr std::size_t kExtensionDepth = 6;  // the sixth milestone from the end
constexpr std::int32_t kStep = 10;
constexpr std::int32_t kFullCycle = 5;

bool contains(const Points& claimed, std::int32_t point) {
    return std::find(claimed.begin(), claimed.end(), point) != claimed.end();
}

}  // namespace

// With milestones 10, 20 and 30, 30 points and 10 already claimed, the result is just 20: reaching
// 30 exactly does not open it.
Points claimable(const Table& table, std::int32_t points, const Points& claimed) {
    Points open;
    for (const auto& [milestone, reward] : table)
        if (milestone < points && !contains(claimed, milestone))
            open.push_back(static_cast<std::int16_t>(milestone));
    return open;
}

std::optional<std::int32_t> extensionArgument(const Table& table, std::int32_t points) {
    if (table.size() < kExtensionDepth) {
        engine::log::error("referral: the Ultimate tier has ", table.size(),
                           " milestones, fewer than ", kExtensionDepth, "; it is not extended");
        return std::nullopt;
    }
    // The size check above keeps this unsigned subtraction from wrapping; with eight milestones it
    // picks index 2.
    const std::int32_t threshold = table.entryAt(table.size() - kExtensionDepth).first;
    if (points < threshold) return std::nullopt;
    return points - kStep;
}

Table extendUltimate(const Table& table, const std::vector<M_ItemRes>& topUps, std::int32_t P) {
    Table extended = table;
    if (P < 6 || table.empty() || topUps.empty()) return extended;
    // For P = 127, m is 12, so cycles is 2 and tail is 3: with five prizes that adds 10 + 3 = 13
    // milestones, which is m + 1. Up to m = 4 the tail alone covers them.
    const std::int32_t m = (P - 6) / kStep;
    std::int32_t cycles = 0;
    std::int32_t tail = m + 1;
    if (m > 4) {
        cycles = (m - kFullCycle) / kFullCycle + 1;
        tail = (m - kFullCycle) % kFullCycle + 1;
    }
    std::int32_t k = table.entryAt(table.size() - 1).first;
    for (std::int32_t cycle = 0; cycle < cycles; ++cycle) {
        for (const M_ItemRes& prize : topUps) {
            k += kStep;
            extended.tryAdd(k, prize);
        }
    }
    // Capping the tail at the list's length keeps topUps[j] in range below.
    const auto shown = std::min<std::size_t>(static_cast<std::size_t>(tail), topUps.size());
    if (shown < static_cast<std::size_t>(tail))
        engine::log::error("referral: ", topUps.size(), " top-up prizes for a tail of ", tail);
    for (std::size_t j = 0; j < shown; ++j)
        extended.tryAdd(k + kStep * static_cast<std::int32_t>(j + 1), topUps[j]);
    return extended;
}

std::int32_t nextUnclaimed(const std::vector<std::int32_t>& milestones, std::size_t index,
                           const Points& claimed) {
    for (std::size_t i = index + 1; i < milestones.size(); ++i)
        if (!contains(claimed, milestones[i])) return milestones[i];
    return -1;
}

std::string description(const std::string& term, std::int32_t point, std::int64_t amount,
                        const std::string& typeName) {
    return Extensions::ReplaceRegexPattern(
        term, {std::to_string(point), std::to_string(amount), typeName});
}

std::string prizeTypeName(const std::string& id) {
    // Taking substr from 0 also accepts ids shorter than three characters, which then match
    // neither prefix.
    const std::string_view prefix = std::string_view(id).substr(0, 3);
    if (prefix == "MON") {
        if (const auto name = C_Enum::moneyNameOf(id)) return std::string(*name);
    } else if (prefix == "SPI") {
        const GameManager* manager = GameManager::instance;
        const auto* special = manager ? manager->ConfigItemSpecialDic.find(id) : nullptr;
        if (special && *special) return (*special)->name;
    }
    return kNotConfigured;
}

}  // namespace referral_rules
