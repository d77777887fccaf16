// Loaders of the hero progression and crafting cost tables.

#include "data/JSonConvert.h"
#include "data/JSonConvertRead.h"

using engine::ParamJsonObject;
using table_read::forEachRow;
using table_read::load;

namespace {

// Only readCosts names this table, so gemPay and gemItem draw on two arrays of the same document.
constexpr std::string_view kPayTable = "CFG_items/pay";

// Rows of {<keyName>: int, "money": [{"id", "amount"}]} into key → cost list.
OrderedDict<int, std::vector<M_ItemRes>> readCosts(std::string_view array,
                                                   std::string_view keyName) {
    // The lambda may capture array and keyName by reference because load runs it before returning.
    // With keyName "level", the row {"level": 3, "money": [{"id": "gold", "amount": 50}]} becomes
    // 3 → [gold × 50].
    return load(kPayTable, [&](const ParamJsonObject& table) {
        OrderedDict<int, std::vector<M_ItemRes>> costs;
        forEachRow(table, array, [&](const ParamJsonObject& row) {
            costs.add(row.getInt(keyName), table_read::readItemResList(row, "money"));
        });
        return costs;
    });
}

// "unlock" entries are read by the document reader, not the typing rule.
M_CostBlessing readBlessingCost(const engine::JsonValue& entry) {
    M_CostBlessing cost;
    const engine::JsonValue* id = entry.member("id");
    // A missing id and an id that is not text both end up as nullopt, so one check covers them.
    const auto idText = id ? id->asString() : std::nullopt;
    // The table name is left empty here and below because this helper does not know it;
    // GetConfigMirageBlessing catches the error and fills it in.
    if (!idText) throw TableError({}, "unlock entry without a text \"id\"");
    cost.idMoney.assign(*idText);
    const engine::JsonValue* prices = entry.member("cost");
    if (!prices || prices->type() != engine::JsonValue::Type::Object)
        throw TableError({}, "unlock entry " + cost.idMoney + " without a \"cost\" object");
    // Prices sit under the keys "1", "2", "3" and so on, and the first absent number ends the
    // list. {"1": 100, "2": 200} gives [100, 200], and an empty object gives an empty list.
    for (int slot = 1;; ++slot) {
        const engine::JsonValue* price = prices->member(std::to_string(slot));
        if (!price) break;
        const auto value = price->asInteger();
        // The range test must precede the cast: with a 32-bit int, 3000000000 is rejected here
        // instead of being narrowed to another number.
        if (!value || !std::in_range<int>(*value))
            throw TableError({}, "unlock price " + std::to_string(slot) + " is not an int");
        cost.cost.push_back(static_cast<int>(*value));
    }
    return cost;
}

}  // namespace

OrderedDict<int, std::vector<M_Ascension>> JSonConvert::AscendCondition() {
    return load("CFG_Ascension/GraftHero", [](const ParamJsonObject& table) {
        OrderedDict<int, std::vector<M_Ascension>> conditions;
        // Two different "star" values are in play: the row's star becomes the key, while the star
        // of each resource becomes its starTarget.
        forEachRow(table, "condition", [&](const ParamJsonObject& row) {
            std::vector<M_Ascension> resources;
            forEachRow(row, "resource", [&](const ParamJsonObject& resource) {
                resources.push_back(M_Ascension{.idType = resource.getText("id"),
                                                .starTarget = resource.getInt("star"),
                                                .amount = resource.getInt("amount")});
            });
            conditions.add(row.getInt("star"), std::move(resources));
        });
        return conditions;
    });
}

OrderedDict<int, int> JSonConvert::HeroLvByStar() {
    return load("CFG_Ascension/StarHero", [](const ParamJsonObject& table) {
        OrderedDict<int, int> levels;
        const ParamJsonObject& maxLevel = table.getObject("maxLevel");
        // The key text is used only to fetch the value; the star is the key's position, counted
        // from 0. {"a": 20, "b": 40} gives 0 → 20 and 1 → 40, so a key inserted in the middle
        // shifts the stars after it.
        int star = 0;
        for (std::string_view key : maxLevel.keys()) levels.add(star++, maxLevel.getInt(key));
        return levels;
    });
}

OrderedDict<std::string, std::vector<M_ItemRes>> JSonConvert::HeroLvUpConfig() {
    return load("characters/CFG_hero/LevelHero", [](const ParamJsonObject& table) {
        OrderedDict<std::string, std::vector<M_ItemRes>> costs;
        // Level-up costs must be loaded before the break limits, which are appended to lists that
        // already exist. If "10" costs gold × 100 and its break limit is stone × 5, the result is
        // "10" → [gold × 100, stone × 5].
        const ParamJsonObject& levelUp = table.getObject("levelup");
        for (std::string_view key : levelUp.keys())
            costs.add(std::string(key), table_read::readItemResList(levelUp, key));
        const ParamJsonObject& breakLimit = table.getObject("breakLimit");
        for (std::string_view key : breakLimit.keys()) {
            // find gives a pointer to the stored list, so the push_back below changes costs
            // itself.
            auto* list = costs.find(std::string(key));
            if (!list)
                throw TableError(
                    {}, "break limit for level " + std::string(key) + " without level-up cost");
            for (M_ItemRes& item : table_read::readItemResList(breakLimit, key))
                list->push_back(std::move(item));
        }
        return costs;
    });
}

OrderedDict<std::string, M_CostBlessing> JSonConvert::GetConfigMirageBlessing() {
    constexpr std::string_view kTable = "CFG_ConfigJSon/UnlockBlessingConfig";
    // This loader parses with engine::parseJson and so bypasses load; the handler at the end
    // repeats load's step of adding the table name.
    try {
        std::string error;
        const auto document = engine::parseJson(table_read::text(kTable), &error);
        if (!document) throw TableError({}, "not JSON: " + error);
        const engine::JsonValue* unlock = document->member("unlock");
        if (!unlock || unlock->elements().size() < 2)
            throw TableError({}, "\"unlock\" needs two entries");
        OrderedDict<std::string, M_CostBlessing> costs;
        // Exactly the first two entries are read; the size check above makes both indices valid,
        // and later entries are ignored.
        for (std::size_t i = 0; i < 2; ++i) {
            M_CostBlessing cost = readBlessingCost(unlock->elements()[i]);
            // The key is copied out first because function arguments have no fixed evaluation
            // order, and cost is moved from in the same call.
            std::string id = cost.idMoney;
            costs.add(std::move(id), std::move(cost));
        }
        return costs;
    } catch (const TableError& error) {
        // An error from table_read::text already carries the table name and passes unchanged;
        // those thrown with {} are rebuilt with it.
        if (!error.table().empty()) throw;
        throw TableError(std::string(kTable), error.detail());
    }
}

OrderedDict<int, std::vector<M_ItemRes>> JSonConvert::gemPay() {
    return readCosts("payGem", "level");
}

OrderedDict<int, std::vector<M_ItemRes>> JSonConvert::gemItem() {
    return readCosts("payEquip", "star");
}
