/*
 * Turns a guild log entry into one line of rich text: a coloured time followed by the translated
 * sentence with the entry's values filled in.
 */
#include "social/ItemGuildLog.h"

#include <algorithm>
#include <vector>

#include "data/C_Util.h"
#include "platform/core/Log.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "social/GuildUI.h"

// Only ids listed in GuildUI become a translation key, so a listed "join" gives "join_desc". An
// unlisted id, or no GuildUI, gives an empty key.
std::string ItemGuildLog::GetTextLog(const std::string& kindId) {
    if (!GuildUI::instance) return {};
    const auto& texts = GuildUI::instance->lstTextLog;
    const bool listed = std::any_of(texts.begin(), texts.end(),
                                    [&kindId](const TextLog& text) { return text.id == kindId; });
    return listed ? kindId + "_desc" : std::string();
}

std::string ItemGuildLog::lineOf(const M_LogGuild& entry) {
    std::vector<std::string> values;
    values.reserve(entry.param.size());
    // Values are escaped before they are inserted, so markup inside them shows as text while the
    // line's own colour tag still works.
    for (const std::string& value : entry.param) values.push_back(engine::escapeRichText(value));
    const std::string text =
        C_Util::ReplaceTempText(GameManager::Translate(GetTextLog(entry.id)), values);
    ENGINE_LOG_DEV("guild log line: ", text);
    return "<color=#11F5F1>" + C_Util::ConvertFromTimestamp(entry.time, "HH:mm:ss MM/dd/yyyy") +
           "</color> " + text;
}

void ItemGuildLog::SetData(const M_LogGuild& entry) {
    ui_build::setText(txtLog, lineOf(entry));
}

void ItemGuildLog::_set(const M_LogGuild& entry) {
    SetData(entry);
}
