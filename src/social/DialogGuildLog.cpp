/*
 * Rebuilds the dialog's content from a log reply: the old blocks go first, then every day list
 * gets a block of its own, which fills itself.
 */
#include "social/DialogGuildLog.h"

#include <string>

#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "social/GuildUI.h"
#include "social/LogGuildOfDay.h"

void DialogGuildLog::SetData(const RootObjectLog& log) {
    if (GuildUI::instance)
        ENGINE_LOG_DEV("guild log texts: ", GuildUI::instance->lstTextLog.size(), " kinds");
    QuickFunction::removeAllChildren(boxContent.get());
    // Stored before the content check, so listLog holds the newest reply even when there is
    // nothing to show it in.
    listLog = log.logs;
    engine::GameObject* content = boxContent.get();
    if (!content) return;
    for (const auto& day : listLog) {
        engine::GameObject* block = engine::Instantiate(itemLogOfDay, content->transform());
        if (auto* shown = block ? block->getComponent<LogGuildOfDay>() : nullptr)
            shown->SetData(day);
    }
}

void DialogGuildLog::OnClose() {
    gameObject()->setActive(false);
}
