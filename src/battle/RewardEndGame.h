#pragma once
// The result dispatch: reads a fight's end-of-fight object by the battle mode, updates the
// campaign progress the game manager holds, fills the statistics and opens the mode's result
// view (the dark-gate panel, the campaign result, or the general result). A component of the
// battle canvas; each show of the canvas hides every result view. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/M_Condition.h"
#include "battle/RewardConditions.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class ParamArray;
class ParamObject;
}  // namespace engine
class C_CompleteBR;
class SR_Scene;

class RewardEndGame : public engine::Behaviour {
public:
    using RewardList = RewardConditions::RewardList;

    static RewardEndGame* instance;
    static constexpr const char* kTemplate = "Prefabs/Battle/RewardEndGame";
    /// The mission result's loading icon stays this long before the result screen starts.
    static constexpr int kMissionLoadingMs = 500;

    engine::ObjRef<engine::GameObject> NodeStatistical;  // carries a BoxStatistical
    engine::ObjRef<SR_Scene> SR;
    engine::ObjRef<C_CompleteBR> CompleteBR;
    /// The last result code "re" (0 a victory); -1 until the first result.
    std::int32_t isWin = -1;

    /// The single entry point, once per fight.
    void SetDataReward(const engine::ParamObject& end);
    void RewardEndCampaign(const engine::ParamObject& end);
    void RewardEndGameUI(const engine::ParamObject& end);
    void LoadCanvasResult(RewardList rewards, std::vector<M_Condition> conditions);
    void OnTouchStatistical();

    /// The "reward" entries as records of their kinds, in order; other kinds are dropped.
    static RewardList readRewards(const engine::ParamArray* entries);
    /// The "condition" entries with their configured descriptions; none without the array.
    static std::vector<M_Condition> readConditions(const engine::ParamArray* entries);
    /// The statistics label of a general result in this mode.
    static std::string stageLabel(std::int32_t mode);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Hides the result screen and its banners.
    void hideResult();
    void fillStatistics(const engine::ParamObject& end, const std::string* stage);
    void updateStageLabel(const std::string& stage);
};
