#pragma once
// How a guild's experience raises its level (or gift level) on screen, with a level table
// whose rows are {level, upCost}: each row is visited once in table order, and a row for the
// current level whose cost the remaining experience covers takes its cost off and raises the
// level by one. The cost shown is the row at position level - 1; a level without that row
// (below 1, past the table) shows no cost and a full bar.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct GuildLevelShown {
    /// The row's cost at position level - 1; none without that row.
    std::optional<std::int64_t> cost;
    /// Experience / cost; 1 (full) without a cost or for a cost of 0.
    float fill = 1.0f;
    /// "exp/cost", or the experience alone without a cost.
    std::string expText;
    /// "Lv." + level.
    std::string levelText;
};

namespace guild_level {

/// Runs the carry-over on level and exp in place and says what the bar shows.
template <class Row>
GuildLevelShown carryOver(std::int16_t& level, std::int64_t& exp, std::span<const Row> rows) {
    for (const Row& row : rows) {
        if (row.level != level || exp < static_cast<std::int64_t>(row.upCost)) continue;
        exp -= static_cast<std::int64_t>(row.upCost);
        ++level;
    }
    GuildLevelShown shown;
    shown.levelText = "Lv." + std::to_string(level);
    shown.expText = std::to_string(exp);
    if (level >= 1 && static_cast<std::size_t>(level) <= rows.size()) {
        const std::int64_t cost = rows[static_cast<std::size_t>(level) - 1].upCost;
        shown.cost = cost;
        shown.fill = cost > 0 ? static_cast<float>(static_cast<double>(exp) / cost) : 1.0f;
        shown.expText += "/" + std::to_string(cost);
    }
    return shown;
}

}  // namespace guild_level
