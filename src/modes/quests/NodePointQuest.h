#pragma once
// The daily and weekly tabs: the kind's quest rows, its point total with the points bar, its
// point chests and the countdown to the period's end. The daily tab reloads the definitions
// and asks for the tables again when its countdown ends; the weekly one only stops. Main
// thread only.

#include <memory>
#include <string>
#include <vector>

#include "battle/RewardConditions.h"
#include "data/OrderedDict.h"
#include "modes/quests/M_TableQuest.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class ScrollRect;
class Template;
class Text;
}  // namespace engine
class ItemChest;
class ItemPointQuest;
struct M_Quest;

class NodePointQuest : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> NodeContentQuest;
    const engine::Template* itemQuestPrf = nullptr;
    const engine::Template* itemChest = nullptr;
    engine::ObjRef<engine::GameObject> nodeChestContent;
    engine::ObjRef<engine::GameObject> boxTimeline;
    engine::ObjRef<engine::GameObject> boxTimeRefresh;
    engine::ObjRef<engine::Text> txtTimeRefresh;
    engine::ObjRef<engine::Text> txtCurrentPoint;
    engine::ObjRef<engine::Image> fillImage;
    engine::ObjRef<engine::ScrollRect> scrollQuest;
    M_TableQuest m_tableQuest;
    std::vector<std::shared_ptr<M_Quest>> m_lstQuest;
    OrderedDict<std::string, engine::ObjRef<ItemPointQuest>> dictQuestUI;
    std::vector<engine::ObjRef<ItemChest>> m_listChestUI;
    /// Seconds left; -1 when idle.
    float clock = -1.0f;

    void SetDataNode(const M_TableQuest& table);
    /// A claim of the row's quest: claimed look at the end, new total, badge off, chests redrawn.
    void UpdateQuestUI(const std::string& questId, int point);
    void UpdateChest(int point);
    /// The 34002 answer: the chest's rewards in the reward popup; the name enters the claimed list.
    void UpdateChestUI(const std::string& chestName, std::int32_t kind);
    /// The rewards a chest of that name gives, as the popup lists them (gems left out).
    static RewardConditions::RewardList GetRewardChest(const std::string& chestName,
                                                       std::int32_t kind);
    /// Ready rows become the first children, in index order.
    void UpQuestToFirst();

    virtual std::int32_t kind() const = 0;
    std::string kindName() const { return kind() == 0 ? "daily" : "weekly"; }
    /// The points bar for a total.
    virtual float barFill(int point) const = 0;

protected:
    void OnDisable() override;
    /// After a fill (the weekly countdown starts again on a positive time).
    virtual void onFilled() {}
    /// Whether the countdown's shown value `key` differs from the one shown (and records it),
    /// so its text is only made when it changes.
    bool clockChanged(long long key);

    long long shownKey_ = -1;

private:
    void showPoints(int point);
};

class NodeDailyQuest : public NodePointQuest {
public:
    /// A reset is pending.
    bool isRequest = false;
    std::int32_t kind() const override { return 0; }
    float barFill(int point) const override;

protected:
    void Update() override;
};

class NodeWeeklyQuest : public NodePointQuest {
public:
    bool timerIsRunning = false;
    std::int32_t kind() const override { return 1; }
    float barFill(int point) const override;

protected:
    void onFilled() override;
    void OnEnable() override;
    void Update() override;

private:
    bool shownOnce_ = false;
};
