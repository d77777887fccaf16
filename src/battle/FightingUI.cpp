/*
 * Runs the player's half of a battle: it opens and closes the puzzle turn, counts its time, plays
 * automatically and hands over to the playback of the fighters' actions. startGame opens the first
 * turn through changeTurn and, in a live fight, starts one countDownLoop that lasts across turns.
 * That loop plays for the player or calls timeOut, and ChangePlayRPG then closes the turn until
 * changeTurn or showBoard opens it again. TurnPlayPuzzle is the shared gate: time runs only while
 * it is true. Coroutines hold the screen as an ObjRef and fetch it anew after waits, since it may
 * be gone by then.
 */
#include "battle/FightingUI.h"

#include "battle/ItemIconTeamBonus.h"

#include <charconv>
#include <cmath>

#include "battle/C_Hero.h"
#include "battle/C_Sage.h"
#include "battle/FightAnswerWatch.h"
#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "battle/FightingSendUtil.h"
#include "battle/ItemIconTeamBonus.h"
#include "battle/PlayGame.h"
#include "board/BoardPuzzleController.h"
#include "board/ReportComboUI.h"
#include "connection/CmdDefine.h"
#include "connection/LoadingManager.h"
#include "connection/ServersManager.h"
#include "data/GameManagerTables.h"
#include "modes/TowerOfTimeSendUtil.h"
#include "modes/missions/MissionSendUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

using PuzzleGamePlay::BoardPuzzleController;
using PuzzleGamePlay::ReportComboUI;

FightingUI* FightingUI::instance = nullptr;

namespace {

using Kind = C_Enum::ETeamType;

bool battleIs(Kind kind) {
    return GameManager::instance && GameManager::instance->typeBattle == static_cast<int>(kind);
}

BoardPuzzleController* boardView() {
    return BoardPuzzleController::Instance;
}

// No board counts as free, so playAuto's wait ends and it must test for the board itself. With a
// board but no boardShown hook the board counts as hidden.
bool boardBusyOrHidden() {
    const BoardPuzzleController* board = boardView();
    return board && (board->isPuzzlePlaying() || !FightingHooks::ask(FightingHooks::boardShown));
}

template <class Number>
std::optional<Number> parseField(const engine::ObjRef<engine::InputField>& field) {
    const engine::InputField* input = field.get();
    if (!input) return std::nullopt;
    const std::string& text = input->text();
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number that fits: for std::uint8_t "255" is taken, while "256",
    // "-1", "12a" and an empty field are refused.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::log::warn("tuning value refused: ", text);
        return std::nullopt;
    }
    return value;
}

/// The term's text with its "{0}" replaced by the number (or the number after it).
std::string withNumber(std::string text, std::int32_t number) {
    const std::string shown = std::to_string(number);
    const std::size_t at = text.find("{0}");
    // "Turn {0}" with 3 gives "Turn 3", and so does a term that is just "Turn".
    if (at == std::string::npos) return text + " " + shown;
    return text.replace(at, 3, shown);
}

}  // namespace

// ----- lifecycle -------------------------------------------------------------------------

void FightingUI::Awake() {
    if (instance) return;
    instance = this;
    installHooks();
}

void FightingUI::Start() {
    // The board wakes after the screen when both come with the battle view.
    if (instance == this && boardView()) attachBoard(*boardView());
}

void FightingUI::OnDestroy() {
    countDown.kill();
    waitForReplayWrite();
    // A duplicate screen stops here, because the hooks, the answer watch and the instance belong
    // to the one that runs the battle.
    if (instance != this) return;
    uninstallHooks();
    FightAnswerWatch::forget();  // nothing is left to end a fight with
    instance = nullptr;
}

