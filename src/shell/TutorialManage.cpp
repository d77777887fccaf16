/*
 * Drives the guided tutorial and keeps its progress. Start either resumes from the stage string in
 * the player record or opens a first panel. After that, onNext advances currentIndex, saves, and
 * lets setPixieDiaLogue show the text and carry out the action for the pair curTUT and
 * currentIndex. Saves write the stage into the player record and then go to the server, or wait in
 * a single slot until the next login. Pointing at an object places a hand on it and may lift
 * objects above the input blocker; those changes are recorded, and Hand_Hide must undo them before
 * the next hint.
 */
#include "shell/TutorialManage.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "battle/BattleSetupUI.h"
#include "connection/AnalyticsManager.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "connection/UserSendUtil.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "heroes/SageAcademy.h"
#include "modes/cottage/ZirariCottage.h"
#include "platform/anim/AnimationMethods.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/core/Templates.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/ChangeTab.h"
#include "shell/DialogueTrigger.h"
#include "shell/GameManager.h"
#include "shell/HomeGame.h"
#include "shell/MusicManager.h"
#include "shell/SEV_tutorial.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"

TutorialManage* TutorialManage::instance = nullptr;
TutorialManage::Screens TutorialManage::screens;

namespace {

M_User* player() {
    // Null until GameManager exists, so callers test the result before they read or write
    // progress.
    return GameManager::instance ? &GameManager::instance->m_User : nullptr;
}

// Log form of a list: the numbers -1 and 3 give "[-1,3]", an empty list gives "[]".
std::string listText(const std::vector<std::int32_t>& list) {
    std::ostringstream out;
    out << '[';
    for (std::size_t i = 0; i < list.size(); ++i) out << (i ? "," : "") << list[i];
    out << ']';
    return out.str();
}

/// The last save that could not go out (not logged in), sent after the next login.
struct PendingSave {
    // One slot is enough: a save carries the whole stage and the whole list, so a later one
    // replaces an earlier one completely.
    bool kept = false;
    std::string stage;
    std::vector<std::int32_t> finished;
};
PendingSave& pendingSave() {
    // Kept outside the manager, so a save made just before the manager is destroyed can still be
    // sent after the next login.
    static PendingSave pending;
    return pending;
}

bool loggedIn() {
    return SmartFoxConnection::Instance && SmartFoxConnection::Instance->isLoggedIn;
}

/// Sends the progress; while not logged in the send would be dropped, so it is kept instead.
void saveProgress(const std::string& stage, const std::vector<std::int32_t>& finished) {
    PendingSave& pending = pendingSave();
    if (!loggedIn()) {
        pending = {true, stage, finished};
        return;
    }
    // The save going out now is newer than a kept one. Leaving the flag set would let
    // resendPendingSave put the older progress back later.
    pending.kept = false;
    UserSendUtil::UpdateStageTutorial(stage, finished);
}

void logAnalytics(const std::string& eventName) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvents(eventName);
}

