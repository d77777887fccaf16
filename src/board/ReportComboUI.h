#pragma once
// The battle screen's combo report: one row per gem element with the number of its gems that
// the last move matched. The board fills it after a move; the battle zeroes it at each turn
// change and shows or hides it from a button.

#include <map>
#include <string>

#include "board/NodeReportPrefab.h"
#include "board/PuzzleType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace PuzzleGamePlay {

class ReportComboUI : public engine::Behaviour {
public:
    static ReportComboUI* Instance;

    engine::ObjRef<engine::GameObject> MainContent;
    engine::ObjRef<engine::GameObject> ContainerCounter;
    engine::ObjRef<engine::Text> noteBox;
    std::string Counter_Object;  // the row template
    std::map<PuzzleType, engine::ObjRef<NodeReportPrefab>> dicCounter;

    /// Builds the rows once, for FIRE to GROUND in order.
    void buildRows();
    void CounterCombo(PuzzleType element, int number);
    void ResetCounter();
    void setDisplay();
    void HideCounter();
    void OnShowNoteText();

protected:
    void Awake() override;
    void Start() override { buildRows(); }
    void OnDestroy() override;
};

}  // namespace PuzzleGamePlay