void FightingUI::OnEnable() {
    if (engine::GameObject* popup = puTeamBonus.get()) popup->setActive(false);
    if (engine::GameObject* popup = puStatusEffect.get()) popup->setActive(false);
    showBattleKind();
    // The battle starts at normal speed with nothing paused, whatever an earlier pause left
    // behind.
    engine::Time::setTimeScale(1.0f);
    engine::scheduler().resumeAll();
    // Left set from an earlier fight, it would make AbandonFight, QuitOffline and OnRefused return
    // at once.
    isFlee = false;
    readTutorialFlags();
    if (MusicManager* music = MusicManager::Instance()) music->PlaySoundGamePlay();
}

void FightingUI::OnDisable() {
    isReplay = false;
}

void FightingUI::showBattleKind() {
    const GameManager* manager = GameManager::instance;
    // DarkRealm and EndlessNight both hide the back button, and each shows its own total. Without
    // a GameManager battleIs is false, which gives the layout of a plain battle: back button on,
    // totals and candy off.
    const bool darkGate = battleIs(Kind::DARK_GATE);
    const C_Enum::ID_DarkGate gate = manager ? manager->id_DG : C_Enum::ID_DarkGate::None;
    const bool realm = darkGate && gate == C_Enum::ID_DarkGate::DarkRealm;
    const bool night = darkGate && gate == C_Enum::ID_DarkGate::EndlessNight;
    if (engine::Button* back = btnBack.get()) back->gameObject()->setActive(!realm && !night);
    if (engine::GameObject* total = totalDamage.get()) total->setActive(realm);
    if (engine::GameObject* total = totalDeath.get()) total->setActive(night);
    if (engine::GameObject* candy = totalCandy.get())
        candy->setActive(darkGate && manager && manager->isChristmas);
}

void FightingUI::readTutorialFlags() {
    const TutorialManage* tutorial = TutorialManage::instance;
    const GameManager* manager = GameManager::instance;
    if (!tutorial) return;
    // At most one flag ends up set. Without a tutorial manager this line is not reached and the
    // flags keep their old values.
    isTut3 = isTut9 = isTut6 = false;
    if (!manager || manager->current_area != 0) return;
    const std::int32_t station = manager->current_station;
    const std::int32_t rebattle = manager->rebattle_station;
    // Either number may match and the first match decides: rebattle 5 with station 1 goes to
    // isTut9, and a 0 in either one picks the first branch. A tutorial already finished leaves its
    // flag false without trying the other branches.
    if (rebattle == 0 || station == 0)
        isTut3 = !tutorial->CheckEndTut(C_Enum::TUTORIAL::FIGHTING_11);
    else if (rebattle == 1 || station == 1)
        isTut9 = !tutorial->CheckEndTut(C_Enum::TUTORIAL::FIGHTING_12);
    else if (rebattle == 2 || station == 2)
        isTut6 = !tutorial->CheckEndTut(C_Enum::TUTORIAL::FIGHTING_13);
}

std::int32_t FightingUI::tutorialFight() const {
    if (isTut3) return 3;
    if (isTut9) return 9;
    if (isTut6) return 6;
    return 0;
}

// ----- start of a battle -----------------------------------------------------------------

engine::Routine FightingUI::Mec_StartGame() {
    return startGame(this);
}

engine::Routine FightingUI::startGame(engine::ObjRef<FightingUI> self) {
    FightingUI* me = self.get();
    if (!me) co_return;
    if (LoadingManager* loading = LoadingManager::Instance) loading->Hide();
    me->StartCoroutine(me->Mec_ChangeTurnPuzzle());
    // OnAuto flips the flag, so it is set here to the opposite of what is wanted. A stored 1 gives
    // false, which OnAuto turns to true; a tutorial fight gives true and so ends with automatic
    // play off. OnAuto also saves the result as the setting.
    me->isAuto = me->tutorialFight() != 0 || engine::PlayerPrefs::GetInt(kAutoSetting) != 1;
    me->OnAuto();
    if (engine::Button* button = me->btnAuto.get()) button->gameObject()->setActive(!me->isTut3);
    // changeTurn may have opened the turn by now; it is held shut until the start delay is over.
    me->TurnPlayPuzzle = false;
    co_await engine::WaitForSeconds(kStartSeconds);
    me = self.get();
    if (!me) co_return;
    // One loop serves the whole fight, so the old one is killed first; two of them would take two
    // seconds off Time_Play for each that passes.
    if (!me->isReplay && !me->isStartGame) {
        me->countDown.kill();
        me->countDown = me->StartCoroutine(me->Mec_CountDown());
    }
    if (BoardPuzzleController* board = boardView()) board->setReplay(me->isReplay);
    me->isStartGame = true;
    me->TurnPlayPuzzle = true;
}

