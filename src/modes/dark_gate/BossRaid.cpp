/*
 * Runs the raid screen of one timed event. Enabling it takes the event chosen in Expedition,
 * redraws the art, boss and rewards if that event differs from the last one, and asks the server
 * for the attempts left. Requests go out through DarkGateSendUtil with idAc, and the matching
 * Rec... methods put the answers into the widgets. The event's data stays on its Expedition card,
 * which card() looks up afresh each time. The ranking pop-up depends on two choices, reward or
 * leader and solo or alliance, which meet in showView().
 */
#include "modes/dark_gate/BossRaid.h"

#include <algorithm>
#include <utility>

#include "battle/BattleSetupSendUtil.h"
#include "data/C_Params.h"
#include "data/CacheManager.h"
#include "data/GameManagerTables.h"
#include "modes/C_LstItemReward.h"
#include "modes/C_TimeEvent.h"
#include "modes/dark_gate/C_InfoBR.h"
#include "modes/dark_gate/C_LstHistory.h"
#include "modes/dark_gate/C_LstRankL.h"
#include "modes/dark_gate/C_RankL.h"
#include "modes/dark_gate/DarkGateSendUtil.h"
#include "modes/dark_gate/Expedition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_TextTime.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"

BossRaid* BossRaid::instance = nullptr;

namespace {

using Kind = C_Enum::ID_DarkGate;
using PopUp = C_Enum::PopUpBossRaid;
using Scene = C_Enum::ScenceName;

constexpr const char* kExpeditionArt = "Sprites/Expeditions";

template <class W>
void showWidget(const engine::ObjRef<W>& target, bool show) {
    ui_build::setShown(target, show);
}

// The list widgets' _set() returns a routine that is handed to the shared scheduler, so a list may
// still be filling after the caller has returned.
void startOn(engine::Routine routine) {
    engine::scheduler().start(std::move(routine));
}

/// The rewards of one challenge: the candy cane first for a Christmas boss, then the kind's
/// configured challenge rewards.
std::vector<M_ItemRes> challengeRewards(Kind kind, const std::string& bossId) {
    std::vector<M_ItemRes> rewards;
    if (BossRaid::isChristmasBoss(bossId)) {
        M_ItemRes candy;
        candy.id = std::string(C_Params::CANDY_CANE);
        candy.amount = 0;
        rewards.push_back(std::move(candy));
    }
    const GameManagerTables* tables = GameManagerTables::instance;
    const M_DGReward* configured =
        tables ? tables->dicsDGReward.find(static_cast<DarkGateId>(kind)) : nullptr;
    // Without tables, or without an entry for this kind, nothing is added: the list then holds
    // just the candy cane for a Christmas boss and is empty for another.
    if (configured)
        rewards.insert(rewards.end(), configured->challenge.begin(), configured->challenge.end());
    return rewards;
}

}  // namespace

// The single test behind the candy reward, the exchange button and the manager's isChristmas flag,
// so these agree for a given boss. The id must match exactly.
bool BossRaid::isChristmasBoss(const std::string& bossId) {
    return bossId == "MBS1004" || bossId == "MBS1005";
}

void BossRaid::Awake() {
    // The first raid screen to wake keeps the pointer; a later one doesn't replace it.
    if (!instance) instance = this;
}

void BossRaid::OnDestroy() {
    // Cleared only by the registered screen, so destroying a duplicate leaves the pointer of the
    // first intact.
    if (instance == this) instance = nullptr;
}

// Looks up by this screen's own idAc, the event last built, and not by Expedition's current
// choice. Callers must handle null, which is the result when there is no Expedition.
C_TimeEvent* BossRaid::card() const {
    const Expedition* expedition = Expedition::instance;
    return expedition ? expedition->cardOf(idAc) : nullptr;
}

void BossRaid::OnEnable() {
    const Expedition* expedition = Expedition::instance;
    // Uses Expedition's idAc because this screen's own still names the event shown last time.
    C_TimeEvent* shown = expedition ? expedition->cardOf(expedition->idAc) : nullptr;
    DATA_FAIL_IF_VOID(!shown, "raid shown without a card of its event");
    // Reopening the same event keeps its art and lists as they are, and just the attempts are
    // requested again. The rebuild must come before the next line, which picks the scene by the
    // updated idAc.
    if (idAc != shown->timeE.id) rebuild(*shown);
    CacheManager::enterScene(idAc == Kind::EndlessNight ? Scene::EndlessNight : Scene::DarkRealm);
    if (UiManager* ui = UiManager::instance) {
        // OnBack() shows these two again; keep both places in step.
        ui_build::setShown(ui->CanvasStatic, false);
        ui_build::setShown(ui->AdventureScene, false);
    }
    GetInfoTimeEvent();
}

