#include "battle/animations/SkillScriptRows.h"

#include <map>
#include <string>

#include "data/QuickFunction.h"
#include "platform/core/Log.h"

namespace {

// One table per group of kinds.
constexpr const char* kTables[] = {
    "CFG_HeroScripts/HeroScripts_T1001_T1011",    "CFG_HeroScripts/HeroScripts_T1012_T1024",
    "CFG_HeroScripts/HeroScripts_T1025_T1041",    "CFG_HeroScripts/HeroScripts_T1042_T1057",
    "CFG_HeroScripts/MonsterScripts_M1000_M1025", "CFG_HeroScripts/BossScripts_MBS1004_MBS1005",
};

struct Registry {
    bool loaded = false;
    std::map<std::string, std::shared_ptr<const SkillScriptRow>, std::less<>> rows;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

void loadTables(Registry& rows) {
    rows.loaded = true;
    for (const char* table : kTables) {
        const auto text = QuickFunction::getAssetJsons(table);
        if (!text) {
            engine::log::error("script rows ", table, " not found");
            continue;
        }
        for (SkillScriptRow& row : readSkillScriptRows(*text, table)) {
            std::string kind = row.kind;
            rows.rows.try_emplace(std::move(kind),
                                  std::make_shared<const SkillScriptRow>(std::move(row)));
        }
    }
}

}  // namespace

std::shared_ptr<const SkillScriptRow> SkillScriptRows::find(std::string_view kind) {
    Registry& rows = registry();
    if (!rows.loaded) loadTables(rows);
    const auto found = rows.rows.find(kind);
    return found == rows.rows.end() ? nullptr : found->second;
}

std::vector<std::string> SkillScriptRows::kinds() {
    Registry& rows = registry();
    if (!rows.loaded) loadTables(rows);
    std::vector<std::string> out;
    out.reserve(rows.rows.size());
    for (const auto& [kind, row] : rows.rows) out.push_back(kind);
    return out;
}

void SkillScriptRows::add(SkillScriptRow row) {
    Registry& rows = registry();
    if (!rows.loaded) loadTables(rows);
    std::string kind = row.kind;
    rows.rows[std::move(kind)] = std::make_shared<const SkillScriptRow>(std::move(row));
}

void SkillScriptRows::reset() {
    registry() = Registry{};
}