// ----- a new puzzle turn -----------------------------------------------------------------

engine::Routine FightingUI::Mec_ChangeTurnPuzzle() {
    return changeTurn(this);
}

bool FightingUI::tutorialPausesTurn() const {
    const TutorialManage* tutorial = TutorialManage::instance;
    if (!tutorial) return false;
    // Fights 9 and 6 stop in round 1, as set by UpdateTurn; fight 3 goes by the tutorial's own
    // step instead.
    if ((isTut9 || isTut6) && round == 1) return true;
    return isTut3 && tutorial->currentIndex == 2;
}

engine::Routine FightingUI::changeTurn(engine::ObjRef<FightingUI> self) {
    FightingUI* me = self.get();
    if (!me) co_return;
    if (BoardPuzzleController* board = boardView()) board->StartCoroutine(board->Mec_ShowBoard());
    if (ReportComboUI* report = ReportComboUI::Instance) report->ResetCounter();
    if (BoardPuzzleController* board = boardView()) board->ResetNewTurn();
    // The countdown loop goes on from turn to turn, so the new turn needs its time refilled here.
    me->Time_Play = Time_Default;
    if (me->tutorialPausesTurn()) {
        co_await engine::WaitForSeconds(kTutorialPause);
        me = self.get();
        if (!me) co_return;
        if (FightingHooks::tutorialShowStep) FightingHooks::tutorialShowStep(me->tutorialFight());
        // On this path TurnPlayPuzzle is left alone, so a closed turn stays closed and its clock
        // does not run while the step is shown.
        if (BoardPuzzleController* board = boardView()) board->changeSwipe(false);
    } else {
        me->TurnPlayPuzzle = true;
    }
    me->showTurnOwner(true);
    if (me->isReplay) me->StartCoroutine(replayAfter(self, true));
}

// ----- hand-over ---------------------------------------------------------------------------

void FightingUI::ChangePlayRPG() {
    engine::log::info("Change Play RPG!");
    const TutorialManage* tutorial = TutorialManage::instance;
    // At these tutorial steps the hand-over is put off: tutorialHand shows the next step and does
    // not call iChangePlayRPG itself.
    if (tutorial && isTut3 && tutorial->currentIndex == 1) {
        StartCoroutine(tutorialHand(this, true));
        return;
    }
    if (tutorial && isTut9 && tutorial->currentIndex == 1) {
        StartCoroutine(tutorialHand(this, false));
        return;
    }
    iChangePlayRPG();
}

engine::Routine FightingUI::tutorialHand(engine::ObjRef<FightingUI> self, bool pointAtHero) {
    TutorialManage* tutorial = TutorialManage::instance;
    if (pointAtHero && tutorial) {
        const PlayGame* playback = PlayGame::instance;
        const auto found = playback ? playback->Objs.find("0") : decltype(playback->Objs.end()){};
        // playback is tested first, so the placeholder iterator is never compared. A fighter "0"
        // that is not a C_Hero gives null, and no hand is shown.
        C_Hero* hero = playback && found != playback->Objs.end()
                           ? dynamic_cast<C_Hero*>(found->second.get())
                           : nullptr;
        if (hero) tutorial->ShowHandTut(hero->GetBarSkill(), {});
    }
    co_await engine::WaitForSeconds(kTutorialHandSeconds);
    FightingUI* me = self.get();
    if (!me) co_return;
    tutorial = TutorialManage::instance;
    if (pointAtHero && tutorial) {
        if (engine::GameObject* hand = tutorial->hand_tut.get()) hand->setActive(false);
    }
    if (FightingHooks::tutorialShowStep) FightingHooks::tutorialShowStep(me->tutorialFight());
}