// Needs a card with a boss, since the boss id names the art and decides the Christmas parts. For
// "MBS1004" the background sprite is "Ex_BgMBS1004", and the exchange button is shown.
void BossRaid::rebuild(C_TimeEvent& shown) {
    idAc = shown.timeE.id;
    const std::string& bossId = shown.timeE.mBoss->id;
    ui_build::trySpriteWithId(Bg, kExpeditionArt, "Ex_Bg" + bossId);
    ui_build::trySpriteWithId(SR, kExpeditionArt, "Ex_SR" + bossId);
    ui_build::trySpriteWithId(FrL, kExpeditionArt, "Ex_FrL" + bossId);
    ui_build::trySpriteWithId(FrR, kExpeditionArt, "Ex_FrR" + bossId);
    if (C_InfoBR* panel = info.get()) panel->set(shown.timeE.mBoss);
    if (C_TextTime* label = txtTimeE.get()) {
        label->set(&shown);
        label->UpdateText();
    }
    ui_build::setShown(btnExchange, isChristmasBoss(bossId));
    if (C_LstItemReward* rewards = lstItemReward.get())
        startOn(rewards->_set(challengeRewards(idAc, bossId)));
    const GameManagerTables* tables = GameManagerTables::instance;
    const M_DGReward* configured =
        tables ? tables->dicsDGReward.find(static_cast<DarkGateId>(idAc)) : nullptr;
    // An event kind without configuration uses this empty set, so both reward lists are still
    // given tiers to show, namely none.
    const M_DGReward none;
    const M_DGReward& tiers = configured ? *configured : none;
    if (C_LstRankR* list = soloRs.get()) startOn(list->_set(tiers.solo));
    if (C_LstRankR* list = alliRs.get()) startOn(list->_set(tiers.alliance));
}

void BossRaid::GetInfoTimeEvent() {
    DarkGateSendUtil::GetInfoTimeEvent(idAc);
}

// Copies just the two turn counts to the card; the rest of the event passed in is not used. With 2
// of 5 turns left the label ends in ": (2/5)".
void BossRaid::RecInfoEvent(const M_TimeEvent& event) {
    C_TimeEvent* shown = card();
    DATA_FAIL_IF_VOID(!shown, "raid attempts without a card of its event");
    shown->timeE.remain_turn = event.remain_turn;
    shown->timeE.max_turn = event.max_turn;
    ui_build::setText(txtTurn, GameManager::Translate("LB_Attempts") + ": (" +
                                   std::to_string(event.remain_turn) + "/" +
                                   std::to_string(event.max_turn) + ")");
    // Grey at zero attempts or below. The empty name in the other case takes the grey off again
    // when attempts are back.
    if (engine::Image* image = imgChallenge.get())
        image->setMaterialName(event.remain_turn <= 0 ? matGray : std::string());
}

void BossRaid::UpdateRanks() {
    DarkGateSendUtil::GetRanks(idAc);
}

void BossRaid::UpdateRank() {
    DarkGateSendUtil::GetRank(idAc);
}

void BossRaid::RecRanks(std::vector<M_RankL> solo, std::vector<M_RankL> alliance) {
    if (C_LstRankL* list = soloLs.get()) startOn(list->_set(std::move(solo)));
    if (C_LstRankL* list = alliLs.get()) startOn(list->_set(std::move(alliance)));
}

void BossRaid::RecRank(M_RankL solo, M_RankL alliance) {
    if (C_RankL* row = myRank.get()) startOn(row->_set(std::move(solo)));
    if (C_RankL* row = myGuild.get()) startOn(row->_set(std::move(alliance)));
}

void BossRaid::Logs() {
    DarkGateSendUtil::GetLogs(idAc);
}

void BossRaid::RecLogs(std::vector<M_History> logs) {
    // Newest first. The stable sort keeps entries with equal times in the order they came: times
    // 10, 30, 20 become 30, 20, 10.
    std::stable_sort(logs.begin(), logs.end(),
                     [](const M_History& a, const M_History& b) { return a.time > b.time; });
    // The card gets a copy, and this has to stay ahead of the next line, which moves the logs
    // away.
    if (C_TimeEvent* shown = card()) shown->timeE.lstHistory = logs;
    if (C_LstHistory* list = lstHistory.get()) startOn(list->_set(idAc, std::move(logs)));
    // The pop-up opens here and not in Logs(), so it appears once the entries have arrived.
    ui_build::setShown(popUpHistory, true);
}

// A value other than Leader counts as Reward, so RL ends up as one of these two whatever number is
// passed.
void BossRaid::SetRL(int popUp) {
    RL = popUp == static_cast<int>(PopUp::Leader) ? PopUp::Leader : PopUp::Reward;
}

// Changing between solo and alliance keeps the kind of view last chosen with SetRL().
void BossRaid::Solo() {
    if (RL == PopUp::Leader)
        ShowSoloL();
    else
        ShowSoloR();
}

void BossRaid::Alliance() {
    if (RL == PopUp::Leader)
        ShowAlliL();
    else
        ShowAlliR();
}

