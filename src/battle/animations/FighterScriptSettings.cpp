/*
 * Keeps one shared table of script settings by kind. The first lookup reads and parses the content
 * asset, and later ones reuse the result until reset() puts an unloaded table in its place. find()
 * returns a copy, so its result outlives a reset.
 */
#include "battle/animations/FighterScriptSettings.h"

#include <map>
#include <utility>

#include "data/QuickFunction.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kTable = "CFG_HeroScripts/FighterScriptSettings";

struct Table {
    bool loaded = false;
    std::map<std::string, ScriptSettings, std::less<>> kinds;
};

Table& storage() {
    static Table instance;
    return instance;
}

Table& table() {
    Table& instance = storage();
    if (!instance.loaded) {
        // Set before the read, so a failed read is not tried again until reset().
        instance.loaded = true;
        const auto text = QuickFunction::getAssetJsons(kTable);
        if (!text) engine::log::error("fighter templates ", kTable, " not found");
        for (ScriptSettings& settings : ScriptSettings::readTable(text.value_or(""), kTable)) {
            // Copied before the call below moves settings away; try_emplace keeps the first entry
            // of a repeated kind.
            std::string kind = settings.kind;
            instance.kinds.try_emplace(std::move(kind), std::move(settings));
        }
    }
    return instance;
}

}  // namespace

ScriptSettings FighterScriptSettings::find(std::string_view kind) {
    const Table& settings = table();
    if (const auto found = settings.kinds.find(kind); found != settings.kinds.end())
        return found->second;
    engine::log::error("fighter templates ", kTable, ": no settings for kind ", kind);
    ScriptSettings bare;
    bare.kind = std::string(kind);
    return bare;
}

bool FighterScriptSettings::has(std::string_view kind) {
    return table().kinds.contains(kind);
}

std::vector<std::string> FighterScriptSettings::kinds() {
    std::vector<std::string> out;
    for (const auto& [kind, settings] : table().kinds) out.push_back(kind);
    return out;
}

void FighterScriptSettings::reset() {
    storage() = Table{};
}
