/*
 * Draws the campaign map from the chapter tables and the position held in GameManager, and turns
 * touches into requests, popups and screen changes. OnEnable asks for the position; LoadDataScene
 * then refreshes the replay list, the counters, the enemy list, the chapter map and the buttons,
 * in that order. A touch on the battle button has to pass the tutorial gates before startFight
 * asks for the battle setup. The singletons shared with other screens are looked up afresh in each
 * method and not kept.
 */
#include "modes/CampaignUI.h"

#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "battle/BattleSetupSendUtil.h"
#include "battle/ResultHooks.h"
#include "battle/RewardConditions.h"
#include "connection/AnalyticsManager.h"
#include "connection/LoadingManager.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "modes/CampaignSendUtil.h"
#include "modes/M_Area.h"
#include "modes/campaign/BoxStarReward.h"
#include "modes/campaign/NodeStaticCampaign.h"
#include "modes/campaign/StageLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/DialogueTrigger.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"
#include "shop/FastRewardConfirm.h"

CampaignUI* CampaignUI::instance = nullptr;

namespace {

using Tut = C_Enum::TUTORIAL;
constexpr std::int32_t kCampaign = static_cast<std::int32_t>(C_Enum::ETeamType::CAMPAIGN);

// A fight can be for the current station or for a replay, so a gate looks at both numbers: with
// current_station 3 and rebattle_station 1, stations 1 and 3 are both involved.
bool involves(const GameManager& manager, std::int32_t station) {
    return manager.current_station == station || manager.rebattle_station == station;
}

bool finished(const TutorialManage& tutorial, Tut number) {
    return tutorial.CheckEndTut(number);
}

void setShown(const engine::ObjRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) target->setActive(shown);
}

/// The sage and summon lessons come before the chapter-0 station 2 and chapter-1 station 0
/// fights: a dialog leads there instead. True when the fight may start.
bool passesTutorialGates(GameManager& manager) {
    // Stations 0 and 1 pass before station 2 is looked at, so a replay of station 1 while station
    // 2 is current starts without the sage lesson. If neither is involved, station 2 opens the
    // dialog until SAGE is finished.
    if (manager.current_area == 0) {
        if (involves(manager, 0) || involves(manager, 1)) return true;
        // TutorialManage::instance is dereferenced without a test here and below, so the caller
        // must have checked it, as OnTouchBattle does.
        if (!involves(manager, 2) || finished(*TutorialManage::instance, Tut::SAGE)) return true;
        manager.showDialogConfirm(GameManager::Translate("LB_Learn_Sage_Skill"), nullptr,
                                  [] {
                                      // This can run after the method has returned, so it fetches
                                      // the screen singletons again and tests each one.
                                      if (playerGUIPrf* header = playerGUIPrf::instance)
                                          header->showAdventure(true);
                                      if (UiManager* screens = UiManager::instance) {
                                          screens->showCampaign(false);
                                          screens->showSageAcademy(true);
                                      }
                                  },
                                  {});
        return false;
    }
    if (manager.current_area == 1 && involves(manager, 0) &&
        !finished(*TutorialManage::instance, Tut::SUMMON)) {
        manager.showDialogConfirm(GameManager::Translate("LB_TUT_Summon"), nullptr,
                                  [] {
                                      if (UiManager* screens = UiManager::instance)
                                          screens->showCampaign(false);
                                      if (playerGUIPrf* header = playerGUIPrf::instance)
                                          header->showAdventure(false);
                                      if (UiManager* screens = UiManager::instance)
                                          screens->showTarven(true);
                                  },
                                  {});
        return false;
    }
    return true;
}

}  // namespace

const M_Area* CampaignUI::chapterAt(std::int32_t area) {
    const GameManager* manager = GameManager::instance;
    if (!manager) return nullptr;
    const auto* found = manager->AreaDict.find(area);
    return found && *found ? found->get() : nullptr;
}

M_Station* CampaignUI::stationAt(std::int32_t area, std::int32_t station) {
    const M_Area* chapter = chapterAt(area);
    return chapter ? chapter->station(station) : nullptr;
}

void CampaignUI::Awake() {
    // The first object to wake keeps the slot; a second copy returns before it can take over the
    // hooks.
    if (!instance) instance = this;
    if (instance != this) return;
    // The hooks stay set after Awake ends, so they capture an object reference, resolved and
    // tested at each call, and not a raw this.
    const engine::ObjRef<CampaignUI> self(this);
    TutorialManage::screens.campaignBattleHand = [self] {
        if (CampaignUI* map = self.get()) map->TutBtnBattle();
    };
    ResultHooks::removeRebattleStation = [self](std::int32_t idStation) {
        if (CampaignUI* map = self.get()) map->RemoveStationMovie(idStation);
    };
}

