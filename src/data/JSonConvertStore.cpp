// Loaders of the store, purchase and gift tables.

#include "data/JSonConvert.h"
#include "data/JSonConvertRead.h"
#include "data/M_ItemResJson.h"
#include "platform/core/Log.h"

using engine::ParamJsonObject;
using table_read::forEachRow;
using table_read::load;

namespace {

// Shared by getIAPPackage, which reads its "listPackage" array, and GetIAPDungeon, which reads
// "listChallenge" and "SpecialItem".
constexpr std::string_view kSpecialPackages = "CFG_IAP/IAPSpecialPackage";

// Adds to a dictionary owned by the caller, so that several tables can be merged into one result.
void addPackages(RecordDict<std::string, M_IAPPackage>& packages, std::string_view tablePath,
                 std::string_view array) {
    load(tablePath, [&](const ParamJsonObject& table) {
        forEachRow(table, array, [&](const ParamJsonObject& row) {
            auto package = std::make_shared<M_IAPPackage>();
            package->id = row.getText("id");
            package->maxBuy = row.getInt("maxBuy");
            package->Desc = row.getText("description");
            // Prices are written either way: 5 or 4.99.
            const auto whole = row.tryGetInt("cost");
            package->cost = whole ? static_cast<float>(*whole) : row.getFloat("cost");
            package->listItem = table_read::readItemResList(row, "reward");
            packages.add(package->id, package);
        });
    });
}

/// A seven-day pack addresses a day by index on activation and by point on claim, so its
/// points must be its day indices 0, 1, 2 ... in order.
void checkDayPoints(const M_IAPDungeon& pass) {
    // The marker may stand anywhere in the id; passes without it may use any points.
    if (pass.IDTab.find("7_day") == std::string::npos) return;
    // With points 0, 1, 3 the third entry has i = 2 and is logged as day 3 with point 3 instead of
    // 2. The mismatch is only reported, and the pass is still added.
    for (std::size_t i = 0; i < pass.listAchievment.size(); ++i) {
        const std::int32_t point = pass.listAchievment[i].point;
        if (point == static_cast<std::int32_t>(i)) continue;
        engine::log::error("pass configuration: pack ", pass.IDTab, " day ", i + 1, " has point ",
                           point, " instead of ", i, "; its claims will not match the day");
    }
}

void addPasses(RecordDict<std::string, M_IAPDungeon>& passes, const ParamJsonObject& table,
               std::string_view array, const std::vector<std::string>& specialItems) {
    forEachRow(table, array, [&](const ParamJsonObject& row) {
        auto pass = std::make_shared<M_IAPDungeon>();
        pass->IDTab = row.getText("id");
        pass->cost = row.getDouble("cost");
        // Each tier holds one point threshold and two separate reward lists, and both lists must
        // be present even when they are empty.
        forEachRow(row, "achievement", [&](const ParamJsonObject& tier) {
            pass->listAchievment.push_back(
                M_Achievment{.point = tier.getInt("point"),
                             .listFree = table_read::readItemResList(tier, "free"),
                             .listPredium = table_read::readItemResList(tier, "predium")});
        });
        // Each pass gets its own copy of the same list, since the special items belong to the
        // table and not to a row.
        pass->listSpecialItem = specialItems;
        // Must come after the achievements are filled in; earlier, the check would loop over an
        // empty list and report nothing.
        checkDayPoints(*pass);
        passes.add(pass->IDTab, pass);
    });
}

// Rows handed whole to the record reader, keyed by `key(record, position)`.
template <class T, class Key>
RecordDict<int, T> readStoreRows(std::string_view array, Key key) {
    return load("CFG_Store/store", [&](const ParamJsonObject& table) {
        RecordDict<int, T> records;
        // Counts rows from 0 and advances on each row, whether or not the key function uses it.
        int position = 0;
        forEachRow(table, array, [&](const ParamJsonObject& row) {
            auto record = std::make_shared<T>();
            readJsonRecordRow(row, *record);
            // The record has to be filled before this line because key may read it, as
            // GetListStore does with store.id.
            records.add(key(*record, position++), record);
        });
        return records;
    });
}

OrderedDict<int, M_ItemRes> readRewardsByPoint(const ParamJsonObject& table) {
    OrderedDict<int, M_ItemRes> rewards;
    forEachRow(table, "list", [&](const ParamJsonObject& row) {
        // One row supplies both parts: {"point": 5, "id": "gem", "amount": 10} becomes 5 → gem ×
        // 10.
        rewards.add(row.getInt("point"), table_read::readItemRes(row));
    });
    return rewards;
}

}  // namespace

RecordDict<std::string, M_IAPPackage> JSonConvert::getIAPPackage(bool eventPackages) {
    RecordDict<std::string, M_IAPPackage> packages;
    // The flag chooses only the first table; the special packages are added in both cases.
    addPackages(packages, eventPackages ? "CFG_IAP/IAPpackage_event" : "CFG_IAP/IAPpackage",
                "list");
    addPackages(packages, kSpecialPackages, "listPackage");
    return packages;
}