void FightingUI::iChangePlayRPG() {
    // Not awaited, unlike in showBoard: playback may begin and the turn is closed while the board
    // is still being hidden.
    if (BoardPuzzleController* board = boardView()) board->StartCoroutine(board->Mec_HideBoard());
    isRunActions = true;
    isChangeTurn = true;
    TurnPlayPuzzle = false;
    showTurnOwner(false);
}

engine::Routine FightingUI::Mec_ShowBoard(bool isShow) {
    return showBoard(this, isShow);
}

engine::Routine FightingUI::showBoard(engine::ObjRef<FightingUI> self, bool isShow) {
    BoardPuzzleController* board = boardView();
    if (board) {
        engine::Routine move = isShow ? board->Mec_ShowBoard() : board->Mec_HideBoard();
        // Waiting here keeps a closed turn shut until the board has been shown. Without a board
        // the flag changes at once.
        co_await std::move(move);
    }
    FightingUI* me = self.get();
    if (!me) co_return;
    me->TurnPlayPuzzle = isShow;
    if (isShow && me->isReplay) me->StartCoroutine(replayAfter(self, false));
}

// ----- the countdown -----------------------------------------------------------------------

engine::Routine FightingUI::Mec_CountDown() {
    return countDownLoop(this);
}

void FightingUI::showTimer() {
    // Rounded to the nearest second, halves up, while the bar uses the exact value: half of
    // Time_Default left fills half of it.
    ui_build::setText(txtTimer, std::to_string(static_cast<int>(std::lround(Time_Play))));
    if (engine::Image* bar = TimerBar.get()) bar->setFillAmount(Time_Play / Time_Default);
}

engine::Routine FightingUI::countDownLoop(engine::ObjRef<FightingUI> self) {
    while (true) {
        FightingUI* me = self.get();
        if (!me) co_return;
        if (me->isUnlimitTime) {
            if (me->TurnPlayPuzzle && me->shouldBreak) co_return;
            if (me->TurnPlayPuzzle && me->isAuto) {
                // Closed before playing, so the next pass does not start a second automatic move.
                // playAuto opens it again only when no move was found.
                me->TurnPlayPuzzle = false;
                if (BoardPuzzleController* board = boardView()) board->changeSwipe(false);
                co_await me->Mec_PlayAuto();
            }
            co_await engine::WaitForSeconds(1.0f);
            continue;
        }
        // Time_Play keeps its value here, so a closed turn or an open flee dialog stops the clock
        // without losing time.
        if (!me->TurnPlayPuzzle || me->askingToFlee()) {
            if (me->shouldBreak) co_return;
            co_await engine::NextFrame{};
            continue;
        }
        if (me->shouldBreak) co_return;
        me->showTimer();
        co_await engine::WaitForSeconds(1.0f);
        me = self.get();
        if (!me) co_return;
        if (me->askingToFlee()) continue;  // the second the dialog came up in is not counted
        if (me->isAuto) {
            me->TurnPlayPuzzle = false;
            if (BoardPuzzleController* board = boardView()) board->changeSwipe(false);
            co_await me->Mec_PlayAuto();
            co_await engine::NextFrame{};
        } else if (me->Time_Play > 1.0f) {
            // With 3 left, three seconds pass: the first brings it to 2, the second to 1, and
            // after the third 1 > 1 fails and timeOut runs.
            me->Time_Play -= 1.0f;
            me->showTimer();
        } else {
            me->timeOut();
        }
    }
}

