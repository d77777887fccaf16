#include "shell/DialogueTrigger.h"

#include <utility>

#include "data/C_Util.h"
#include "shell/DSManager.h"
#include "shell/GameManager.h"
#include "shell/M_Dialogue.h"
#include "shell/TutorialManage.h"

const std::array<std::string_view, 6> DialogueTrigger::arrDialogStage1 = {
    "DIA001_01", "DIA001_02", "DIA001_03", "DIA001_04", "DIA001_05", "DIA001_06"};
const std::array<std::string_view, 4> DialogueTrigger::arrDialogStage3 = {"DIA002_01", "DIA002_02",
                                                                          "DIA002_03", "DIA002_04"};
const std::array<std::string_view, 2> DialogueTrigger::arrDialogStage4 = {"DIA003_01", "DIA003_02"};
const std::array<std::string_view, 11> DialogueTrigger::arrDialogStage5 = {
    "DIA004_01", "DIA004_02", "DIA004_03", "DIA004_04", "DIA004_05", "DIA004_06",
    "DIA004_07", "DIA004_08", "DIA004_09", "DIA004_10", "DIA004_11"};
const std::array<std::string_view, 3> DialogueTrigger::arrDialogStage6 = {"DIA005_01", "DIA005_02",
                                                                          "DIA005_03"};
const std::array<std::string_view, 5> DialogueTrigger::arrDialogStageEnd6 = {
    "DIA005_04", "DIA005_05", "DIA005_06", "DIA005_07", "DIA005_08"};
const std::array<std::string_view, 26> DialogueTrigger::arrDialogHome = {
    "DIA006_01", "DIA006_02", "DIA006_02", "DIA006_03", "DIA006_04", "DIA006_05", "DIA006_06",
    "DIA006_07", "DIA006_08", "DIA006_09", "DIA006_10", "DIA006_11", "DIA006_12", "DIA006_13",
    "DIA006_14", "DIA006_15", "DIA006_16", "DIA006_17", "DIA006_18", "DIA006_19", "DIA006_20",
    "DIA006_21", "DIA006_22", "DIA006_23", "DIA006_24", "DIA006_25"};

namespace {

/// The dialogue progress the start tests read; without a manager every script may start.
std::int32_t dialogueProgress() {
    return TutorialManage::instance ? TutorialManage::instance->curDIA : -1;
}

/// The sentences where scripts greet the player by name.
struct NamedSentence {
    std::string_view id;
    std::size_t sentence;
};
constexpr NamedSentence kNamedSentences[] = {
    {"DIA001_01", 0}, {"DIA004_09", 0}, {"DIA006_13", 0}, {"DIA006_24", 0}, {"DIA006_15", 3}};

void replaceAll(std::string& text, std::string_view mark, const std::string& with) {
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + with.size())) {
        text.replace(at, mark.size(), with);
    }
}

}  // namespace

void DialogueTrigger::startScript(std::span<const std::string_view> ids) {
    if (TutorialManage* tutorial = TutorialManage::instance) tutorial->ShowDialogSystem();
    for (std::string_view id : ids) m_listCurDialog.emplace_back(id);
    showDialogueSystem();
}

void DialogueTrigger::CreateDialogueSystem(std::int32_t area, std::int32_t station) {
    m_listCurDialog.clear();
    if (area != 0) return;
    const std::int32_t seen = dialogueProgress();
    switch (station) {
        case 0:
            if (seen <= 0) startScript(arrDialogStage1);
            break;
        case 2:
            if (seen <= 1) startScript(arrDialogStage3);
            break;
        case 3:
            if (seen <= 2) startScript(arrDialogStage4);
            break;
        case 4:
            if (seen <= 3) startScript(arrDialogStage5);
            break;
        case 5:
            if (seen <= 4) startScript(arrDialogStage6);
            break;
        default:
            break;
    }
}

void DialogueTrigger::CreateDialogEndFirstStage() {
    m_listCurDialog.clear();
    if (dialogueProgress() <= 5) startScript(arrDialogStageEnd6);
}

