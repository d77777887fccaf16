#pragma once
// The all-time tab: one row per all-time quest at its current step, "all5" first unless rows
// are ready, claimed quests hidden, and the countdown of the table. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "data/OrderedDict.h"
#include "modes/quests/M_TableQuest.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class ScrollRect;
class Template;
class Text;
}  // namespace engine
class ItemAllTimeQuest;
struct M_Quest;

class NodeAllTimeQuest : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> NodeContentQuest;
    const engine::Template* itemQuestPrf = nullptr;
    engine::ObjRef<engine::Text> txtTimeRefresh;
    engine::ObjRef<engine::ScrollRect> scrollQuest;
    M_TableQuest m_tableQuest;
    std::vector<std::shared_ptr<M_Quest>> m_lstQuest;
    OrderedDict<std::string, engine::ObjRef<ItemAllTimeQuest>> dictQuestUI;
    float clock = -1.0f;

    void SetDataNode(const M_TableQuest& table);
    /// A claim: the row shows its next step, or is hidden once its last step is claimed.
    void UpdateQuestUI(const std::string& questId);

protected:
    void Update() override;
    void OnDisable() override;

private:
    long long shownSecond_ = -1;
};