void FightingUI::timeOut() {
    Time_Play = 0.0f;
    showTimer();
    engine::log::info("turn time is out: empty move result");
    const PuzzleGamePlay::BoardPuzzle& rules = FightingHandle::rules();
    const BoardPuzzleController* board = boardView();
    // An empty move: no combos, a count of 0 and the board as it stands. The board on screen is
    // used when there is one, otherwise the rules' own. The hand-over below follows whether or not
    // the request could be built.
    FightingSendUtil::RequestEatPuzzle(
        {}, board ? board->board().getDicBoard() : rules.getDicBoard(), 0);
    if (GameManager* manager = GameManager::instance)
        manager->showNoti(GameManager::Translate(kTimeOutTerm), true);
    ChangePlayRPG();
    // Only the number is refilled; the widget goes on showing 0 until the next showTimer.
    Time_Play = Time_Default;
}

bool FightingUI::askingToFlee() const {
    const engine::GameObject* dialog = fleeDialog_.get();
    // The remembered dialog counts only while it is visible, so answering No needs no clean-up:
    // once it is hidden, the clock runs on.
    return dialog && dialog->activeInHierarchy();
}

// ----- automatic play ----------------------------------------------------------------------

void FightingUI::OnAuto() {
    engine::log::info("On Click Auto!");
    isAuto = !isAuto;
    if (BoardPuzzleController* board = boardView()) board->setAuto(isAuto);
    engine::PlayerPrefs::SetInt(kAutoSetting, isAuto ? 1 : 0);
    if (engine::Button* button = btnAuto.get()) {
        if (auto* image = button->gameObject()->getComponent<engine::Image>())
            image->setSprite(isAuto ? kAutoOnSprite : kAutoOffSprite);
    }
    if (engine::GameObject* effect = fxAc.get()) effect->setActive(isAuto);
}

engine::Routine FightingUI::Mec_PlayAuto() {
    return playAuto(this);
}

engine::Routine FightingUI::playAuto(engine::ObjRef<FightingUI> self) {
    bool requested = false;
    PlayGame* playback = PlayGame::instance;
    if (playback) {
        // Copy the views first: a request may change the map's entries.
        std::vector<PlayGame::ViewRef> fighters;
        for (const auto& [id, view] : playback->Objs) fighters.push_back(view);
        for (const PlayGame::ViewRef& view : fighters) {
            // Null when the view was destroyed during an earlier gap; both casts then give null
            // and the fighter is passed over.
            engine::Behaviour* fighter = view.get();
            if (auto* hero = dynamic_cast<C_Hero*>(fighter); hero && hero->isRequestHeroSkill()) {
                hero->iRequestHeroSkill();
            } else if (auto* sage = dynamic_cast<C_Sage*>(fighter);
                       sage && sage->isRequestSageSkill()) {
                sage->iRequestSageSkill();
            } else {
                continue;
            }
            requested = true;
            co_await engine::WaitForSeconds(kAutoSkillGap);
            if (!self.get()) co_return;
        }
    }
    // A pass that asked for any skill makes no board move. TurnPlayPuzzle stays false, and the
    // turn is opened again elsewhere, for example by changeTurn or giveTurnBack.
    if (requested) co_return;
    while (boardBusyOrHidden()) {
        co_await engine::WaitForSeconds(kAutoPollSeconds);
        if (!self.get()) co_return;
    }
    BoardPuzzleController* board = boardView();
    if (!board) co_return;
    co_await board->Mec_AutoPlay(true);
    FightingUI* me = self.get();
    board = boardView();
    if (!me || !board) co_return;
    // No move was found: automatic play is off now and the turn goes on by hand.
    if (!me->isAuto && !board->isPuzzlePlaying() && !board->isRequestEatPuzzle)
        me->TurnPlayPuzzle = true;
}

// ----- refused answers ---------------------------------------------------------------------

void FightingUI::OnRefused(std::int32_t cmdid) {
    if (cmdid == CmdDefine::JOIN_GAME) return;  // the versus intro handles it
    // A finished, fled or replayed fight has no turn to give back.
    if (FightingHandle::isEndGame || isFlee || isReplay) return;
    engine::log::warn("fighting ", cmdid, " refused: the puzzle turn is given back");
    StartCoroutine(giveTurnBack(this));
}

