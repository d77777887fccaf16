#pragma once
// The Tower of Time: the floors around the player's current one with their states
// (Completed, Challenge, Locked) and rewards, the leaderboard the server sends, and the floor
// fight (battle mode 1) through the battle setup. The server tells the floor (33000); an
// unchanged floor keeps the rows. The static Instance is set at the first start and kept while
// the screen exists. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/JSonConvert.h"
#include "data/OrderedDict.h"
#include "modes/tower/M_Floor.h"
#include "modes/tower/M_UserTower.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Template;
class Text;
class Transform;
}  // namespace engine
class Floor_TOF;
class LeaderPlayerPrf;

class TowerOfTime : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/TowerOfTime";
    static constexpr const char* kNoticeId = "tower_of_time";
    static constexpr float kSnapDelaySeconds = 0.2f;
    static constexpr std::size_t kLeaderboardPanel = 0, kRewardPanel = 1;
    static TowerOfTime* Instance;

    OrderedDict<std::int16_t, TowerFloor> dicsTowerConfig;
    /// The floor of the last 33000 answer; 0 before the first.
    std::int16_t myFloor = 0;
    /// The rows built last: lowest floor first after a normal rebuild, top floor first for a
    /// climbed tower.
    std::vector<engine::ObjRef<Floor_TOF>> lstFloorObj;
    const engine::Template* floorPrf = nullptr;
    engine::ObjRef<engine::Transform> floorParent;
    engine::ObjRef<engine::ScrollRect> scrollFloor;
    std::vector<engine::ObjRef<engine::GameObject>> layout;
    const engine::Template* leaderPrf = nullptr;
    engine::ObjRef<engine::Transform> leaderParent;
    engine::ObjRef<LeaderPlayerPrf> MyRank;
    const engine::Template* rewardTilePrf = nullptr;
    engine::ObjRef<engine::Transform> rewardParent;
    engine::ObjRef<engine::Text> txtRewardTitle;

    /// 33000: rebuilds the rows for floor `floor` unless it is the current one.
    void handleGetLoadScene(std::int16_t floor);
    /// 33001: the leaderboard rows and the own row.
    void handleGetListRank(M_UserTower own, std::vector<M_UserTower> list);

    void onBackBtnClick();
    void OnRewardClose();
    void OnLeaderClose();

    /// The highest configured floor; 0 without configuration.
    std::int16_t topFloor() const;
    /// The row index a floor's view lines up with: f - 1 at the top floor, else f; nullopt for
    /// a floor that is not configured.
    std::optional<std::size_t> snapIndex(std::int16_t floor) const;

    /// The term "Floor" with its "[n]" placeholder replaced by `value`.
    static std::string floorText(const std::string& value);

    static engine::GameObject* build();
    static void registerTemplates();
    /// The current floor for the battle launcher's analytics (the result screen's is set while
    /// the screen exists).
    static void registerHooks();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Floor_TOF* makeRow(std::int16_t floor, M_Floor::FloorState state);
    void bindEvents(Floor_TOF& row, bool withChallenge);
    void buildClimbed(std::int16_t top);
    void buildAround(std::int16_t floor, std::int16_t top);
    void snapTo(std::size_t index);
    void showReward(const M_Floor& floor);
    void challenge(const M_Floor& floor);
    void requestLeaderboard();
    void sendLeaderboardRequest();
    void applyTerrain();
    void setPanel(std::size_t index, bool shown);
};
