#pragma once
// The raid screen's attempt history: one row per attempt (time and score), rows from a pool,
// titled by the event. Main thread only.

#include <string>
#include <vector>

#include "modes/dark_gate/M_History.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "shell/C_Enum.h"
#include "shell/Pooling.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

class C_History : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Expedition/History";
    static constexpr const char* kTimePattern = "MM/dd/yyyy hh:mm tt";

    engine::ObjRef<engine::Text> txtPoint, txtTime;
    engine::ObjRef<engine::GameObject> totalDamage, totalDeath;

    engine::Routine _set(M_History record);
    void fill(const M_History& record);
};

class C_LstHistory : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> txtTitle;
    engine::ObjRef<engine::GameObject> content;
    std::string prb = C_History::kTemplate;
    engine::ObjRef<engine::ScrollRect> sc;
    Pooling<C_History> PO;

    /// Fills the rows, then a frame later scrolls to the start and titles the list.
    engine::Routine _set(C_Enum::ID_DarkGate kind, std::vector<M_History> records);

protected:
    void OnEnable() override;

private:
    void scrollToStart() const;
};