engine::Routine FightingUI::giveTurnBack(engine::ObjRef<FightingUI> self) {
    // A refused move is still animating: let it hand over first.
    while (BoardPuzzleController* board = boardView()) {
        if (!board->isPuzzlePlaying() && !board->isRequestEatPuzzle) break;
        co_await engine::WaitForSeconds(kAutoPollSeconds);
    }
    co_await engine::WaitForSeconds(kRefusalSettleSeconds);
    FightingUI* me = self.get();
    // An open turn means something else has already given it back; showing the board again would
    // be a second hand-back.
    if (!me || me->TurnPlayPuzzle || FightingHandle::isEndGame || me->isFlee) co_return;
    const PlayGame* playback = PlayGame::instance;
    if (playback && !playback->queueActions.empty()) co_return;  // an answer came after all
    co_await me->Mec_ShowBoard(true);
}

// ----- flee --------------------------------------------------------------------------------

namespace {

/// The screen the fight was started from asks for its data again.
void reloadModeAfterFlight() {
    if (battleIs(Kind::TOWER))
        TowerOfTimeSendUtil::SendLoadScene();
    else if (battleIs(Kind::MISSION_OUTPOST))
        MissionSendUtil::RequestGetInfoBoard();
}

}  // namespace

void FightingUI::AbandonFight() {
    // In a replay there is no server fight to leave, so it ends by the replay's own way out.
    if (isReplay) {
        ReplayCannotGoOn();
        return;
    }
    // A second call after leaving shows no second message and sends no second flee.
    if (isFlee) return;
    if (GameManager* manager = GameManager::instance)
        manager->showNoti(GameManager::Translate(kBrokenFightTerm), true);
    if (FightingHooks::versusRefused) FightingHooks::versusRefused();  // a join never made
    LeaveFight();
}

void FightingUI::QuitOffline() {
    if (isFlee) return;
    engine::log::warn("the player left a fight without a connection");
    if (GameManager* manager = GameManager::instance)
        manager->showNoti(GameManager::Translate(kOfflineQuitTerm), true);
    LeaveFight();
}

void FightingUI::LeaveFight() {
    // Forgotten first, so that an answer still awaited cannot end the fight a second time.
    FightAnswerWatch::forget();
    GameManager::InvokeEvent_ChangeScene();
    isChangeTurn = false;
    isFlee = true;
    // Ends countDownLoop the next time it acts on the flag.
    shouldBreak = true;
    // A finished or replayed fight leaves nothing on the server to flee from.
    if (!FightingHandle::isEndGame && !isReplay) FightingSendUtil::RequestFleeFighting();
    if (UiManager* screens = UiManager::instance) screens->showBattleSetUp(false);
    reloadModeAfterFlight();
}

void FightingUI::OnFlee() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    // The dialog may outlive this screen, so the callback holds an ObjRef and does nothing once
    // the screen is gone.
    const engine::ObjRef<FightingUI> self(this);
    // Remembered for askingToFlee, which stops the turn clock while the question is open.
    fleeDialog_ = manager->NotiConfirmPrf;
    manager->showNotiConfirm(GameManager::Translate("GamePlay_NoticeExit"), nullptr,
                             [self] {
                                 FightingUI* me = self.get();
                                 if (!me) return;
                                 me->fleeDialog_ = nullptr;
                                 me->LeaveFight();
                             },
                             GameManager::Translate("Yes"), GameManager::Translate("No"), {});
}

// ----- widgets -----------------------------------------------------------------------------

void FightingUI::UpdateTurn(std::int32_t i) {
    // Kept for tutorialPausesTurn, which compares it with 1.
    round = i;
    ui_build::setText(txtTurn, withNumber(GameManager::Translate(kTurnTerm), i));
    // Turn 0 comes with the join, which knows who moves first.
    if (i == 0) showTurnOwner(FightingHandle::isTeam);
}

