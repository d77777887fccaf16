#pragma once
// The result screen after every fight but the dark-gate ones: the victory or defeat banner,
// the title, the win conditions, the rewards, a campaign station's stars and the portrait of
// the fight's most valuable hero. Each filling operation plays its elements in a fixed order
// with wall-clock waits (not divided by the game speed) and only then accepts the tap that
// leaves the screen. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/CanvasFx.h"
#include "battle/M_Condition.h"
#include "battle/M_Statistical.h"
#include "battle/RewardConditions.h"
#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Random.h"
#include "platform/core/Tasks.h"

namespace engine {
class ParamArray;
class Text;
}  // namespace engine
struct M_Station;

class SR_Scene : public engine::Behaviour {
public:
    using RewardList = RewardConditions::RewardList;

    static constexpr const char* kTemplate = "Prefabs/Battle/SR_Scene";
    static constexpr const char* kRewardCell = "Prefabs/Battle/ItemRewardSR";
    /// The reward cell's text child that names the item.
    static constexpr const char* kRewardName = "txtName";
    static constexpr const char* kResetTrigger = "isReset";
    /// The pause after the banner: in a mission, and in every other result.
    static constexpr int kMissionBannerMs = 250;
    static constexpr int kBannerMs = 1000;
    /// The campaign's stars: a pause, then one star each step.
    static constexpr int kStarsPauseMs = 500;
    static constexpr int kStarStepMs = 250;
    /// Random portrait draws before taking the first kind that has an anchor.
    static constexpr int kRandomIdDraws = 32;

    engine::ObjRef<engine::GameObject> VictoryGO, DefeatGO;
    std::vector<engine::ObjRef<engine::GameObject>> lstStarGO;
    std::string Item_Condition = "Prefabs/ItemCondition";
    engine::ObjRef<engine::GameObject> Content_Conditions;
    std::string ItemReward = kRewardCell;
    engine::ObjRef<engine::GameObject> Content_Reward;
    engine::ObjRef<engine::GameObject> BoxReward;
    engine::ObjRef<engine::Text> txtReward;
    engine::ObjRef<engine::GameObject> desMaxStar;
    /// Portrait anchors by hero kind; each anchor's object carries the portrait image.
    std::vector<ID2Pos> dicPosHero;
    bool canTouch = false;
    M_Statistical::Side dictTeamAllies, dictTeamEnemies;
    /// Draws of the MVP fallbacks.
    engine::Random random{0x5EED5EEDull};

    void SetDataStatistical(const engine::ParamArray& entries);
    void ConditionsVictory(RewardList rewards, std::vector<M_Condition> conditions);
    void ConditionsDefeat(std::vector<M_Condition> conditions, RewardList rewards);
    void CampaignSR(std::shared_ptr<const M_Station> station, std::vector<M_Condition> conditions,
                    std::int32_t oldStar, std::int32_t newStar, bool isVictory);
    /// The tap on the screen: leaves it, once every element has played.
    void OnTouch();
    /// The hero kind id of the MVP; "" when no kind has a portrait anchor.
    std::string FindMVP();
    /// A random configured hero kind that has a portrait anchor, drawn at most kRandomIdDraws
    /// times, then the first anchored kind in table order; "" when none has one.
    std::string RandomId();
    void ResetUI();

    /// The newly reached tiers' rewards summed by id into copies: the highest new tier's ids
    /// first, then ids found only in lower tiers, lowest tier first. The station is unchanged.
    static std::vector<M_ItemRes> tierRewards(const M_Station& station, std::int32_t oldStar,
                                              std::int32_t newStar);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct SR_SceneSteps;
    /// Cancels a filling that is still playing and gives the token of the next one.
    engine::CancelToken restart();
    bool hasAnchor(const std::string& heroId) const;
    void showMVP();
    void addConditionRows(const std::vector<M_Condition>& conditions, std::size_t rows);
    void addRewardCells(const RewardList& rewards, bool isVictory);
    void addTierRewardCells(const std::vector<M_ItemRes>& rewards);
    engine::GameObject* newRewardCell();

    engine::CancelSource filling_;
};