void DialogueTrigger::CreateDalougeInHome() {
    m_listCurDialog.clear();
    if (dialogueProgress() <= 6) startScript(arrDialogHome);
}

std::shared_ptr<const M_Dialogue> DialogueTrigger::GetDataDialog() {
    if (m_listCurDialog.empty()) return nullptr;
    const std::string id = m_listCurDialog.front();
    C_Util::DebugLog("*******id_dialog: " + id, 0);
    cur_dialog = id;
    m_listCurDialog.pop_front();
    const GameManager* manager = GameManager::instance;
    const auto* found = manager ? manager->dialogueDict.find(id) : nullptr;
    if (!found || !*found) {
        C_Util::DebugLog("dialogue " + id + " is not in the dialogue table", 2);
        return nullptr;
    }
    return *found;
}

M_Dialogue DialogueTrigger::shownCopy(const M_Dialogue& record, const std::string& playerName) {
    M_Dialogue shown = record;
    for (const NamedSentence& named : kNamedSentences) {
        if (shown.id_dialog == named.id && named.sentence < shown.sentences.size()) {
            replaceAll(shown.sentences[named.sentence], kNameMark, playerName);
        }
    }
    return shown;
}

void DialogueTrigger::showDialogueSystem() {
    const std::shared_ptr<const M_Dialogue> record = GetDataDialog();
    if (!record) return;  // a missing id stops the script there
    const GameManager* manager = GameManager::instance;
    const M_Dialogue shown = shownCopy(*record, manager ? manager->m_User.dName : std::string{});
    engine::GameObject* box = DialogueSystem.get();
    if (!box) return;
    box->setActive(true);
    if (auto* dialogueBox = box->getComponent<DSManager>()) dialogueBox->StartDialogue(shown);
}

void DialogueTrigger::hideDialogSystem() {
    if (engine::GameObject* box = DialogueSystem.get()) box->setActive(false);
    if (!m_listCurDialog.empty()) {
        showDialogueSystem();
        return;
    }
    if (!cur_dialog.empty()) SaveProgress(cur_dialog, 0);
    gameObject()->setActive(false);
}

void DialogueTrigger::skipDialogue() {
    if (engine::GameObject* box = DialogueSystem.get()) box->setActive(false);
    gameObject()->setActive(false);
    m_listCurDialog.clear();
}

std::int32_t DialogueTrigger::progressOf(std::string_view idDialog, std::int32_t other) {
    const std::size_t split = idDialog.find('_');
    const std::string_view script = idDialog.substr(0, split);
    const std::string_view position =
        split == std::string_view::npos ? std::string_view{} : idDialog.substr(split + 1);
    if (script == "DIA001") return 1;
    if (script == "DIA002") return 2;
    if (script == "DIA003") return 3;
    if (script == "DIA004") return 4;
    if (script == "DIA005") {
        if (position.size() == 2 && position >= "01" && position <= "03") return 5;
        if (position.size() == 2 && position >= "04" && position <= "08") return 6;
        return -1;
    }
    if (script == "DIA006") return 7;
    return other;
}

void DialogueTrigger::SaveProgress(std::string_view idDialog, std::int32_t other) {
    TutorialManage* tutorial = TutorialManage::instance;
    if (!tutorial) return;
    const std::int32_t value = progressOf(idDialog, other);
    if (value == 1) {
        if (TutorialManage::screens.campaignBattleHand)
            TutorialManage::screens.campaignBattleHand();
    } else if (value == 6) {
        tutorial->curTUT = static_cast<std::int32_t>(C_Enum::TUTORIAL::SUMMON);
        tutorial->currentIndex = 1;
        tutorial->showDialoguePixie(true, true);
        tutorial->setPixieDiaLogue();
    } else if (value == 7) {
        tutorial->showDialoguePixie(true, true);
        tutorial->setPixieDiaLogue();
    }
    tutorial->curDIA = value;
    tutorial->UpdateStageTutorial();
}
