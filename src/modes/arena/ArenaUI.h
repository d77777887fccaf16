#pragma once
// The arena screen: the season clock, the player's own rank card, rank name and points, the
// rank list and the defence team, with the opponent, ticket, records and reward popups and
// the defence setup panel. Asks for the arena (38000) each time it is shown; the replies come
// through ArenaHandle while the screen exists, hidden or not. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/SetupBattlteArenaUI.h"
#include "modes/M_RankArena.h"
#include "modes/M_RankL.h"
#include "modes/arena/M_ArenaRecord.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Template;
class Text;
class Transform;
}  // namespace engine
class ArenaReward;
class ItemArenaRank;
class M_Character;
class PopupBuyTicket;
class PopupChallenge;
class PopupRecords;

class ArenaUI : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/Arena";
    static constexpr float kNoClock = -1.0f;
    static constexpr std::int32_t kOneDay = 86400;
    static constexpr std::int64_t kInactivePoints = 1000;
    static constexpr std::int64_t kLegendaryPoints = 2600;

    static ArenaUI* Instance;

    std::vector<M_RankArena> m_RankArenas;
    /// The player's own record of the last 38000 answer (the reward popup reads it).
    M_RankL m_myRank;
    /// The defence team being edited, by hash; the defence setup fills it.
    SetupBattlteArenaUI::TeamDict dictDataHeroTeam;
    /// Seconds left of the season while the last-day countdown runs, else kNoClock.
    float clock = kNoClock;
    /// The countdown has just passed zero.
    bool isRequest = false;
    /// The season time left when more than a day.
    std::int32_t m_time = 0;

    engine::ObjRef<engine::Transform> contentRank;
    const engine::Template* rankPrefab = nullptr;
    engine::ObjRef<engine::ScrollRect> scrollRank;
    engine::ObjRef<ItemArenaRank> myRankCard;
    engine::ObjRef<engine::GameObject> boxTeam;
    engine::ObjRef<engine::Transform> contentTeam;
    const engine::Template* heroLHPrefab = nullptr;
    engine::ObjRef<engine::GameObject> mainPanel;
    engine::ObjRef<SetupBattlteArenaUI> setupPanel;
    engine::ObjRef<PopupChallenge> popupChallenge;
    engine::ObjRef<PopupBuyTicket> popupBuyTicket;
    engine::ObjRef<PopupRecords> popupRecords;
    engine::ObjRef<ArenaReward> popupReward;
    engine::ObjRef<engine::Text> txtTime, txtPoint, txtRankName, txtUnranked;
    engine::ObjRef<engine::Image> imgRank;
    engine::ObjRef<engine::Button> btnChallenge;

    // Replies (through ArenaHandle) and neighbours.
    void SetData(const M_RankL& myRank, const std::vector<M_RankL>& rankList,
                 const std::vector<std::shared_ptr<M_Character>>& team, std::int32_t timeLeft);
    void HandleGetListFighting(std::vector<M_RankL> opponents);
    void UpdateTicket();
    void HandleLoadSceneBattleSetup(const std::vector<std::shared_ptr<M_Character>>& heroes,
                                    const std::vector<std::string>& team);
    void HandleGetListRecords(const std::vector<M_ArenaRecord>& records);
    void ShowMainUI(double power);
    void HandleUpdateFormation();
    void ExtensionShowInfo(const M_RankL& record);
    void ShowPopupBuyTicket();
    std::string GetRankName(std::int32_t points) const;

    // Buttons.
    void OnTouchChallenge();
    void OnTouchFormation();
    void OnTouchRecord();
    void OnTouchReward();
    void OnBack();

    /// The screen's widget tree, bound (the template builder of "Scenes/Arena").
    static engine::GameObject* build();
    static void registerTemplates();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void fillTeam(const std::vector<std::shared_ptr<M_Character>>& team);
    void showSeasonClock(std::int32_t timeLeft);
    void showRankName();
    void endSeason();

    /// The whole second the countdown text shows; -1 before the first frame.
    std::int32_t shownSecond_ = -1;
};
