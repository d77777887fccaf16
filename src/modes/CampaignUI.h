#pragma once
// The campaign map: the current chapter's path with the player's marker, the battle button
// behind the tutorial gates, the replay walk, the next-chapter button, the currency counters
// and the entries to the star shop, the quests and the idle rewards. Every showing asks the
// server for the position (22001); each answer redraws. `instance` is the first one created.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/DisplayRecord.h"
#include "data/OrderedDict.h"
#include "modes/M_ItemStoreCampaign.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

struct M_Area;
struct M_Station;
namespace engine {
class Button;
class GameObject;
class ParamObject;
class Text;
}  // namespace engine

class CampaignUI : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/Campaign";
    static constexpr const char* kChapterTemplate = "Prefabs/Campaigns/stage-";
    static CampaignUI* instance;

    engine::ObjRef<engine::Text> txtGold, txtCrystal, txtHeroicDeeds;
    engine::ObjRef<engine::Button> btnBattle;
    engine::ObjRef<engine::GameObject> btnNextChapter, popupConfirmNextChap, btnConfirmNextChap,
        backBtn;
    engine::ObjRef<engine::GameObject> nodeCanvas;  // the chapter map's parent
    engine::ObjRef<engine::GameObject> stageUI;     // the chapter map, none at first
    engine::ObjRef<engine::GameObject> fastRewardPopUp, AFKPopUp;
    engine::ObjRef<engine::GameObject> boxRewradStore, boxItemDetail;
    engine::ObjRef<engine::GameObject> DialogueSystem;
    /// The chapter's replayable stations (1 or 2 stars), in station order.
    std::vector<std::shared_ptr<M_Station>> lstStationMovie;
    std::vector<engine::ObjRef<engine::GameObject>> m_StageUI;         // not used
    OrderedDict<int, engine::ObjRef<engine::GameObject>> dictStageUI;  // not used
    /// The star shop's offers of the last 22005 answer, and the last 22006 reward.
    std::vector<M_ItemStoreCampaign> storeOffers;
    std::vector<DisplayRecord> lastReward;

    /// Chapter `area` of the tables, or null.
    static const M_Area* chapterAt(std::int32_t area);
    /// Station `station` of chapter `area`, or null.
    static M_Station* stationAt(std::int32_t area, std::int32_t station);

    /// Draws the current chapter and station (after every 22001 and 22002 answer).
    void LoadDataScene();
    void SetListStationMovie(std::int32_t area);
    /// A won replay leaves the replayable stations.
    void RemoveStationMovie(std::int32_t idStation);
    /// The current chapter's stations with no star.
    std::int32_t CheckFullThreeStar() const;
    /// The battle button is interactable unless the station has 3 stars (or is unknown).
    void SetActiveBtnButton(std::int32_t area, std::int32_t station);
    void RemoveOldStageUI();
    void updateMoney();

    void OnTouchBattle();
    void OnTouchPreStage();
    void OnTouchNextStage();
    void OnTouchNextChapter();
    void OnTouchConfirmNextChap();
    void OnTouchBack();
    void OnTouchRewards();
    void OnTouchQuest();
    void FastRewardBtn();
    void sendrequestAFKInfo();
    void GetAfk();
    void OnTouchFastRewards() {}
    void OnTouchWorldMap() {}
    void OnTouchAfkRewards() {}

    void TutBtnBattle();
    /// The chapter-1 story dialogue of the map as the station answer shows area `area` (area 0
    /// only): the entered station's script, or after the chapter the end-of-chapter script.
    /// The tutorial hand hides while a dialogue shows.
    void showStoryDialogue(std::int32_t area);
    void TutShowHandBattle();

    /// The star shop's offers (22005) and a bought offer's reward (22006).
    void BoxRewardCampaign(std::vector<M_ItemStoreCampaign> offers);
    void GetReward(const std::vector<DisplayRecord>& rewards);
    /// The star shop's counters again after a redeem.
    void CollectRewardItem();
    void SetDataFastReward(const engine::ParamObject& answer);
    void ResetButtonUse();

    static void registerTemplates();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void startFight();
    void showNextChapter(std::int32_t area, std::int32_t station);
    void pointHand(engine::GameObject* target, int layer);
};
