#include "board/ReportComboUI.h"

#include "board/NodeReportPrefab.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace PuzzleGamePlay {

ReportComboUI* ReportComboUI::Instance = nullptr;

void ReportComboUI::Awake() {
    if (!Instance) Instance = this;
}

void ReportComboUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ReportComboUI::buildRows() {
    if (!dicCounter.empty()) return;
    engine::GameObject* container = ContainerCounter.get();
    DATA_FAIL_IF_VOID(!container || !engine::Templates::has(Counter_Object),
                      "combo report: no row template \"", Counter_Object, "\" or container");
    for (int e = static_cast<int>(PuzzleType::FIRE); e <= static_cast<int>(PuzzleType::GROUND);
         ++e) {
        const auto element = static_cast<PuzzleType>(e);
        engine::GameObject* row = engine::Instantiate(Counter_Object, container->transform());
        NodeReportPrefab* node = row ? row->getComponent<NodeReportPrefab>() : nullptr;
        DATA_FAIL_IF_VOID(!node, "combo report: the row template has no row component");
        node->UpdateUI(element);
        dicCounter[element] = node;
    }
}

void ReportComboUI::CounterCombo(PuzzleType element, int number) {
    const auto row = dicCounter.find(element);
    NodeReportPrefab* node = row == dicCounter.end() ? nullptr : row->second.get();
    if (!node) {
        engine::log::warn("combo report: no row for element ", puzzleTypeName(element));
        return;
    }
    node->Counter(number);
}

void ReportComboUI::ResetCounter() {
    for (auto& [element, row] : dicCounter) {
        if (NodeReportPrefab* node = row.get()) node->Reset();
    }
}

void ReportComboUI::setDisplay() {
    if (engine::GameObject* body = MainContent.get()) body->setActive(!body->activeSelf());
}

void ReportComboUI::HideCounter() {
    if (engine::GameObject* body = MainContent.get()) body->setActive(false);
}

void ReportComboUI::OnShowNoteText() {
    engine::Text* note = noteBox.get();
    engine::GameObject* rows = ContainerCounter.get();
    if (!note || !rows) return;
    const bool showNote = !note->gameObject()->activeSelf();
    note->gameObject()->setActive(showNote);
    rows->setActive(!showNote);
}

}  // namespace PuzzleGamePlay
