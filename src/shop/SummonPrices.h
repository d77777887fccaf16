#pragma once
// What a summon costs and what the player holds for it: the banners' scroll currencies, the
// prices of one and ten summons, the cost rows a banner card draws for a number of scrolls,
// the re-summon offer of the reveal and the hero bag's room. Pure reads of the tables and
// caches, shared by the tavern and the reveal. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct M_Banner;

namespace summon_prices {

inline constexpr const char* kDiamonds = "MON1000";
inline constexpr const char* kNormalScroll = "MON1008";
inline constexpr const char* kSpecialCard = "MON1010";
inline constexpr const char* kNormalBanner = "0";
inline constexpr const char* kOne = "1";
inline constexpr const char* kTen = "10";

/// The banner's scroll currency ("" for a banner id without one).
std::string scrollOf(std::string_view bannerId);
/// The held amount of a currency (0 when not held).
std::int64_t held(std::string_view currency);
/// The banner's price of `count` ("1" or "10") summons in a currency; empty when the table
/// gives none (logged once per ask).
std::optional<std::int32_t> price(const M_Banner& banner, std::string_view currency,
                                  std::string_view count);
/// "Sprites/moneys/" + currency, and the "B" form the cost icons use for scrolls.
std::string moneyIcon(std::string_view currency);
std::string costIcon(std::string_view currency);

/// One cost button of a card: its icon, the price text and whether it may be pressed.
struct CostLine {
    std::string icon;
    std::string text;
    bool affordable = false;
};
struct CardCosts {
    CostLine one, ten;
};

/// The card's cost rows for the held scrolls S and diamonds (the card's own rule).
CardCosts cardCosts(const M_Banner& banner, std::int64_t scrolls, std::int64_t diamonds);
/// The normal banner's rows redrawn at once after a summon of `count` from S scrolls.
CardCosts expectedCosts(const M_Banner& banner, std::int64_t scrolls, std::int64_t diamonds,
                        std::int32_t count);

/// The reveal's re-summon offer for `count`: its icon and price; empty for a banner id
/// other than "0" to "3".
struct Offer {
    std::string icon;
    std::string cost;
};
std::optional<Offer> reSummonOffer(const M_Banner& banner, std::int32_t count,
                                   std::int64_t scrolls);
/// Whether the reveal lets a re-summon of `count` go out.
bool canReSummon(const M_Banner& banner, std::int32_t count, std::int64_t scrolls,
                 std::int64_t diamonds);

/// The hero bag's size: the stored "heroBagSize", else the table's "start".
std::int32_t heroBagSize();
/// Whether `count` more heroes fit in the bag.
bool bagTakes(std::int32_t count);

}  // namespace summon_prices
