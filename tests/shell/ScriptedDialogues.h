#pragma once
// Dialogue records for every id of the trigger's scripts, one sentence each ("line of" + id),
// so that every press of continue ends one dialogue.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "shell/DialogueTrigger.h"
#include "shell/GameManager.h"
#include "shell/M_Dialogue.h"

namespace shell_test {

inline void addScriptedDialogues(GameManager& manager) {
    const std::span<const std::string_view> scripts[] = {
        DialogueTrigger::arrDialogStage1, DialogueTrigger::arrDialogStage3,
        DialogueTrigger::arrDialogStage4, DialogueTrigger::arrDialogStage5,
        DialogueTrigger::arrDialogStage6, DialogueTrigger::arrDialogStageEnd6,
        DialogueTrigger::arrDialogHome};
    for (const auto ids : scripts) {
        for (const std::string_view id : ids) {
            if (manager.dialogueDict.contains(id)) continue;
            auto record = std::make_shared<M_Dialogue>();
            record->id_dialog = std::string(id);
            record->nameNPC = "Speaker";
            record->sentences = {"line of " + std::string(id)};
            manager.dialogueDict.add(std::string(id), record);
        }
    }
}

}  // namespace shell_test