void CampaignUI::OnDestroy() {
    // A copy that never became the instance must leave here, or its destruction would clear the
    // hooks of the map still in use.
    if (instance != this) return;
    instance = nullptr;
    TutorialManage::screens.campaignBattleHand = {};
    ResultHooks::removeRebattleStation = {};
}

void CampaignUI::OnEnable() {
    CampaignSendUtil::RequetsGetCurrentStation();
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicCampaign();
    if (TutorialManage* tutorial = TutorialManage::instance) tutorial->Hand_Hide();
}

void CampaignUI::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) {
        music->Stop();
        music->PlayMusicAdventure();
    }
}

void CampaignUI::LoadDataScene() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    if (LoadingManager* loading = LoadingManager::Instance) loading->Hide();
    const std::int32_t area = manager->current_area;
    const std::int32_t current = manager->current_station;
    // Runs before the station lookup, so the replay list and the counters are refreshed even when
    // the current station is missing and the method returns early.
    SetListStationMovie(area);
    updateMoney();
    const M_Station* station = stationAt(area, current);
    if (!station) {
        // The position is the server's; without its station the map stays as it was.
        engine::log::error("campaign: station ", current, " of chapter ", area,
                           " is not in the tables");
        if (engine::Button* battle = btnBattle.get()) battle->setInteractable(false);
        setShown(btnNextChapter, false);
        return;
    }
    manager->map_bonus = station->terrain;
    // Clearing first keeps a second answer from doubling the list. The entries are separate
    // copies, so replacing a field of one doesn't alter the station's own enemyTeam.
    manager->listEnemies.clear();
    for (const M_Character& enemy : station->enemyTeam)
        manager->listEnemies.push_back(std::make_shared<M_Character>(enemy));

    // Areas count from 0 but the map templates from 1: area 0 loads Prefabs/Campaigns/stage-1.
    const std::string chapterName = kChapterTemplate + std::to_string(area + 1);
    if (const engine::Template* chapter = QuickFunction::getAssetPref(chapterName)) {
        // A map already held is kept whatever chapter it was built for, so RemoveOldStageUI has to
        // run before a redraw for another chapter. SetDataLine below runs on a new and on a kept
        // map alike, so each redraw reaches the path.
        if (!stageUI.get()) {
            engine::GameObject* parent = nodeCanvas.get();
            stageUI = engine::Instantiate(chapter, parent ? parent->transform() : nullptr);
        }
        if (engine::GameObject* map = stageUI.get()) {
            if (StageLine* line = map->getComponentInChildren<StageLine>(true)) line->SetDataLine();
        }
    } else {
        engine::log::warn("campaign: no chapter map ", chapterName);
    }
    SetActiveBtnButton(area, current);
    showNextChapter(area, current);
    TutorialManage* tutorial = TutorialManage::instance;
    if (tutorial && area == 0 && !finished(*tutorial, Tut::HERO) &&
        (current == 4 || manager->rebattle_station == 4))
        pointHand(backBtn.get(), -1);
}

void CampaignUI::showStoryDialogue(std::int32_t area) {
    TutorialManage* tutorial = TutorialManage::instance;
    if (!tutorial || area != 0) return;
    // The chapter's end script hands over to the summon tutorial, until that is done.
    if (finished(*tutorial, Tut::FULL_CAMPAIGN_1)) {
        if (!finished(*tutorial, Tut::SUMMON)) tutorial->ShowDialogueSystemEndStage();
        return;
    }
    // The station being entered is the central manager's current one.
    tutorial->showDialogueSystem(std::string(C_Enum::nameOf(C_Enum::ScenceName::Campaign)));
    // The hand waits for the story's end (the first station's end points it again).
    const DialogueTrigger* trigger = tutorial->DialogTrigger.get();
    const engine::GameObject* box = trigger ? trigger->DialogueSystem.get() : nullptr;
    if (box && box->activeSelf()) tutorial->Hand_Hide();
}

void CampaignUI::showNextChapter(std::int32_t area, std::int32_t station) {
    const M_Area* chapter = chapterAt(area);
    // Stations count from 0, so with 10 stations only station 9 passes (9 + 1 == 10). A missing
    // chapter counts as not last, which matters because CheckFullThreeStar returns 0 for a missing
    // chapter as well as for one with every station won.
    const bool last =
        chapter && station + 1 == static_cast<std::int32_t>(chapter->listStation.size());
    const bool open = last && CheckFullThreeStar() == 0;
    setShown(btnNextChapter, open);
    TutorialManage* tutorial = TutorialManage::instance;
    if (open && area == 0 && tutorial && finished(*tutorial, Tut::FULL_CAMPAIGN_1))
        pointHand(btnNextChapter.get(), 6);
}

