#pragma once
// The mission board: the timed puzzle missions the server offers, each accepted for 12
// energy (29006) and then played as the mission puzzle against its score goal and time
// limit, read from cacheHash / cacheTime / cacheGoal. The board is the panel `Main` on an
// object that stays active; opening it pushes screen 36. A once-a-second ticker seeded with
// the server's seconds-left values asks for the board again (29001). The static Instance is
// the board while it exists. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/OrderedDict.h"
#include "modes/M_Mission.h"
#include "modes/missions/M_MissionBoard.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
class ScrollRect;
class Template;
class Transform;
}  // namespace engine

class Script_Mission : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/MissionBoard";
    static constexpr const char* kNoticeId = "missions";
    static constexpr std::int32_t kEnergyCost = 12;
    /// Seconds until the board is asked again once its refresh time ran out.
    static constexpr std::int32_t kRefreshSeconds = 86400;
    /// Seconds until the board is asked again once a new mission became available.
    static constexpr std::int32_t kNextMissionSeconds = 3600;
    static Script_Mission* Instance;

    std::vector<M_Mission> listMission;
    OrderedDict<std::string, M_Mission> missionConfig;
    std::optional<M_MissionBoard> m_MissionBoard;
    /// Seconds until the board is asked for again (server "time").
    std::int32_t timeRefresh = 0;
    /// Seconds until a new mission becomes available (server "timeA"); -1 before the first.
    std::int32_t TimeAdd = -1;
    std::string cacheHash;
    /// Play seconds of the accepted mission.
    std::int32_t cacheTime = 0;
    /// Its score goal, in points.
    std::int32_t cacheGoal = 0;
    bool isMissionChange = false;
    bool isSendMission = false;
    bool isCountDown = false;
    /// The board made way for an accepted mission's puzzle.
    bool isPlaying = false;

    engine::ObjRef<engine::GameObject> Main;
    engine::ObjRef<engine::ScrollRect> scrollMission;
    engine::ObjRef<engine::Transform> containerListMission;
    const engine::Template* MissionItem = nullptr;
    engine::ObjRef<engine::GameObject> EnergyPopup;

    /// The board, made once under the screens' canvas from its template; null without one.
    static Script_Mission* ensure();

    /// The board button (also the quest screen's go-to).
    void OnOpenMissionClick();
    /// A new offer from 29001.
    Script_Mission& updateData(std::vector<M_Mission> offer, std::int32_t time,
                               std::int32_t timeAdd);
    /// Shows a new offer: the rows by star, highest first.
    void updateUI();
    void onBtnCloseClick();
    /// The fight button: takes the accepted mission (29004) into the battle setup.
    void btnClickBattletMission();
    void Fight();
    /// A row's accept button.
    void acceptMission(const M_Mission& mission);
    /// The board again once the accepted mission's puzzle is gone (a refused start, or the
    /// puzzle left), when it made way for it.
    void showAgainAfterPuzzle();
    /// One ticker step (a second passed): counts down and asks for the board when due.
    void tick();

    /// The term "Mission_NextAvailable" with `seconds` as "hh:mm:ss" ("d.hh:mm:ss" from a day).
    static std::string nextAvailableText(std::int32_t seconds);

    static engine::GameObject* build();
    static void registerTemplates();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine countDown();
    void showNextAvailable() const;
    engine::RoutineHandle ticker;
};
