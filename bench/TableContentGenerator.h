#pragma once
// Builds a production-size content folder for the table-load benchmark: the shipped tables,
// with the large ones (heroes and everything per hero, equipment levels, campaign stations,
// quests) regenerated at the given sizes in the same formats, consistent with each other.

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/net/ParamObject.h"

namespace bench_tables {

struct ContentSize {
    int heroes = 500;
    int equipmentKinds = 400;
    int levelsPerEquipment = 5;  // equipment levels = kinds × levels
    int areas = 10;
    int stationsPerArea = 30;
    int quests = 1000;
};

namespace detail {

using engine::ParamArray;
using engine::ParamObject;

inline void writeTable(const std::filesystem::path& text, const std::string& path,
                       const ParamObject& table) {
    const auto file = text / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << table.toJson();
}

inline std::string numbered(const char* prefix, int n) {
    std::string digits = std::to_string(n);
    return prefix + std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

inline ParamObject itemRes(const std::string& id, int amount) {
    ParamObject item;
    item.putText("id", id);
    item.putInt("amount", amount);
    return item;
}

inline ParamArray rewards(int amount) {
    ParamArray list;
    list.addObject(itemRes("MON1000", amount));
    list.addObject(itemRes("MON1001", amount / 10 + 1));
    return list;
}

inline ParamObject growth(double value) {
    ParamObject factors;
    for (const char* key :
         {"hp", "strength", "intelligence", "armor", "magicResistance", "dexterity", "agility",
          "elusiveness", "armorPenetration", "magicPenetration", "crit", "critDmg", "tenacity"})
        factors.putDouble(key, value);
    return factors;
}

inline void writeHeroes(const std::filesystem::path& text, int count) {
    static const char* kElements[] = {"401", "402", "403", "404", "405"};
    static const char* kClasses[] = {"201", "202", "203"};
    ParamArray heroes, skillInfo, skillNames, growthRows, maxima, stories, fragments;
    for (int i = 0; i < count; ++i) {
        const std::string id = numbered("H", i + 1);
        ParamArray skillIds;
        for (int k = 1; k <= 2; ++k) {
            const std::string sid = id + "_S" + std::to_string(k);
            skillIds.addText(sid);
            ParamObject info;
            info.putText("sid", sid);
            info.putTextArray("desc", {"a", "b"});
            skillInfo.addObject(std::move(info));
            ParamObject name;
            name.putText("id", sid);
            name.putText("name", "Skill " + sid);
            skillNames.addObject(std::move(name));
        }
        ParamObject hero;
        hero.putText("id", id);
        hero.putText("name", "Hero " + id);
        hero.putText("element", kElements[i % 5]);
        hero.putText("kingdom", std::to_string(1 + i % 4));
        hero.putInt("star", 3 + i % 3);
        hero.putText("description", id + "_description");
        hero.putText("clas", kClasses[i % 3]);
        hero.putInt("maxStar", 10);
        for (const char* stat : {"health", "strength", "intelligence", "dexterity", "armor",
                                 "magicResistance", "agility", "crit", "critBonus",
                                 "armorPenetration", "magicPenetration", "tenacity", "elusiveness"})
            hero.putDouble(stat, 10.0 + i % 97);
        hero.putText("weaponType", "sword");
        hero.putInt("status", 1);
        hero.putArray("skill", std::move(skillIds));
        heroes.addObject(std::move(hero));

        ParamObject grow;
        grow.putText("id", id);
        grow.putObject("enhanceLevel", growth(0.02));
        grow.putObject("enhanceStar", growth(0.1));
        growthRows.addObject(std::move(grow));

        ParamObject max;
        max.putText("id", id);
        max.putInt("level", 200);
        max.putInt("health", 250000);
        max.putDouble("elusivness", 0.35);
        maxima.addObject(std::move(max));

        ParamObject story;
        story.putText("id", "T" + id);
        story.putText("des", "The story of " + id);
        stories.addObject(std::move(story));

        ParamObject fragment;
        fragment.putText("id", numbered("F", i + 1));
        fragment.putInt("star", 3);
        fragment.putText("border", "3");
        fragment.putInt("need", 30);
        fragment.putText("name", id + " fragment");
        fragment.putText("desc", "");
        fragments.addObject(std::move(fragment));
    }
    const auto table = [](const char* key, ParamArray rows) {
        ParamObject root;
        root.putArray(key, std::move(rows));
        return root;
    };
    writeTable(text, "characters/CFG_hero/Hero", table("listHero", std::move(heroes)));
    writeTable(text, "characters/CFG_hero/hero-skill-info", table("list", std::move(skillInfo)));
    writeTable(text, "characters/CFG_hero/hero-skill", table("list", std::move(skillNames)));
    ParamObject growthTable = table("list", std::move(growthRows));
    growthTable.putIntArray("breakThoughtList", {10, 15, 20});
    writeTable(text, "characters/CFG_hero/HeroStatsGrowConfig", growthTable);
    writeTable(text, "characters/CFG_hero/maxStatHero", table("listHero", std::move(maxima)));
    writeTable(text, "characters/CFG_hero/story_hero", table("list", std::move(stories)));
    writeTable(text, "CFG_items/fragment_hero", table("listFragment", std::move(fragments)));
}

inline void writeEquipment(const std::filesystem::path& text, int kinds, int levels) {
    ParamArray levelRows, dataRows;
    for (int i = 0; i < kinds; ++i) {
        const std::string id = numbered("E", i + 1);
        ParamArray listLevel;
        for (int level = 1; level <= levels; ++level) {
            ParamArray attributes;
            for (int a = 0; a < 3; ++a) {
                ParamObject attribute;
                attribute.putInt("attr", a);
                attribute.putDouble("param", 1.5 * level + a);
                attributes.addObject(std::move(attribute));
            }
            ParamObject row;
            row.putInt("expNeed", 100 * level);
            row.putInt("level", level);
            row.putArray("listAttr", std::move(attributes));
            listLevel.addObject(std::move(row));
        }
        ParamObject kind;
        kind.putText("id", id);
        kind.putInt("maxLevel", levels);
        kind.putArray("listLevel", std::move(listLevel));
        levelRows.addObject(std::move(kind));

        ParamObject data;
        data.putText("id", id);
        data.putInt("position", 1 + i % 6);
        data.putText("name", "Gear " + id);
        data.putInt("star", 1 + i % 5);
        data.putText("kingdom", std::to_string(1 + i % 4));
        data.putInt("expFis", 20);
        data.putText("profession", "");
        data.putText("type", "0");
        dataRows.addObject(std::move(data));
    }
    ParamObject levelTable, dataTable;
    levelTable.putArray("listAttrItem", std::move(levelRows));
    dataTable.putArray("listEquip", std::move(dataRows));
    writeTable(text, "CFG_items/item_attribute", levelTable);
    writeTable(text, "CFG_items/items", dataTable);
}

inline ParamObject enemy(const char* id, int type, int level) {
    ParamObject row;
    row.putText("id", id);
    row.putInt("type", type);
    row.putInt("level", level);
    row.putInt("star", 2);
    row.putText("kingdom", "1");
    row.putText("element", "401");
    row.putInt("power", 100 * level);
    return row;
}

inline void writeCampaign(const std::filesystem::path& text, int areas, int stations) {
    ParamArray areaRows;
    for (int a = 0; a < areas; ++a) {
        ParamArray stationRows;
        for (int s = 0; s < stations; ++s) {
            ParamObject station;
            station.putText("name", std::to_string(a + 1) + "-" + std::to_string(s + 1));
            station.putInt("number", s + 1);
            station.putBool("bossMode", s % 10 == 9);
            station.putText("terrain", "MAP_FOREST");
            station.putText("bbg", "bg_1");
            ParamArray team;
            for (int e = 0; e < 5; ++e)
                team.addObject(enemy(e == 4 ? "B001" : "C001", e == 4 ? 3 : 1, s + 1));
            station.putArray("enemy", std::move(team));
            ParamArray loot;
            for (int l = 0; l < 3; ++l) {
                ParamObject item = itemRes(l == 2 ? "MON1002" : "MON1000", 10 + s);
                item.putInt("perMinute", 1 + l);
                loot.addObject(std::move(item));
            }
            ParamObject reward;
            reward.putArray("loot", std::move(loot));
            station.putObject("reward", std::move(reward));
            ParamArray complete;
            for (int star = 1; star <= 3; ++star) {
                ParamObject row;
                row.putInt("star", star);
                row.putArray("reward", rewards(100 * star));
                complete.addObject(std::move(row));
            }
            station.putArray("complete", std::move(complete));
            station.putTextArray("condition", {"CD001", "CD002"});
            stationRows.addObject(std::move(station));
        }
        ParamObject area;
        area.putText("name", "AREA_" + std::to_string(a));
        area.putArray("station", std::move(stationRows));
        areaRows.addObject(std::move(area));
    }
    ParamObject table;
    table.putArray("area", std::move(areaRows));
    writeTable(text, "CFG_GamePlay/main", table);
}

inline void writeQuests(const std::filesystem::path& text, int count) {
    ParamObject table;
    const int daily = count * 2 / 5, weekly = (count - daily) / 2;
    const int sizes[] = {daily, weekly, count - daily - weekly};
    const char* keys[] = {"daily", "weekly", "allTime"};
    int n = 0;
    for (int kind = 0; kind < 3; ++kind) {
        ParamArray quests;
        for (int i = 0; i < sizes[kind]; ++i, ++n) {
            ParamObject quest;
            quest.putText("id", numbered("Q", n + 1));
            quest.putInt("status", 1);
            quest.putText("keyword", "fight");
            quest.putText("rewardCondition", "count");
            quest.putTextArray("display", {"1", "2"});
            quest.putIntArray("condition", {3, 6});
            ParamArray steps;
            steps.addArray(rewards(500));
            steps.addArray(rewards(900));
            quest.putArray("reward", std::move(steps));
            quests.addObject(std::move(quest));
        }
        table.putArray(keys[kind], std::move(quests));
    }
    writeTable(text, "CFG_Quest/Quest", table);
}

}  // namespace detail

/// Fills `folder` with Text/ copied from `shippedContent` and the large tables regenerated.
inline void generateContent(const std::filesystem::path& shippedContent,
                            const std::filesystem::path& folder, const ContentSize& size) {
    const auto text = folder / "Text";
    std::filesystem::copy(shippedContent / "Text", text, std::filesystem::copy_options::recursive);
    detail::writeHeroes(text, size.heroes);
    detail::writeEquipment(text, size.equipmentKinds, size.levelsPerEquipment);
    detail::writeCampaign(text, size.areas, size.stationsPerArea);
    detail::writeQuests(text, size.quests);
}

}  // namespace bench_tables