void BossRaid::ShowSoloTab() {
    if (engine::Image* tab = AllianceTab.get()) {
        // Later siblings are drawn on top, so index 0 puts the inactive tab at the back and index
        // 2 brings the active one forward. The inactive tab is moved first, so the active tab's
        // move is the last word on the order.
        tab->gameObject()->transform()->setSiblingIndex(0);
        tab->setSprite(TabDisable);
    }
    if (engine::Image* tab = SoloTab.get()) {
        tab->gameObject()->transform()->setSiblingIndex(2);
        tab->setSprite(TabEnable);
    }
}

void BossRaid::ShowAllianceTab() {
    if (engine::Image* tab = SoloTab.get()) {
        tab->gameObject()->transform()->setSiblingIndex(0);
        tab->setSprite(TabDisable);
    }
    if (engine::Image* tab = AllianceTab.get()) {
        tab->gameObject()->transform()->setSiblingIndex(2);
        tab->setSprite(TabEnable);
    }
}

// Shows exactly one of the four lists and hides the other three. For Leader with solo false,
// allianceRanking is true, so titleLeader, titleGuild, posMyGuild and alliLs are shown. The
// player's own row follows the solo choice alone and therefore also appears in the reward views.
void BossRaid::showView(PopUp popUp, bool solo) {
    if (solo)
        ShowSoloTab();
    else
        ShowAllianceTab();
    const bool reward = popUp == PopUp::Reward;
    const bool allianceRanking = !reward && !solo;
    ui_build::setShown(titleReward, reward);
    ui_build::setShown(titleLeader, !reward);
    ui_build::setShown(titleRank, !allianceRanking);
    ui_build::setShown(titleGuild, allianceRanking);
    ui_build::setShown(posMyRank, solo);
    ui_build::setShown(posMyGuild, !solo);
    showWidget(soloRs, reward && solo);
    showWidget(soloLs, !reward && solo);
    showWidget(alliRs, reward && !solo);
    showWidget(alliLs, allianceRanking);
}

// This and the three methods below choose a view directly and leave RL alone, so a later Solo() or
// Alliance() still follows the last SetRL().
void BossRaid::ShowSoloR() {
    showView(PopUp::Reward, true);
}

void BossRaid::ShowSoloL() {
    showView(PopUp::Leader, true);
}

void BossRaid::ShowAlliR() {
    showView(PopUp::Reward, false);
}

void BossRaid::ShowAlliL() {
    showView(PopUp::Leader, false);
}

void BossRaid::OnChallenge() {
    const C_TimeEvent* shown = card();
    // Without a card, or when the event's own condition refuses, the tap is ignored without a
    // message.
    if (!shown || !shown->timeE.conditionChallenge()) return;
    GameManager* manager = GameManager::instance;
    DATA_FAIL_IF_VOID(!manager, "raid challenge without a game manager");
    const std::shared_ptr<M_MBoss>& boss = shown->timeE.mBoss;
    // The manager's battle fields are all filled before the request goes out, so they are ready
    // whenever the answer comes.
    manager->typeBattle = static_cast<std::int32_t>(C_Enum::ETeamType::DARK_GATE);
    manager->id_DG = idAc;
    manager->mBoss_DG = boss;
    manager->isChristmas = isChristmasBoss(boss->id);
    manager->map_bonus = boss->element;
    // Emptied first so that no enemy of an earlier battle remains. The result has five places,
    // with the boss at index 1 and blank characters at 0, 2, 3 and 4.
    manager->listEnemies.clear();
    manager->listEnemies.push_back(std::make_shared<M_Character>());
    manager->listEnemies.push_back(boss);
    for (int i = 0; i < 3; ++i) manager->listEnemies.push_back(std::make_shared<M_Character>());
    manager->showLoading(TypeLoading::LoadingIcon);
    BattleSetupSendUtil::RequestLoadBattleSetupScene(
        std::to_string(static_cast<std::int32_t>(C_Enum::ETeamType::DARK_GATE)));
    if (Expedition* expedition = Expedition::instance) expedition->Show(true);
}

// Undoes the hiding done in OnEnable() before going back. Without a UiManager it still leaves the
// scene.
void BossRaid::OnBack() {
    if (UiManager* ui = UiManager::instance) {
        ui_build::setShown(ui->AdventureScene, true);
        ui_build::setShown(ui->CanvasStatic, true);
    }
    CacheManager::backScene();
}

void BossRaid::Back() {
    // Fires the back button's own listeners, so leaving from code takes the same path as a tap.
    if (engine::Button* button = back.get()) button->onClick().invoke();
}

void BossRaid::Exchange() {
    // Does nothing while there is no player GUI. The button for it is shown just for Christmas
    // bosses, as set in rebuild().
    if (playerGUIPrf::instance) playerGUIPrf::instance->showExchangeCandy(true);
}
