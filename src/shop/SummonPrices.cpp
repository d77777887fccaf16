/*
 * Works out summon prices from a banner's cost table and the player's balances. The card rows, the
 * re-summon offer and the re-summon check all go through price, so a missing table entry ends as
 * an empty text or a refusal. The normal banner can be paid in scrolls or diamonds, while the
 * others use the one scroll currency that scrollOf gives. The bag functions compare the owned
 * heroes with the bag size.
 */
#include "shop/SummonPrices.h"

#include <string>

#include "data/C_Params.h"
#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "platform/core/Log.h"
#include "platform/json/JsonDocument.h"
#include "platform/storage/PlayerPrefs.h"
#include "shop/M_Banner.h"

namespace summon_prices {

namespace {

constexpr const char* kBagTable = "characters/CFG_hero/BagHero";
constexpr const char* kRed = "<color=#FF0000>{0}</color>";

std::string redMark(const std::string& cost) {
    std::string marked = kRed;
    // The pattern must keep its "{0}": without it find returns npos and replace throws.
    marked.replace(marked.find("{0}"), 3, cost);
    return marked;
}

/// A cost button for a price in a currency: red and not pressable when not covered; with no
/// price at all, an empty text and not pressable.
CostLine line(const M_Banner& banner, std::string_view currency, std::string_view count,
              std::int64_t heldAmount, bool markRed, std::string icon) {
    CostLine made;
    made.icon = std::move(icon);
    const auto cost = price(banner, currency, count);
    if (!cost) return made;
    const std::string text = std::to_string(*cost);
    const bool covered = *cost <= heldAmount;
    // Without markRed the held amount is ignored and a priced line is pressable. With it, a cost
    // of 300 against 250 held turns red and cannot be pressed.
    made.affordable = covered || !markRed;
    made.text = made.affordable ? text : redMark(text);
    return made;
}

/// The normal banner's rows: scrolls while more than 9 (ten) or any (one) are held, else
/// diamonds with their red mark.
CardCosts normalCosts(const M_Banner& banner, std::int64_t oneScrolls, bool tenInScrolls,
                      std::int64_t diamonds) {
    CardCosts costs;
    // The caller has already decided that the scrolls suffice, so the held amount is passed as 0
    // and marking is off.
    const auto inScrolls = [&](std::string_view count) {
        return line(banner, kNormalScroll, count, 0, false, costIcon(kNormalScroll));
    };
    const auto inDiamonds = [&](std::string_view count) {
        return line(banner, kDiamonds, count, diamonds, true, moneyIcon(kDiamonds));
    };
    // The two rows choose their currency separately: with 4 scrolls the one-summon row asks for
    // scrolls and the ten-summon row for diamonds.
    costs.one = oneScrolls >= 1 ? inScrolls(kOne) : inDiamonds(kOne);
    costs.ten = tenInScrolls ? inScrolls(kTen) : inDiamonds(kTen);
    return costs;
}

}  // namespace

std::string scrollOf(std::string_view bannerId) {
    const auto found = C_Params::IDBanner2MoneyScroll.find(bannerId);
    return found == C_Params::IDBanner2MoneyScroll.end() ? std::string() : found->second;
}

std::int64_t held(std::string_view currency) {
    const auto* balances = CacheManager::Moneys.Dict();
    const auto balance = balances ? balances->find(currency) : nullptr;
    return balance ? balance->amount : 0;
}

std::optional<std::int32_t> price(const M_Banner& banner, std::string_view currency,
                                  std::string_view count) {
    // The table is nested: currency first, then the summon count as text.
    const auto* prices = banner.money.find(std::string(currency));
    const std::int32_t* found = prices ? prices->find(std::string(count)) : nullptr;
    if (!found) {
        engine::log::warn("summon banner ", banner.id, " has no price of ", count, " in ",
                          currency);
        return std::nullopt;
    }
    return *found;
}

std::string moneyIcon(std::string_view currency) {
    return "Sprites/moneys/" + std::string(currency);
}

std::string costIcon(std::string_view currency) {
    return "Sprites/moneys/B" + std::string(currency);
}

CardCosts cardCosts(const M_Banner& banner, std::int64_t scrolls, std::int64_t diamonds) {
    if (banner.id == kNormalBanner) return normalCosts(banner, scrolls, scrolls > 9, diamonds);
    const std::string scroll = scrollOf(banner.id);
    // A banner without a scroll currency gets two empty rows that cannot be pressed.
    if (scroll.empty()) return {};
    const std::string icon = costIcon(scroll);
    return {line(banner, scroll, kOne, scrolls, true, icon),
            line(banner, scroll, kTen, scrolls, true, icon)};
}

CardCosts expectedCosts(const M_Banner& banner, std::int64_t scrolls, std::int64_t diamonds,
                        std::int32_t count) {
    // Estimates the rows before new balances arrive. One summon from 11 scrolls leaves 10, so the
    // ten row stays in scrolls.
    const std::int64_t expected = scrolls - count;
    if (count == 1) return normalCosts(banner, expected, expected > 9, diamonds);
    // The 1 and the 0 passed from here on are not real counts; normalCosts only tests whether the
    // value is at least 1. Ten summons from 25 scrolls leave 15, so both rows stay in scrolls.
    if (expected > 9) return normalCosts(banner, 1, true, diamonds);
    CardCosts costs = normalCosts(banner, scrolls >= 2 ? 1 : 0, false, diamonds);
    // After a ten-summon the one-summon row keeps the plain scroll icon.
    if (scrolls >= 2) costs.one.icon = moneyIcon(kNormalScroll);
    return costs;
}

std::optional<Offer> reSummonOffer(const M_Banner& banner, std::int32_t count,
                                   std::int64_t scrolls) {
    const std::string_view countKey = count == 1 ? kOne : kTen;
    const auto offer = [&](std::string_view currency) {
        const auto cost = price(banner, currency, countKey);
        // A missing price still yields an offer, with the currency's icon and an empty cost.
        return Offer{moneyIcon(currency), cost ? std::to_string(*cost) : std::string()};
    };
    if (banner.id == kNormalBanner) {
        const bool inScrolls = count == 1 ? scrolls > 0 : scrolls > 10;
        return offer(inScrolls ? kNormalScroll : kDiamonds);
    }
    const std::string scroll = scrollOf(banner.id);
    if (scroll.empty() || scroll == kSpecialCard) return std::nullopt;
    return offer(scroll);
}

bool canReSummon(const M_Banner& banner, std::int32_t count, std::int64_t scrolls,
                 std::int64_t diamonds) {
    const std::string_view countKey = count == 1 ? kOne : kTen;
    const auto covers = [&](std::string_view currency, std::int64_t amount) {
        const auto cost = price(banner, currency, countKey);
        // A missing price counts as not covered.
        return cost && amount >= *cost;
    };
    if (banner.id == kNormalBanner) {
        const bool scrollsEnough = count == 1 ? scrolls != 0 : scrolls > 9;
        // Enough scrolls pass without a look at the price table. Otherwise the diamonds must cover
        // the whole price, as scrolls and diamonds are not combined.
        return scrollsEnough || covers(kDiamonds, diamonds);
    }
    const std::string scroll = scrollOf(banner.id);
    if (scroll.empty() || scroll == kSpecialCard) return false;
    return covers(scroll, scrolls);
}

std::int32_t heroBagSize() {
    // The table is read and parsed on the first call only, and a failure is kept as 0 for the rest
    // of the run. The stored size below is asked for on each call, so a change to it takes effect
    // at once.
    static const std::int32_t start = [] {
        const auto text = QuickFunction::getAssetJsons(kBagTable);
        std::string error;
        const auto table = text ? engine::parseJson(*text, &error) : std::nullopt;
        const engine::JsonValue* value = table ? table->member("start") : nullptr;
        const auto size = value ? value->asInteger() : std::nullopt;
        if (!size) {
            engine::log::error("hero bag table ", kBagTable, " has no start size ", error);
            return 0;
        }
        return static_cast<std::int32_t>(*size);
    }();
    return engine::PlayerPrefs::GetInt("heroBagSize", start);
}

bool bagTakes(std::int32_t count) {
    const auto* heroes = CacheManager::Heros.Dict();
    const std::size_t owned = heroes ? heroes->size() : 0;
    // Exactly full is allowed: with 95 heroes and a size of 100, 5 more fit and 10 do not. The sum
    // is taken in 64 bits so that it cannot wrap.
    return static_cast<std::int64_t>(owned) + count <= heroBagSize();
}

}  // namespace summon_prices
