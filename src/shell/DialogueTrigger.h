#pragma once
// The scripted story dialogues of the first chapter: which scripts exist, when one may start,
// the queue of dialogues still to show and the tutorial progress written when a script ends
// or is skipped. Lives in the tutorial object (the manager's DialogTrigger); the dialogue box
// is DSManager. Records come from GameManager::dialogueDict and are never changed: the
// player's name goes into the shown copy. Main thread only.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

struct M_Dialogue;

class DialogueTrigger : public engine::Behaviour {
public:
    static const std::array<std::string_view, 6> arrDialogStage1;
    static const std::array<std::string_view, 4> arrDialogStage3;
    static const std::array<std::string_view, 2> arrDialogStage4;
    static const std::array<std::string_view, 11> arrDialogStage5;
    static const std::array<std::string_view, 3> arrDialogStage6;
    static const std::array<std::string_view, 5> arrDialogStageEnd6;
    /// DIA006_02 stands twice in a row: 26 entries.
    static const std::array<std::string_view, 26> arrDialogHome;
    /// The player's name replaces this in a few sentences.
    static constexpr std::string_view kNameMark = "%name";

    /// The dialogue box object (holds DSManager).
    engine::ObjRef<engine::GameObject> DialogueSystem;
    std::deque<std::string> m_listCurDialog;
    std::string cur_dialog;

    /// In area 0 the script of the station, unless curDIA says it was seen.
    void CreateDialogueSystem(std::int32_t area, std::int32_t station);
    void CreateDialogEndFirstStage();
    void CreateDalougeInHome();
    /// Shows the next pending dialogue.
    void showDialogueSystem();
    /// Takes the first pending id and returns its record; none when nothing is pending or the
    /// id is not in the table.
    std::shared_ptr<const M_Dialogue> GetDataDialog();
    /// One dialogue ended: the next one, or the end of the script.
    void hideDialogSystem();
    void skipDialogue();
    void TriggerDialogue() {}

    /// The progress value of a script from the id of its last dialogue shown; `other` for a
    /// script not in the table.
    static std::int32_t progressOf(std::string_view idDialog, std::int32_t other);
    /// Writes the progress of the script ending at idDialog and runs its action.
    static void SaveProgress(std::string_view idDialog, std::int32_t other);
    /// The record as shown: the player's name in place of kNameMark where scripts put it.
    static M_Dialogue shownCopy(const M_Dialogue& record, const std::string& playerName);

private:
    void startScript(std::span<const std::string_view> ids);
};
