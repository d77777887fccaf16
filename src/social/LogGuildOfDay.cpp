/*
 * Rebuilds one day's block of log lines from its entries and heads it with the date of the first.
 */
#include "social/LogGuildOfDay.h"

#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "shell/UiBuild.h"
#include "social/ItemGuildLog.h"

void LogGuildOfDay::SetData(const std::vector<M_LogGuild>& entries) {
    QuickFunction::removeAllChildren(nodeContent.get());
    engine::GameObject* content = nodeContent.get();
    // Tested after the old lines are removed, so an empty day still clears them; it also makes
    // front() below valid.
    if (!content || entries.empty()) return;
    for (const M_LogGuild& entry : entries) {
        engine::GameObject* line = engine::Instantiate(itemLog, content->transform());
        if (auto* item = line ? line->getComponent<ItemGuildLog>() : nullptr) item->SetData(entry);
    }
    ShowDate(entries.front().time);
}

void LogGuildOfDay::ShowDate(std::int64_t unixTime) {
    ui_build::setText(dateLog,
                      C_Util::ConvertFromTimestamp(static_cast<double>(unixTime), "dd - MM"));
}
