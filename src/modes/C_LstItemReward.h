#pragma once
// A scrolling row of reward cells: filled by `_set`, which reuses the row's cells, adds cells
// as needed and hides the extra ones; a tap on a cell opens the item's information; the row
// then scrolls back to its start. Main thread only.

#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class ScrollRect;
class Template;
}  // namespace engine

class C_LstItemReward : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/LstItemReward";

    std::string itemPrefab = "Prefabs/rewardPrf";
    engine::ObjRef<engine::GameObject> content;
    engine::ObjRef<engine::ScrollRect> scroll;

    /// Fills the row with the rewards, then (a frame later, once laid out) scrolls to its start.
    engine::Routine _set(std::vector<M_ItemRes> rewards);

    /// A row with its scroll view and content bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);

protected:
    /// Showing the row scrolls it to its start.
    void OnEnable() override;
};