RecordDict<std::string, M_IAPDungeon> JSonConvert::GetIAPDungeon() {
    RecordDict<std::string, M_IAPDungeon> passes;
    // Passes from this table get no special items, hence the empty list.
    load("CFG_IAP/DungeonChallenge",
         [&](const ParamJsonObject& table) { addPasses(passes, table, "list", {}); });
    load(kSpecialPackages, [&](const ParamJsonObject& table) {
        // The key is optional: without it, the passes of this table get an empty list instead of
        // failing the load.
        const auto specialItems = table.containsKey("SpecialItem")
                                      ? table.getTextArray("SpecialItem")
                                      : std::vector<std::string>{};
        addPasses(passes, table, "listChallenge", specialItems);
    });
    return passes;
}

std::vector<VipDescriptionRow> JSonConvert::IAP_ListDescriptionVip() {
    constexpr std::string_view kTable = "CFG_IAP/vip_description";
    const std::string text = table_read::text(kTable);
    // The one table whose root is an array. Checked alone first, so that wrapping it in an
    // object for the typing rule cannot make a broken text valid.
    std::string error;
    // The text [],"x":[] shows why: it is not valid alone, yet wrapped it becomes
    // {"rows":[],"x":[]}, which is.
    const auto alone = engine::parseJson(text, &error);
    if (text.size() < 2 || !alone || alone->type() != engine::JsonValue::Type::Array)
        throw TableError(std::string(kTable), "root is not a JSON array " + error);
    // This parse does not go through load, so it neither uses nor replaces the kept document, and
    // read errors have to be given the table name by hand below.
    const auto document = engine::ParamJsonDocument::parse("{\"rows\":" + text + "}", &error);
    if (!document) throw TableError(std::string(kTable), "not JSON: " + error);
    try {
        std::vector<VipDescriptionRow> rows;
        int n = 0;
        forEachRow(document->root(), "rows", [&](const ParamJsonObject& row) {
            // The position becomes part of two generated names: the first row gets vip_desc_0 and
            // vip_prefix_0. Inserting or reordering rows therefore changes which texts belong to
            // which names.
            const std::string position = std::to_string(n++);
            rows.push_back({"vip_desc_" + position, row.getText("vip1"), row.getText("vip2"),
                            "vip_prefix_" + position});
        });
        return rows;
    } catch (const engine::ParamReadError& readError) {
        throw TableError(std::string(kTable), readError.what());
    }
}

RecordDict<int, M_Store> JSonConvert::GetListStore() {
    // Stores are keyed by the id in the record, so their order in the table does not affect
    // lookup.
    return readStoreRows<M_Store>("listStore", [](const M_Store& store, int) { return store.id; });
}

RecordDict<int, M_ItemInStore> JSonConvert::GetListItemInStore() {
    // Items are keyed by row position instead, so the keys run 0, 1, 2 and shift when a row is
    // inserted before them.
    return readStoreRows<M_ItemInStore>(
        "listItem", [](const M_ItemInStore&, int position) { return position; });
}

OrderedDict<int, M_ItemRes> JSonConvert::getFastRewardConfig() {
    return load("CFG_items/rewards", [](const ParamJsonObject& table) {
        OrderedDict<int, M_ItemRes> prices;
        forEachRow(table, "listFastReward", [&](const ParamJsonObject& row) {
            // Filled by hand because the fields are named differently: the item id is in "idMoney"
            // and the amount in "cost", while "id" is the dictionary key. readItemRes would take
            // the wrong "id".
            M_ItemRes price;
            price.id = row.getText("idMoney");
            price.amount = row.getInt("cost");
            prices.add(row.getInt("id"), std::move(price));
        });
        return prices;
    });
}

std::vector<M_ItemRes> JSonConvert::getWelcomeGiftsConfig() {
    return load("event/grand_opening_check_in", [](const ParamJsonObject& table) {
        std::vector<M_ItemRes> gifts;
        forEachRow(table, "listGift", [&](const ParamJsonObject& row) {
            M_ItemRes gift = table_read::readItemRes(row);
            // readItemRes sets only id and amount, so this extra flag is read separately, and each
            // gift row must have it.
            gift.fx = row.getBool("fx");
            gifts.push_back(std::move(gift));
        });
        return gifts;
    });
}

OrderedDict<std::string, OrderedDict<int, M_ItemRes>> JSonConvert::listRewardReferral() {
    return load("CFG_User/inviteReward", [](const ParamJsonObject& table) {
        OrderedDict<std::string, OrderedDict<int, M_ItemRes>> tiers;
        forEachRow(table, "list", [&](const ParamJsonObject& tier) {
            // Each tier carries its own "list" array, which gives a dictionary of dictionaries:
            // tier id first, then point.
            tiers.add(tier.getText("id"), readRewardsByPoint(tier));
        });
        return tiers;
    });
}

OrderedDict<int, M_ItemRes> JSonConvert::listRewardReferralUltimateUp() {
    // The function can be passed directly as the body because here the root itself holds the
    // "list" array, just as a tier does in listRewardReferral.
    return load("CFG_User/ultimatePrizeUp", readRewardsByPoint);
}

OrderedDict<std::string, std::string> JSonConvert::getAdsUnit_ID() {
    // Lives outside the loader so that a failure, which is only logged, still leaves the units
    // read before it; with a missing table the result is empty.
    OrderedDict<std::string, std::string> units;
    table_read::loadCatching("CFG_Ads/AdMob_UnitID", [&](const ParamJsonObject& table) {
        for (std::string_view key : table.keys()) units.add(std::string(key), table.getText(key));
    });
    return units;
}
