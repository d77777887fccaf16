// Loaders of the summon banners and bonus chests.

#include "data/JSonConvert.h"
#include "data/JSonConvertRead.h"

using engine::ParamJsonObject;
using table_read::forEachRow;
using table_read::load;

namespace {

constexpr std::string_view kSummonTable = "characters/CFG_summon/Summon";

}  // namespace

RecordList<M_Banner> JSonConvert::getListBanner() {
    return load(kSummonTable, [](const ParamJsonObject& table) {
        RecordList<M_Banner> banners;
        forEachRow(table, "listSummonBanner", [&](const ParamJsonObject& row) {
            auto banner = std::make_shared<M_Banner>();
            banner->id = row.getText("id");
            banner->desc = row.getText("desc");
            banner->type = row.getText("type");
            forEachRow(row, "cost", [&](const ParamJsonObject& price) {
                const ParamJsonObject& value = price.getObject("value");
                // Both counts always stand: an absent price reads as 0, a real one fails.
                OrderedDict<std::string, std::int32_t> counts;
                for (const char* count : {"1", "10"}) counts.add(count, value.getInt(count));
                banner->money.add(price.getText("money"), std::move(counts));
            });
            forEachRow(row, "rate", [&](const ParamJsonObject& rate) {
                banner->rate.add(rate.getInt("star"), rate.getDouble("rate"));
            });
            banners.push_back(banner);
        });
        return banners;
    });
}

RecordDict<std::string, M_Chest> JSonConvert::getListChest() {
    RecordDict<std::string, M_Chest> chests;
    table_read::loadCatching(kSummonTable, [&](const ParamJsonObject& table) {
        forEachRow(table, "bonus", [&](const ParamJsonObject& row) {
            auto chest = std::make_shared<M_Chest>();
            chest->id = row.getText("idChest");
            chest->cost = row.getInt("cost");
            chest->reward = table_read::readItemResList(row, "reward");
            chests.add(chest->id, chest);
        });
    });
    return chests;
}