void CampaignUI::pointHand(engine::GameObject* target, int layer) {
    TutorialManage* tutorial = TutorialManage::instance;
    if (!tutorial || !target) return;
    // A negative layer means that none is given and picks the overload that takes a list of
    // objects, here an empty one; 0 and above are passed on as the layer.
    if (layer < 0)
        tutorial->ShowHandTut(target, std::span<engine::GameObject* const>{});
    else
        tutorial->ShowHandTut(target, layer);
}

void CampaignUI::SetListStationMovie(std::int32_t area) {
    lstStationMovie.clear();
    const M_Area* chapter = chapterAt(area);
    if (!chapter) return;
    // The list shares the station objects with the chapter and takes in no null ones, so
    // RemoveStationMovie can read each entry without a test. Of stations with 3, 2, 0 and 1 stars,
    // the second and the fourth are listed.
    for (const auto& [number, station] : chapter->listStation) {
        if (station && (station->star == 1 || station->star == 2))
            lstStationMovie.push_back(station);
    }
}

void CampaignUI::RemoveStationMovie(std::int32_t idStation) {
    std::erase_if(lstStationMovie, [idStation](const std::shared_ptr<M_Station>& station) {
        return station->idStation == idStation;
    });
}

std::int32_t CampaignUI::CheckFullThreeStar() const {
    const GameManager* manager = GameManager::instance;
    const M_Area* chapter = manager ? chapterAt(manager->current_area) : nullptr;
    if (!chapter) return 0;
    // Despite the name, this counts stations without a star, not those short of three: stars 3, 1,
    // 0, 0 give 2, and 3, 1, 1 give 0.
    std::int32_t unwon = 0;
    for (const auto& [number, station] : chapter->listStation)
        if (station && station->star == 0) ++unwon;
    return unwon;
}

void CampaignUI::SetActiveBtnButton(std::int32_t area, std::int32_t station) {
    const M_Station* shown = stationAt(area, station);
    if (engine::Button* battle = btnBattle.get())
        battle->setInteractable(shown && shown->star != 3);
}

void CampaignUI::RemoveOldStageUI() {
    if (engine::GameObject* map = stageUI.get()) engine::Destroy(map);
    // With the reference cleared, the next LoadDataScene builds a map for the chapter it then
    // finds.
    stageUI = nullptr;
}

void CampaignUI::updateMoney() {
    const auto show = [](const engine::ObjRef<engine::Text>& text, std::string_view id) {
        if (engine::Text* target = text.get())
            target->setText(C_Util::formatMoneyByText(CacheManager::Moneys.heldAmount(id)));
    };
    show(txtGold, "MON1001");
    show(txtCrystal, "MON1000");
    show(txtHeroicDeeds, "MON1002");
}

void CampaignUI::OnTouchBattle() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    // The hand is hidden even when a gate then stops the fight. With no tutorial object the gates
    // are skipped and the fight starts at once.
    if (TutorialManage* tutorial = TutorialManage::instance) {
        tutorial->Hand_Hide();
        if (!passesTutorialGates(*manager)) return;
    }
    startFight();
}

void CampaignUI::startFight() {
    // There is no null test because OnTouchBattle has already made one; a new caller must do the
    // same.
    GameManager* manager = GameManager::instance;
    manager->typeBattle = kCampaign;
    manager->showLoading(TypeLoading::LoadingIcon);
    BattleSetupSendUtil::RequestLoadBattleSetupScene(std::to_string(kCampaign));
}

void CampaignUI::OnTouchPreStage() {
    engine::GameObject* map = stageUI.get();
    if (StageLine* line = map ? map->getComponentInChildren<StageLine>(true) : nullptr)
        line->StationMoviePre();
}

void CampaignUI::OnTouchNextStage() {
    engine::GameObject* map = stageUI.get();
    if (StageLine* line = map ? map->getComponentInChildren<StageLine>(true) : nullptr)
        line->StationMovieNext();
}

void CampaignUI::OnTouchNextChapter() {
    setShown(popupConfirmNextChap, true);
    if (TutorialManage* tutorial = TutorialManage::instance) tutorial->Hand_Hide();
}

