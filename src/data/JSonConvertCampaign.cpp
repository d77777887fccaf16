// Loader of the campaign areas and their stations.

#include "data/JSonConvert.h"
#include "data/JSonConvertRead.h"

using engine::ParamJsonObject;
using table_read::forEachRow;

namespace {

M_Character readEnemy(const ParamJsonObject& row) {
    M_Character enemy;
    enemy.id = row.getText("id");
    // An empty id is an empty slot; a row without "id" still counts as filled.
    if (row.containsKey("id") && enemy.id.empty()) return enemy;
    enemy.type = static_cast<C_Enum::CharacterType>(row.getInt("type"));
    enemy.level = row.getInt("level");
    enemy.star = row.getInt("star");
    enemy.kingdom = row.getText("kingdom");
    enemy.element = row.getText("element");
    enemy.power = row.getInt("power");
    return enemy;
}

M_CompleteCP readCompletion(const ParamJsonObject& row) {
    M_CompleteCP completion;
    completion.star = row.getInt("star");
    forEachRow(row, "reward", [&](const ParamJsonObject& entry) {
        M_ItemRes reward = table_read::readItemRes(entry);
        std::string id = reward.id;
        completion.lstReward.add(std::move(id), std::move(reward));
    });
    return completion;
}

std::shared_ptr<M_Station> readStation(const ParamJsonObject& row, int position) {
    auto station = std::make_shared<M_Station>();
    station->idStation = position;
    station->name = row.getText("name");
    station->number = row.getInt("number");
    station->bossMode = row.getBool("bossMode");
    station->terrain = row.getText("terrain");
    station->imgBG = row.getText("bbg");
    const engine::ParamJsonArray enemies = row.getArray("enemy");
    station->enemyTeam.reserve(enemies.size());
    forEachRow(enemies, [&](const ParamJsonObject& enemy) {
        station->enemyTeam.push_back(readEnemy(enemy));
    });
    const engine::ParamJsonArray loots = row.getObject("reward").getArray("loot");
    station->AFKloot.reserve(loots.size());
    forEachRow(loots, [&](const ParamJsonObject& loot) {
        M_ItemRes item = table_read::readItemRes(loot);
        item.perminute = loot.getInt("perMinute");
        station->AFKloot.emplace_back(item.id, std::move(item));
    });
    forEachRow(row, "complete", [&](const ParamJsonObject& complete) {
        M_CompleteCP completion = readCompletion(complete);
        const int star = completion.star;
        station->lstComplete.add(star, std::move(completion));
    });
    station->lstConditions = row.getTextArray("condition");
    return station;
}

}  // namespace

RecordDict<int, M_Area> JSonConvert::getArea() {
    return table_read::load("CFG_GamePlay/main", [](const ParamJsonObject& table) {
        RecordDict<int, M_Area> areas;
        int areaPosition = 0;
        forEachRow(table, "area", [&](const ParamJsonObject& row) {
            auto area = std::make_shared<M_Area>();
            area->name = row.getText("name");
            int stationPosition = 0;
            forEachRow(row, "station", [&](const ParamJsonObject& stationRow) {
                area->listStation.add(stationPosition, readStation(stationRow, stationPosition));
                ++stationPosition;
            });
            areas.add(areaPosition++, area);
        });
        return areas;
    });
}
