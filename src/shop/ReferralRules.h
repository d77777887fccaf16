#pragma once
// The referral tiers' rules, apart from any screen: which milestones can be claimed, the
// Ultimate tier's extension with the repeating top-up prizes, the next milestone a row's bar
// fills towards and a row's description.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "data/OrderedDict.h"

namespace referral_rules {

/// One tier's reward table: milestone point -> reward, in table order.
using Table = OrderedDict<int, M_ItemRes>;
using Points = std::vector<std::int16_t>;

/// The milestones of the table strictly below the points and not claimed, in table order.
Points claimable(const Table& table, std::int32_t points, const Points& claimed);

/// The argument the Ultimate table is extended with at these points, or none: the points must
/// reach the sixth milestone from the end. A table of fewer than six milestones is logged and
/// never extended.
std::optional<std::int32_t> extensionArgument(const Table& table, std::int32_t points);

/// The table with the top-up prizes appended at 10-point steps after its last milestone, for
/// the argument P: (P - 6) / 10 + 1 milestones, cycling through the prizes in order; a prize
/// list shorter than the last cycle adds only the prizes it has.
Table extendUltimate(const Table& table, const std::vector<M_ItemRes>& topUps, std::int32_t P);

/// The point of the first milestone after `index` that is not claimed, or -1.
std::int32_t nextUnclaimed(const std::vector<std::int32_t>& milestones, std::size_t index,
                           const Points& claimed);

/// The description term with its bracketed numbers filled, in turn, by the milestone point,
/// the reward amount and the prize's type name.
std::string description(const std::string& term, std::int32_t point, std::int64_t amount,
                        const std::string& typeName);

/// The display name of a prize id: a currency's name for "MON", the special item's configured
/// name for "SPI", otherwise the not-configured marker.
std::string prizeTypeName(const std::string& id);

inline constexpr const char* kNotConfigured = "!!!ERROR!!!: Not yet config prize";

}  // namespace referral_rules