/// The four integer fields of a stage string; false when it holds fewer or one does not read.
bool parseStage(const std::string& stage, std::int32_t (&fields)[4]) {
    // Reads "2,1,0,3" as 2, 1, 0 and 3. Text after a fourth comma is ignored. On failure the
    // fields read so far stay written, so the caller must not use the array.
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        // After the last field start is one past the size: for "1,2" the third round begins at 4
        // with a size of 3 and fails. For "1,2," it begins at 4 with a size of 4, and the empty
        // field is refused below.
        if (start > stage.size()) return false;
        const std::size_t end = std::min(stage.find(',', start), stage.size());
        const char* first = stage.data() + start;
        const char* last = stage.data() + end;
        const auto [ptr, ec] = std::from_chars(first, last, fields[i]);
        // The number must fill the whole field: "3x" stops before last and is refused, as is an
        // empty field.
        if (ec != std::errc{} || ptr != last || first == last) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// ---- Lifecycle --------------------------------------------------------------------------

void TutorialManage::Awake() {
    // The manager lives at the root so it can survive scene changes.
    transform()->setParent(nullptr);
    // Only logs that a live manager is already there; the claim below settles which one stays.
    if (instance && instance != this && !instance->isDestroyFlagged()) {
        C_Util::DebugLog("Destroying extra Tutorial", 0);
    }
    engine::claimPersistentInstance(instance, *this);
    // A copy that lost the claim stops here, so the story callbacks are registered for the kept
    // manager only.
    if (instance != this) return;
    engine::registerAnimationMethod(*this, "OnStoryShown",
                                    [this](const engine::AnimationEventKey&) { OnStoryShown(); });
    engine::registerAnimationMethod(*this, "OnStoryHidden",
                                    [this](const engine::AnimationEventKey&) { OnStoryHidden(); });
}

void TutorialManage::Start() {
    // A copy that does not hold instance must not start, since starting can change the player's
    // stage and send it.
    if (instance == this) startNewTutorial();
}

void TutorialManage::OnDestroy() {
    // When an extra copy is destroyed, the live manager keeps its instance and its music.
    if (instance != this) return;
    instance = nullptr;
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
}

void TutorialManage::startNewTutorial() {
    const M_User* user = player();
    DATA_FAIL_IF_VOID(!user, "tutorial started without a player record");
    // A stored stage takes precedence over both first-time paths below.
    if (!user->stage.empty()) {
        OnLoadTUT();
    } else if (user->first_server) {
        // The skip enters sequence 1 at step 3, past the referral, the story and the name input of
        // step 2. The next press makes it step 4, which hands over to sequence 2 and the campaign.
        if (ServersManager::cheatTut) {
            curDIA = 0;
            curSEV = 0;
            curTUT = 1;
            currentIndex = 3;
            showDialoguePixie(true, true);
            setPixieDiaLogue();
        } else {
            // showDialoguePixie with isTUT false then sets curSEV to 1 and saves, so with
            // currentIndex still at 1 the first stored stage is "1,-1,0,1".
            curSEV = -1;
            curTUT = -1;
            curDIA = -1;
            showDialoguePixie(true, false);
            loopGuidedTrack();
        }
    } else {
        // With no stage and first_server false, only the naming panel is shown. Nothing is saved
        // at this point.
        curTUT = 1;
        ShowDialogRename();
    }
}

// ---- Progress ---------------------------------------------------------------------------

bool TutorialManage::CheckEndTut(std::int32_t tut) const {
    const M_User* user = player();
    if (!user) return false;
    C_Util::DebugLog("===================== CheckEndTut: " + listText(user->listTutSuccess), 0);
    return std::find(user->listTutSuccess.begin(), user->listTutSuccess.end(), tut) !=
           user->listTutSuccess.end();
}

bool TutorialManage::CheckEndTut(C_Enum::TUTORIAL tut) const {
    return CheckEndTut(static_cast<std::int32_t>(tut));
}

std::string TutorialManage::StageText() const {
    std::ostringstream out;
    // The field order is a contract with OnLoadTUT, which reads the four numbers back by position.
    out << curSEV << ',' << curTUT << ',' << curDIA << ',' << curIdx;
    return out.str();
}

void TutorialManage::UpdateStageTutorial() {
    // Both fields are set before StageText reads them. With curSEV 0, curTUT 2 and currentIndex 3
    // the stage becomes "0,2,0,3" and the event "2-3". Without a player record only the event goes
    // out.
    curDIA = 0;
    curIdx = currentIndex;
    if (M_User* user = player()) {
        user->stage = StageText();
        saveProgress(user->stage, user->listTutSuccess);
    }
    logAnalytics(std::to_string(curTUT) + "-" + std::to_string(curIdx));
}

void TutorialManage::UpdateListTutSuccess(std::int32_t tut) {
    if (const M_User* user = player()) C_Util::DebugLog(listText(user->listTutSuccess), 0);
    UpdateListTutSuccessStatic(tut);
    if (const M_User* user = player()) C_Util::DebugLog(listText(user->listTutSuccess), 0);
    // Comes last because it may destroy the manager's object when this entry completes the list.
    ExecuteEndTut();
}

void TutorialManage::UpdateListTutSuccessStatic(std::int32_t tut) {
    M_User* user = player();
    DATA_FAIL_IF_VOID(!user, "tutorial ", tut, " finished without a player record");
    auto& list = user->listTutSuccess;
    // Keeping each number single matters beyond the log: ExecuteEndTut judges completion by the
    // size of the list alone, so a repeated entry would end the tutorial early.
    if (std::find(list.begin(), list.end(), tut) != list.end()) {
        engine::log::warn("____________ Da hoan thanh tut: ", tut);
        return;
    }
    list.push_back(tut);
    // Sends the stage already in the record, not the live step fields. A caller that has changed
    // those must call UpdateStageTutorial first if the change is to go along.
    saveProgress(user->stage, list);
    if (AnalyticsManager::Instance)
        AnalyticsManager::Instance->LogEventsValue("Tutorial", "Tut", tut);
}

void TutorialManage::ExecuteEndTut() {
    const M_User* user = player();
    // Completion is a count, not a check of particular numbers: 13 entries return here, 14 go on.
    if (!user || user->listTutSuccess.size() < kCompleteCount) return;
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogTutComplete();
    engine::Destroy(gameObject());
}

void TutorialManage::OnLoadTUT() {
    const M_User* user = player();
    DATA_FAIL_IF_VOID(!user, "tutorial resumed without a player record");
    // Parsed into a local array, so an unreadable stage leaves the progress members as they were.
    std::int32_t fields[4] = {};
    DATA_FAIL_IF_VOID(!parseStage(user->stage, fields), "tutorial stage \"", user->stage,
                      "\" is not four integers");
    curSEV = fields[0];
    curTUT = fields[1];
    curDIA = fields[2];
    curIdx = fields[3];
    // The live step continues from the saved one, unless a branch below sets its own.
    currentIndex = curIdx;

    using T = C_Enum::TUTORIAL;
    isFullCampaign = CheckEndTut(T::FULL_CAMPAIGN_1);
    // The gates are tested in the order the player meets them, and the first unfinished one
    // decides what is shown: referral, story, naming, then campaign. Reopening the referral also
    // saves again with curSEV back at 1.
    if (!CheckEndTut(T::REFERRAL)) {
        showDialoguePixie(true, false);
        loopGuidedTrack();
        return;
    }
    if (!CheckEndTut(T::SEV)) {
        // The pixie box makes way for the story. The sequence goes on from OnStoryHidden, which
        // the clip's animation event calls.
        setShown(boxPixie, false);
        showSEV(true);
        return;
    }
    if (!CheckEndTut(T::RENAME)) {
        // An unfinished naming starts again at step 1, whatever step was saved.
        curDIA = 0;
        curSEV = 0;
        curTUT = 1;
        currentIndex = 1;
        showDialoguePixie(true, true);
        setPixieDiaLogue();
        return;
    }
    isLogInSecond = true;
    playerGUIPrf* header = playerGUIPrf::instance;
    if (!isFullCampaign) {
        // With both parts of 11 finished and the home scene open, the hand only points to the
        // scene button at sorting order 3, without a blocker or a lift. In other cases the
        // adventure header and the campaign are opened.
        if (CheckEndTut(T::BATTLE_SETUP_11) && CheckEndTut(T::FIGHTING_11) &&
            CacheManager::getCurrentScene() == C_Enum::ScenceName::HomeGame) {
            if (header && header->changeSceneBtn) {
                ShowHandTut(header->changeSceneBtn->gameObject(), 3);
            }
            return;
        }
        if (header) header->showAdventure(true);
        if (UiManager::instance) UiManager::instance->showCampaign(true);
        return;
    }
    if (CheckEndTut(T::SUMMON) && !CheckEndTut(T::ZIRARI)) {
        engine::GameObject* button =
            HomeGame::instance ? HomeGame::instance->posBtnZirari.get() : nullptr;
        engine::Transform* parent = button ? button->transform()->parent() : nullptr;
        if (!parent) {
            C_Util::DebugLog("tutorial resume: no cottage button to point at", 2);
            return;
        }
        // The hand sits on the button, but the button's parent is what gets lifted, so the whole
        // group comes above the blocker.
        engine::GameObject* const objs[] = {parent->gameObject()};
        ShowHandTut(button, objs);
    }
}

// ---- Panels -----------------------------------------------------------------------------

void TutorialManage::setShown(const engine::ObjRef<engine::GameObject>& object, bool shown) {
    // A reference that is unset or whose object is gone is ignored, which lets the panel methods
    // work with an incomplete template.
    if (engine::GameObject* target = object.get()) target->setActive(shown);
}

void TutorialManage::SetDefault() {
    setShown(boxPixie, false);
    // This also undoes the lifts and hides blockingRay, which is a separate object from pnlBlock.
    Hand_Hide();
    setShown(pnlBlock, false);
}

void TutorialManage::SetPnlBlock(bool show) {
    setShown(pnlBlock, show);
}

void TutorialManage::showDialoguePixie(bool isShow, bool isTUT) {
    C_Util::DebugLog("SHOW PIXIE", 0);
    gameObject()->setActive(true);
    // Passing false does not hide the box; it leaves it as it is.
    if (isShow) setShown(boxPixie, true);
    if (isTUT) {
        setShown(TUT, true);
    } else {
        setShown(referral, true);
        // Only the referral branch saves. Showing the step panel leaves the stored stage
        // untouched, so callers that need a save make it themselves.
        curSEV = 1;
        UpdateStageTutorial();
    }
}

void TutorialManage::showStepText() {
    if (engine::Text* text = dialogue.get()) {
        // Sequence 5 at step 2 looks up the key "TUT5_2".
        text->setText(GameManager::Translate("TUT" + std::to_string(curTUT) + "_" +
                                             std::to_string(currentIndex)));
    }
}

void TutorialManage::setNextInteractable(bool interactable) {
    if (engine::Button* button = next.get()) button->setInteractable(interactable);
    if (engine::Button* button = BGnext.get()) button->setInteractable(interactable);
}

void TutorialManage::setPixieDiaLogue() {
    // Must come before the step's action: the action may put up a new hand and new lifts, and
    // hiding afterwards would remove them again.
    Hand_Hide();
    C_Util::DebugLog("SET PIXIE", 0);
    showStepText();
    // A battle moment that handles the step ends it here, so the sequence's case below does not
    // run as well.
    if (battleMoment()) return;
    switch (curTUT) {
        case 1:
            // Steps 1 to 3 are panels. Step 2 shows the name input and locks both next buttons;
            // handleSetName unlocks them when the reply arrives. Step 4 has no panel and hands
            // over to sequence 2.
            if (currentIndex < 4) {
                setShown(input, currentIndex == 2);
                setNextInteractable(currentIndex != 2);
                logAnalytics(engine::sdk::AnalyticsService::kTutorialBeginEvent);
            } else {
                setShown(boxPixie, false);
                // Step and sequence change before the campaign opens and before the save, so both
                // work with sequence 2 at step 1.
                currentIndex = 1;
                curTUT = 2;
                if (UiManager::instance) UiManager::instance->showCampaign(true);
                UpdateStageTutorial();
            }
            break;
        case 2:
            C_Util::DebugLog("---currentIndex:" + std::to_string(currentIndex), 0);
            // Step 2 raises the input block, and nothing in this case lowers it again. The pixie
            // box is hidden for steps 2 to 4, where the battle setup screen takes over the
            // pointing.
            if (currentIndex == 2) setShown(pnlBlock, true);
            if (currentIndex >= 2 && currentIndex <= 4) setShown(boxPixie, false);
            // Without a setup screen the step changes only the panels.
            if (BattleSetupUI* setup = BattleSetupUI::instance.get()) {
                if (currentIndex == 2) setup->TutClickGaandar();
                if (currentIndex == 3) setup->TutSelectLeifHero();
                if (currentIndex == 4) setup->TutClickBattle();
            }
            break;
        case 5:
            armHeaderTour();
            break;
        case 8:
            if (currentIndex == 3 || currentIndex == 4) {
                pointAtCottage();
                setShown(boxPixie, false);
            }
            break;
        case 52:
            // Brings the box back for the text of step 2; step 3 hides it again and points at the
            // skill button. The empty span there means that the button itself is lifted.
            if (currentIndex == 2) setShown(boxPixie, true);
            if (currentIndex == 3) {
                setShown(boxPixie, false);
                engine::GameObject* button =
                    SageAcademy::instance ? SageAcademy::instance->btnSageSkill.get() : nullptr;
                if (button) ShowHandTut(button, std::span<engine::GameObject* const>{});
            }
            break;
        case 61:
            if (currentIndex == 2) {
                C_Util::DebugLog("---currentIndex:" + std::to_string(currentIndex), 0);
                setShown(boxPixie, false);
                if (BattleSetupUI* setup = BattleSetupUI::instance.get())
                    setup->TutClickSageSkill();
            }
            break;
        // Other sequences need no action here beyond the text shown above.
        default:
            break;
    }
}

void TutorialManage::onNext() {
    const engine::GameObject* panel = TUT.get();
    // A press counts only while the step panel is really visible, with its parents active too, so
    // a next button cannot advance the steps during the referral or the story.
    if (!panel || !panel->activeInHierarchy()) return;
    currentIndex += 1;
    curIdx = currentIndex;
    // Saved before the action runs, because the action may itself move on and save. Leaving step 3
    // of sequence 1 first stores step 4 and then, from the step engine, sequence 2 at step 1.
    UpdateStageTutorial();
    setPixieDiaLogue();
}

void TutorialManage::SetTUT() {
    setShown(referral, false);
    setShown(TUT, true);
    showStepText();
    if (engine::InputField* field = inputField.get()) {
        // Fills in the current display name, so the player can edit it rather than type it from
        // nothing.
        if (const M_User* user = player()) field->setText(user->dName);
    }
}

void TutorialManage::ShowDialogRename() {
    Hand_Hide();
    setShown(pnlBlock, false);
    setShown(boxPixie, true);
    setShown(input, true);
    setShown(TUT, true);
    setShown(referral, false);
    // The key is fixed and the progress fields are not touched, so this panel also works when no
    // sequence is running.
    if (engine::Text* text = dialogue.get()) text->setText(GameManager::Translate("TUT1_2"));
}

void TutorialManage::setName() {
    const engine::InputField* field = inputField.get();
    // An empty name sends no request, so no reply comes to unlock the next buttons.
    if (!field || field->text().empty()) return;
    UserSendUtil::RequestsUpdateDname(field->text());
}

void TutorialManage::handleSetName() {
    setNextInteractable(true);
}

void TutorialManage::OnRenamed(bool endTutorial) {
    handleSetName();
    // Tested first so that a later rename does not run into the warning for an already finished
    // number.
    if (!CheckEndTut(C_Enum::TUTORIAL::RENAME)) {
        UpdateListTutSuccess(static_cast<std::int32_t>(C_Enum::TUTORIAL::RENAME));
    }
    if (!endTutorial) return;
    // currentIndex is not reset, and the save copies it into the fourth field: at step 1 the
    // stored stage reads "0,0,0,1". The save has to come before the manager is destroyed.
    curSEV = 0;
    curTUT = 0;
    curDIA = 0;
    UpdateStageTutorial();
    engine::Destroy(gameObject());
}

void TutorialManage::showSEV(bool show) {
    if (!show) curTUT = 1;
    // Only starts the clip. The story object itself is switched by the animation events that Awake
    // registered, so without a clip player the story neither appears nor goes.
    if (engine::ClipPlayer* player = transition.get()) player->play(show ? "showSEV" : "HideSEV");
}

void TutorialManage::OnReferralOver() {
    setShown(referral, false);
    setShown(boxPixie, false);
    // Set and saved before REFERRAL is marked, because the marking sends the stage held in the
    // record. The static form is used, so the check for a complete list does not run here.
    curSEV = 2;
    UpdateStageTutorial();
    showSEV(true);
    UpdateListTutSuccessStatic(static_cast<std::int32_t>(C_Enum::TUTORIAL::REFERRAL));
}

void TutorialManage::OnStoryShown() {
    setShown(SEV, true);
}

void TutorialManage::OnStoryHidden() {
    setShown(SEV, false);
    // Sequence and step are set before the panel opens, since both the text and the action are
    // chosen from them.
    curTUT = 1;
    currentIndex = 1;
    showDialoguePixie(true, true);
    setPixieDiaLogue();
}

void TutorialManage::showHomeScene() {
    if (UiManager::instance) UiManager::instance->showHomeScene(true);
    if (playerGUIPrf::instance) playerGUIPrf::instance->showAdventure(true);
}

void TutorialManage::hideHomeScene() {
    if (UiManager::instance) UiManager::instance->showHomeScene(false);
}

void TutorialManage::UpdateDownload(float percent) {
    if (SEV_tutorial* story = SEV_tutorial::instance) story->UpdatePercent(percent);
}

void TutorialManage::showDialogueSystem(const std::string& nameScene) {
    DialogueTrigger* trigger = DialogTrigger.get();
    if (!trigger) return;
    // The trigger's object is switched off before a script is created. A scene name other than the
    // two below therefore just leaves it off.
    trigger->gameObject()->setActive(false);
    const GameManager* manager = GameManager::instance;
    if (nameScene == C_Enum::nameOf(C_Enum::ScenceName::Campaign)) {
        // The script depends on the current area and station, so without a GameManager none is
        // created.
        if (manager) trigger->CreateDialogueSystem(manager->current_area, manager->current_station);
    } else if (nameScene == C_Enum::nameOf(C_Enum::ScenceName::HomeGame)) {
        trigger->CreateDalougeInHome();
    }
}

void TutorialManage::ShowDialogueSystemEndStage() {
    DialogueTrigger* trigger = DialogTrigger.get();
    if (!trigger) return;
    trigger->gameObject()->setActive(false);
    trigger->CreateDialogEndFirstStage();
}

void TutorialManage::applyTestSwitch() {
    if (!test) return;
    Hand_Hide();
    setShown(pnlBlock, false);
    // Showing the step panel does not save, so the jump alone does not write testNum into the
    // player record.
    curTUT = testNum;
    currentIndex = 1;
    showDialoguePixie(true, true);
    setPixieDiaLogue();
}

void TutorialManage::pointAtCottage() {
    ZirariCottage* cottage = ZirariCottage::Instance;
    if (!cottage) return;
    engine::GameObject* target = nullptr;
    // Step 4 points at the automatic retire button, other steps at the retire tab. If the chosen
    // object is missing, no hand appears.
    if (currentIndex == 4) {
        target = cottage->BtnAutoRetire.get();
    } else if (ChangeTab* tab = cottage->BtnLoadRetireHero.get()) {
        target = tab->gameObject();
    }
    if (target) ShowHandTut(target, std::span<engine::GameObject* const>{});
}

bool TutorialManage::hasPendingSave() {
    return pendingSave().kept;
}

void TutorialManage::resendPendingSave() {
    PendingSave& pending = pendingSave();
    // Without a login the save stays kept, so a call that comes too early loses nothing.
    if (!pending.kept || !loggedIn()) return;
    pending.kept = false;
    // The kept save is newer than what the login brought.
    if (M_User* user = player()) {
        user->stage = pending.stage;
        // The record gets the same values that are sent below, so the local and the server
        // progress agree.
        user->listTutSuccess = pending.finished;
    }
    UserSendUtil::UpdateStageTutorial(pending.stage, pending.finished);
}

void TutorialManage::onSkip() {
    // Outside sequence 1 a skip is ignored, so it cannot throw a later sequence back to 1 through
    // showSEV.
    if (curTUT != 1) return;
    showSEV(false);
    loopGuidedTrack();
}

void TutorialManage::loopGuidedTrack() {
    if (MusicManager* music = MusicManager::Instance()) music->LoopMusicTrack(kGuidedTrack);
}

// ---- The hand and lifting ---------------------------------------------------------------

void TutorialManage::ShowHandTut(engine::GameObject* root,
                                 std::span<engine::GameObject* const> objs) {
    // Placed before the blocker and the lifts, because it begins by clearing those of the previous
    // hint.
    Show_Hand(root, -1);
    setShown(blockingRay, true);
    // With a non-empty objs the root is not lifted itself; it has to be in the list or inside a
    // lifted object to come above the blocker.
    if (objs.empty()) {
        Raycast(root);
        return;
    }
    for (engine::GameObject* object : objs) Raycast(object);
}

void TutorialManage::ShowHandTut(engine::GameObject* root, int layer) {
    Show_Hand(root, layer);
}

void TutorialManage::Show_Hand(engine::GameObject* go, int layer) {
    // Runs before the target is checked, so a call with a null target still removes the previous
    // hand and its lifts.
    Hand_Hide();
    C_Util::DebugLog(
        "Show Hand in Tut:" + std::to_string(curTUT) + " - Index: " + std::to_string(currentIndex),
        0);
    isLoopAnim_Hand = false;
    DATA_FAIL_IF_VOID(!go, "tutorial hand without a target");
    const engine::Template* hand = engine::Templates::find(HandTutorial);
    if (!hand) return;
    // The hand becomes a child of its target and so moves along with it.
    engine::GameObject* copy = engine::Instantiate(hand, go->transform());
    if (!copy) return;
    copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
    hand_tut = copy;
    // -1 leaves the order from the template. A value such as 3 is given to the hand's skeleton, if
    // it has one.
    if (layer == -1) return;
    if (auto* skeleton = copy->getComponentInChildren<engine::SkeletonAnimation>(true)) {
        skeleton->setSortingOrder(layer);
    }
}

void TutorialManage::Hand_Hide() {
    C_Util::DebugLog(
        "Hide Hand in Tut:" + std::to_string(curTUT) + " - Index: " + std::to_string(currentIndex),
        0);
    // The move is stopped before its hand is destroyed, so it does not go on driving an object
    // that is being removed.
    loopCoroutine.kill();
    // Tells a waiting moveLoop to end at its next check.
    isLoopAnim_Hand = false;
    engine::Destroy(hand_tut.get());
    hand_tut.reset();
    Clear();
}

void TutorialManage::Raycast(engine::GameObject* root) {
    if (!root) {
        engine::log::warn("Raycast Null");
        return;
    }
    lift(root, kLiftOrder);
}

void TutorialManage::RaycastH(engine::GameObject* root, bool isChild, bool increaseSorting) {
    if (isChild || !root) return;
    lift(root, increaseSorting ? kLiftOrderRaised : kLiftOrder);
}

void TutorialManage::lift(engine::GameObject* root, int order) {
    // A skeleton is raised through its own sorting order, so it gets no canvas and no raycaster.
    if (auto* skeleton = root->getComponent<engine::SkeletonAnimation>()) {
        lstAnim.push_back({skeleton, skeleton->sortingOrder()});
        skeleton->setSortingOrder(order);
        return;
    }
    engine::Canvas* canvas = root->getComponent<engine::Canvas>();
    if (canvas) {
        // Two lists keep two kinds of undo apart: a canvas the object already had gets its values
        // back, while one added here is destroyed by Clear.
        lstOldCv.push_back({canvas, canvas->overrideSorting(), canvas->sortingOrder()});
    } else {
        canvas = root->addComponent<engine::Canvas>();
        lstCv.push_back({canvas, canvas->overrideSorting(), canvas->sortingOrder()});
    }
    // Changed only after the old values are recorded; the other way round Clear would restore the
    // lifted order.
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(order);
    // Only a raycaster added here enters lstRc, so Clear leaves one that belongs to the object in
    // place.
    if (!root->getComponent<engine::GraphicRaycaster>()) {
        lstRc.emplace_back(root->addComponent<engine::GraphicRaycaster>());
    }
}

void TutorialManage::Clear() {
    // Takes things away in the reverse of the order in which lift added them: first the
    // raycasters, then the canvases.
    for (const auto& raycaster : lstRc) engine::Destroy(raycaster.get());
    for (const auto& record : lstCv) {
        if (engine::Canvas* canvas = record.canvas.get()) {
            canvas->setSortingOrder(record.sortingOrder);
            canvas->setOverrideSorting(record.overrideSorting);
            engine::Destroy(canvas);
        }
    }
    for (const auto& record : lstOldCv) {
        // The object may have been destroyed while it was lifted, so the reference is resolved
        // again before use.
        if (engine::Canvas* canvas = record.canvas.get()) {
            canvas->setSortingOrder(record.sortingOrder);
            canvas->setOverrideSorting(record.overrideSorting);
        }
    }
    for (const auto& record : lstAnim) {
        if (auto* skeleton = record.animation.get()) skeleton->setSortingOrder(record.sortingOrder);
    }
    setShown(blockingRay, false);
    // Emptied so that a second Clear finds nothing to undo. Hand_Hide calls it even when nothing
    // is lifted, and old records would overwrite orders set since then.
    lstRc.clear();
    lstCv.clear();
    lstOldCv.clear();
    lstAnim.clear();
}

void TutorialManage::enableBlockingRay(bool show) {
    C_Util::DebugLog(std::string("BLOCK + ") + (show ? "True" : "False"), 0);
    // Switches the blocker alone. Lifted objects keep their raised order until Clear.
    setShown(blockingRay, show);
}
