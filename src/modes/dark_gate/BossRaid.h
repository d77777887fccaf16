#pragma once
// The raid screen of one running dark-gate event: the boss, the attempts left, the rewards of
// a challenge, the reward tiers and rankings solo and per alliance with the player's own
// entries, the attempt history, and the challenge that starts the fight. It is the raid panel
// of the expedition screen; built per event kind and kept until another kind is shown.
// Main thread only.

#include <string>
#include <vector>

#include "modes/M_RankL.h"
#include "modes/M_TimeEvent.h"
#include "modes/dark_gate/M_History.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shell/C_Enum.h"

class C_InfoBR;
class C_LstHistory;
class C_LstItemReward;
class C_LstRankL;
class C_LstRankR;
class C_RankL;
class C_TextTime;
class C_TimeEvent;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class BossRaid : public engine::Behaviour {
public:
    static BossRaid* instance;
    /// The boss ids of the Christmas event: their raid also shows the candy cane and the
    /// exchange.
    static bool isChristmasBoss(const std::string& bossId);

    engine::ObjRef<engine::Button> back;
    engine::ObjRef<engine::Image> Bg, SR, FrL, FrR;
    engine::ObjRef<engine::Text> txtTurn;
    engine::ObjRef<engine::Image> imgChallenge;
    std::string matGray = "Grey";
    engine::ObjRef<engine::GameObject> btnExchange;
    engine::ObjRef<C_TextTime> txtTimeE;
    engine::ObjRef<engine::GameObject> titleReward, titleLeader;
    engine::ObjRef<C_LstRankR> soloRs, alliRs;
    engine::ObjRef<C_LstRankL> soloLs, alliLs;
    engine::ObjRef<engine::GameObject> titleRank, titleGuild;
    engine::ObjRef<engine::GameObject> posMyRank, posMyGuild;
    engine::ObjRef<C_RankL> myRank, myGuild;
    engine::ObjRef<engine::Image> AllianceTab, SoloTab;
    std::string TabEnable, TabDisable;
    C_Enum::PopUpBossRaid RL = C_Enum::PopUpBossRaid::Reward;
    engine::ObjRef<C_InfoBR> info;
    engine::ObjRef<C_LstItemReward> lstItemReward;
    engine::ObjRef<C_LstHistory> lstHistory;
    engine::ObjRef<engine::GameObject> popUpHistory;
    /// The kind the screen was last built for.
    C_Enum::ID_DarkGate idAc = C_Enum::ID_DarkGate::None;

    void GetInfoTimeEvent();
    /// Takes the attempts into the card of the screen's kind and shows them.
    void RecInfoEvent(const M_TimeEvent& event);
    void UpdateRanks();
    void UpdateRank();
    void RecRanks(std::vector<M_RankL> solo, std::vector<M_RankL> alliance);
    void RecRank(M_RankL solo, M_RankL alliance);
    void Logs();
    /// Newest first, kept in the card, then shown in the history popup.
    void RecLogs(std::vector<M_History> logs);

    void SetRL(int popUp);
    void Solo();
    void Alliance();
    void ShowSoloTab();
    void ShowAllianceTab();
    void ShowSoloR();
    void ShowSoloL();
    void ShowAlliR();
    void ShowAlliL();

    /// Starts the fight through the battle setup when the event allows a challenge.
    void OnChallenge();
    void OnBack();
    /// As a touch on the back button.
    void Back();
    void Exchange();

    /// The card of the screen's kind, or null.
    C_TimeEvent* card() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void rebuild(C_TimeEvent& shown);
    /// Selects the tab, then shows the title, list and own entry of the view.
    void showView(C_Enum::PopUpBossRaid popUp, bool solo);
};