void FightingUI::showTurnOwner(bool mine) {
    ui_build::setText(txtTurnOwner, GameManager::Translate(mine ? kOwnTurnTerm : kEnemyTurnTerm));
}

void FightingUI::LoadBgrMap(const std::string& imgBg, const std::string& id_MapBonus) {
    ui_build::trySpriteWithId(BGMap, "Sprites/Campaign/BG_Play", imgBg);
    ui_build::trySpriteWithId(BGMap2, "Sprites/Campaign/BG_Play", imgBg);
    ui_build::trySpriteWithId(Icon_BonusMap, "Sprites/Element", "M_" + id_MapBonus);
    const GameManager* manager = GameManager::instance;
    if (!manager) return;
    // An unknown bonus leaves the old text in place. A count of 2 for id "X" joins the terms
    // "X_desc_0" and "X_desc_1" on two lines.
    const auto count = manager->dicsMapBonus.find(id_MapBonus);
    if (!count) return;
    std::string description;
    for (int i = 0; i < *count; ++i) {
        if (i > 0) description += '\n';
        description += GameManager::Translate(id_MapBonus + "_desc_" + std::to_string(i));
    }
    ui_build::setText(textBonusMap, std::move(description));
}

void FightingUI::LoadTeamBonus(std::int32_t team, std::int32_t enemy) {
    teamBonus = team;
    enemyBonus = enemy;
    if (ItemIconTeamBonus* icon = Icon_TeamBonus.get()) icon->SetData(team);
    if (ItemIconTeamBonus* icon = Icon_EnemyBonus.get()) icon->SetData(enemy);
}

void FightingUI::OnShowDescBonusMap() {
    if (engine::GameObject* panel = Content_BonusMap.get()) panel->setActive(!panel->activeSelf());
}

void FightingUI::OnShowBoxViewCombo() {
    if (ReportComboUI* report = ReportComboUI::Instance) report->setDisplay();
    // Flipped together with the report's display; the button takes the gray material while isView
    // is false.
    isView = !isView;
    if (engine::Button* button = btnView.get()) {
        if (auto* image = button->gameObject()->getComponent<engine::Image>())
            image->setMaterialName(isView ? std::string() : gray);
    }
}

bool FightingUI::tuningEnabled() const {
    // Tuning works only while isTest is set; each setter below asks this before it touches the
    // board.
    return ServersManager::isTest;
}

void FightingUI::SetIFDeltaTime() {
    BoardPuzzleController* board = boardView();
    // Parsed before the other checks, so a bad value is logged even when tuning is off. Takes
    // whole numbers from 0 to 255.
    const auto value = parseField<std::uint8_t>(IFDeltaTime);
    if (tuningEnabled() && board && value) board->SetIFDeltaTime(*value);
}

void FightingUI::SetIFMaxBar() {
    BoardPuzzleController* board = boardView();
    const auto value = parseField<std::uint8_t>(IFMaxBar);
    if (tuningEnabled() && board && value) board->SetIFMaxBar(*value);
}

void FightingUI::SetIFBomb() {
    BoardPuzzleController* board = boardView();
    // Fractions are allowed here, written with a point whatever the locale is.
    const auto value = parseField<float>(IFBomb);
    if (tuningEnabled() && board && value) board->SetIFBomb(*value);
}

void FightingUI::SetIFSet() {
    BoardPuzzleController* board = boardView();
    const auto value = parseField<float>(IFSet);
    if (tuningEnabled() && board && value) board->SetIFSet(*value);
}

void FightingUI::setRollBackPuzzle(bool) {
    BoardPuzzleController* board = boardView();
    const engine::Toggle* toggle = toggleDemo.get();
    // The toggle's own state is read; the argument is not used.
    if (tuningEnabled() && board && toggle) board->board().isCheckMove = toggle->isOn();
}
