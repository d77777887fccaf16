#pragma once
// The quest screen: three tabs (daily 0, weekly 1, all-time 2), each with its panel and tab
// button; the selected tab's button takes no taps and only its panel shows. Showing it makes it
// the header's current popup (3) and asks for the tables (34000); the answers of the quest
// extension reach it through `instance`, which stays set once made, even while hidden. Hiding
// it drops the tables. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "modes/quests/M_TableQuest.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine
class ItemChest;
class NodeAllTimeQuest;
class NodeDailyQuest;
class NodePointQuest;
class NodeWeeklyQuest;
struct M_Quest;

class QuestUI : public engine::Behaviour {
public:
    static constexpr std::int32_t kDaily = 0;
    static constexpr std::int32_t kWeekly = 1;
    static constexpr std::int32_t kAllTime = 2;
    /// The header's popup number of this screen.
    static constexpr std::int32_t kPopupId = 3;
    /// Its canvas: under the reward popup (400) that its claims open, over the home header.
    static constexpr int kSortingOrder = 390;
    /// Template paths of the rows and the chest.
    static constexpr const char* kDailyRow = "Prefabs/Quest/ItemDailyQuest";
    static constexpr const char* kWeeklyRow = "Prefabs/Quest/ItemWeeklyQuest";
    static constexpr const char* kAllTimeRow = "Prefabs/Quest/ItemAllTimeQuest";
    static constexpr const char* kChest = "Prefabs/Quest/ItemChest";

    static QuestUI* instance;

    engine::ObjRef<::NodeDailyQuest> NodeDailyQuest;
    engine::ObjRef<::NodeWeeklyQuest> NodeWeeklyQuest;
    engine::ObjRef<::NodeAllTimeQuest> NodeAllTimeQuest;
    /// Tab buttons, their icons and the icons' sprites, by quest kind.
    std::array<engine::ObjRef<engine::Button>, 3> ArrayButton;
    std::array<engine::ObjRef<engine::Image>, 3> ImgIconBtn;
    /// Empty: no art for that icon (it stays clear).
    std::array<std::string, 3> SpriteEnable;
    std::array<std::string, 3> SpriteDisable;
    std::int32_t currType = kDaily;
    QuestTables m_tableQuest;
    /// The chest whose claim waits for its answer (a refusal makes it ready again).
    std::shared_ptr<M_ChestQuest> pendingChestQuest;

    /// The 34000 answer: kept, and the current kind's panel filled.
    void SetDataQuest(QuestTables tables);
    /// The 34001 answer.
    void UpdateUIQuest(const std::string& questId, std::int32_t kind, std::int32_t point);
    /// The 34002 answer: the chest's rewards shown, its name recorded as claimed.
    void UpdateChestUI(const std::string& chestName, std::int32_t kind);
    /// A refused 34002: the pending chest is unclaimed and drawn again.
    void ChestRefused();
    /// The records of a claim (claimed list, step index, claimed mark).
    void UpdateDataQuest(const std::string& questId, std::int32_t kind);

    std::shared_ptr<M_Quest> GetQuestByType(const std::string& questId, std::int32_t kind) const;
    M_QuestInComplete* GetQuestInComplete(const std::string& questId, std::int32_t kind);
    void RemoveQuestToInComplete(const std::string& questId, std::int32_t kind);
    void UpdateQuestComplete(const std::string& questId, std::int32_t kind);

    /// Marks the tab of that kind as selected.
    void ControlBtn(std::int32_t kind);
    void OnTouchDaily();
    void OnTouchWeekly();
    void OnTouchAllTime();
    /// Hides the screen, then reopens the candy exchange when it was opened from there.
    void OnBack();
    /// Hides the screen.
    void CloseBox();
    /// Sends 34000.
    void SendDataQuest();
    /// The daily reset: reloads both definition tables, and a frame later sends 34000.
    void ResetDataQuestLocal();
    void ShowHandTutWeekly() {}
    void ShowHandTutAllTime() {}

    /// The screen's widget tree under `parent` on a canvas of its own, bound and hidden.
    static QuestUI* create(engine::Transform* parent);
    /// The row and chest templates.
    static void registerTemplates();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void showTab(std::int32_t kind);
    /// The daily or weekly panel of a kind; null for the all-time kind.
    NodePointQuest* pointPanel(std::int32_t kind) const;
};