void CampaignUI::OnTouchConfirmNextChap() {
    // The request goes out whatever the tutorial's state; the steps after the popup is closed run
    // only once FULL_CAMPAIGN_1 is finished.
    CampaignSendUtil::RequestNextChapter();
    setShown(popupConfirmNextChap, false);
    TutorialManage* tutorial = TutorialManage::instance;
    if (!tutorial || !finished(*tutorial, Tut::FULL_CAMPAIGN_1)) return;
    tutorial->Hand_Hide();
    // UpdateStageTutorial takes no argument, so the counters have to be back at 0 before it is
    // called.
    tutorial->curTUT = 0;
    tutorial->curSEV = 0;
    tutorial->curDIA = 0;
    tutorial->curIdx = 0;
    tutorial->UpdateStageTutorial();
    const GameManager* manager = GameManager::instance;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance; analytics && manager)
        analytics->LogEvents("End Campaign " + std::to_string(manager->current_area) + "1");
}

void CampaignUI::OnTouchBack() {
    if (TutorialManage* tutorial = TutorialManage::instance) tutorial->Hand_Hide();
    if (UiManager* screens = UiManager::instance) screens->showCampaign(false);
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicAdventure();
}

void CampaignUI::OnTouchRewards() {
    setShown(boxRewradStore, true);
}

void CampaignUI::OnTouchQuest() {
    if (GameManager* manager = GameManager::instance) manager->ShowQuestUI(true);
}

void CampaignUI::FastRewardBtn() {
    // The button sits on the static node, which owns the popup it opens.
    if (NodeStaticCampaign* node = NodeStaticCampaign::instance) node->FastRewardBtn();
}

void CampaignUI::sendrequestAFKInfo() {
    if (NodeStaticCampaign* node = NodeStaticCampaign::instance) node->sendrequestAFKInfo();
}

void CampaignUI::GetAfk() {
    if (NodeStaticCampaign* node = NodeStaticCampaign::instance) node->GetAfk();
}

void CampaignUI::TutBtnBattle() {
    const TutorialManage* tutorial = TutorialManage::instance;
    // Reached through the campaignBattleHand hook set in Awake; with any other curTUT the hand is
    // left alone. A missing button gives a null target, which pointHand ignores.
    if (tutorial && (tutorial->curTUT == 2 || tutorial->curTUT == 5))
        pointHand(btnBattle.get() ? btnBattle->gameObject() : nullptr, -1);
}

void CampaignUI::TutShowHandBattle() {
    const TutorialManage* tutorial = TutorialManage::instance;
    if (tutorial &&
        (!finished(*tutorial, Tut::BATTLE_SETUP_11) || !finished(*tutorial, Tut::FIGHTING_11)))
        pointHand(btnBattle.get() ? btnBattle->gameObject() : nullptr, -1);
}

void CampaignUI::BoxRewardCampaign(std::vector<M_ItemStoreCampaign> offers) {
    // The offers are kept even when the shop object or its component is missing. The shop gets the
    // kept list, as the parameter has been moved from.
    storeOffers = std::move(offers);
    engine::GameObject* store = boxRewradStore.get();
    if (auto* shop = store ? store->getComponent<BoxStarReward>() : nullptr)
        shop->SetDataBox(storeOffers);
}

void CampaignUI::GetReward(const std::vector<DisplayRecord>& rewards) {
    // Stored before the empty test, so an empty answer clears the last reward but opens no window
    // and leaves the star counters alone.
    lastReward = rewards;
    if (rewards.empty()) return;
    setShown(boxItemDetail, false);
    RewardConditions::RewardList shown;
    shown.reserve(rewards.size());
    // The display list holds I_ID pointers, so each record is copied into a shared object of its
    // own concrete type. A type added to DisplayRecord must convert to I_ID this way or the visit
    // won't compile.
    for (const DisplayRecord& reward : rewards)
        shown.push_back(std::visit(
            [](const auto& held) -> std::shared_ptr<I_ID> {
                return std::make_shared<std::decay_t<decltype(held)>>(held);
            },
            reward));
    if (GameManager* manager = GameManager::instance)
        manager->showRewardPrf(shown, nullptr, {}, true, false);
    CollectRewardItem();
}

void CampaignUI::CollectRewardItem() {
    engine::GameObject* store = boxRewradStore.get();
    if (auto* shop = store ? store->getComponent<BoxStarReward>() : nullptr)
        shop->updateStarPoint();
}

void CampaignUI::SetDataFastReward(const engine::ParamObject& answer) {
    engine::GameObject* popup = fastRewardPopUp.get();
    if (auto* confirm = popup ? popup->getComponentInChildren<FastRewardConfirm>(true) : nullptr)
        confirm->setData(answer);
}

void CampaignUI::ResetButtonUse() {
    engine::GameObject* popup = fastRewardPopUp.get();
    if (auto* confirm = popup ? popup->getComponentInChildren<FastRewardConfirm>(true) : nullptr)
        confirm->handleFastReward();
}
