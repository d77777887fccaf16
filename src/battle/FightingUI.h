#pragma once
// The battle screen: the rhythm of a turn on the client. It starts a battle once the board is
// laid out, runs the 45-second puzzle turn, hands over from the board to playback and back,
// plays automatically when asked, lets the player flee, shows the turn counter, the map and
// both teams' bonuses, drives the tutorial battles' pauses and holds the recording of the
// battle in progress, which it stores and replays (FightingUIReplay.cpp).
//
// The board and playback read its flags to know whose move it is. One instance, on the battle
// view; it fills the battle screen's FightingHooks while it exists. The waits here are plain
// seconds, never divided by the game speed. Main thread only, except the replay file's write.

#include <cstdint>
#include <future>
#include <string>

#include "battle/ReplayFighting.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine
namespace PuzzleGamePlay {
class BoardPuzzleController;
}

class ItemIconTeamBonus;

class FightingUI : public engine::Behaviour {
public:
    static FightingUI* instance;

    /// Turn length in seconds.
    static constexpr float Time_Default = 45.0f;
    /// The start sequence's wait before the countdown starts.
    static constexpr float kStartSeconds = 3.0f;
    /// Automatic play: between two requested ultimates, and its poll while the board is busy.
    static constexpr float kAutoSkillGap = 0.4f;
    static constexpr float kAutoPollSeconds = 0.1f;
    /// The tutorial's pause before its next step.
    static constexpr float kTutorialPause = 0.35f;
    static constexpr float kTutorialHandSeconds = 1.0f;
    /// A replay takes its next step this long after a turn starts or the board returns.
    static constexpr float kReplayStepSeconds = 1.0f;
    /// A refused answer gives the turn back once the move's hand-over is past.
    static constexpr float kRefusalSettleSeconds = 0.6f;
    static constexpr const char* kAutoSetting = "PlayGame_Auto";
    static constexpr const char* kAutoOnSprite = "Sprites/Fighting/ic_auto_disable-1";
    static constexpr const char* kAutoOffSprite = "Sprites/Fighting/ic_auto_disable-2";
    static constexpr const char* kReplayFolder = "Replay";
    static constexpr const char* kLastBattleFile = "Puzzle_Test";
    static constexpr const char* kTurnTerm = "GamePlay_Turn";
    static constexpr const char* kOwnTurnTerm = "GamePlay_YourTurn";
    static constexpr const char* kEnemyTurnTerm = "GamePlay_EnemyTurn";
    static constexpr const char* kTimeOutTerm = "GamePlay_TimeOut";
    static constexpr const char* kBrokenFightTerm = "ERR_BATTLE_BROKEN";
    static constexpr const char* kOfflineQuitTerm = "ERR_BATTLE_OFFLINE";

    // ----- state ---------------------------------------------------------------------------
    float Time_Play = Time_Default;
    bool isRunActions = true;
    bool isChangeTurn = false;
    bool TurnPlayPuzzle = false;
    bool isAuto = false;
    bool isReplay = false;
    bool isStartGame = false;
    bool isUnlimitTime = false;
    ReplayFighting replayFighting;
    bool isReq = true;
    std::int32_t round = -1;
    bool isFlee = false;
    std::string idBattle;
    bool isTut3 = false, isTut9 = false, isTut6 = false;
    engine::RoutineHandle countDown;
    bool shouldBreak = false;
    /// Both teams' bonus ids as the join gave them.
    std::int32_t teamBonus = -1, enemyBonus = -1;

    // ----- widgets (the screen's data; any may be absent) ------------------------------------
    engine::ObjRef<engine::Image> BGMap, BGMap2;
    engine::ObjRef<engine::Image> TimerBar;
    engine::ObjRef<engine::Text> txtTimer, txtTurn;
    /// Whose turn it is: the player's while the board is theirs, the enemy's after the move.
    engine::ObjRef<engine::Text> txtTurnOwner;
    engine::ObjRef<engine::Button> btnAuto;
    engine::ObjRef<engine::GameObject> fxAc;
    engine::ObjRef<engine::Button> btnView;
    std::string gray = "UI/Gray";  // the combo button's material while the report is off
    bool isView = false;
    engine::ObjRef<engine::GameObject> totalDamage, totalDeath, totalCandy;
    engine::ObjRef<engine::Image> Icon_BonusMap;
    engine::ObjRef<engine::Text> textBonusMap;
    engine::ObjRef<engine::GameObject> Content_BonusMap;
    engine::ObjRef<engine::Button> btnBack;
    engine::ObjRef<engine::GameObject> puTeamBonus, puStatusEffect;
    engine::ObjRef<ItemIconTeamBonus> Icon_TeamBonus, Icon_EnemyBonus;
    engine::ObjRef<engine::InputField> IFDeltaTime, IFMaxBar, IFBomb, IFSet;
    engine::ObjRef<engine::Toggle> toggleDemo;
    engine::ObjRef<engine::GameObject> BoxTimer, BoxPause;

    // ----- the turn cycle ------------------------------------------------------------------
    engine::Routine Mec_StartGame();
    engine::Routine Mec_ChangeTurnPuzzle();
    /// Ends the puzzle phase, or shows a tutorial hand first.
    void ChangePlayRPG();
    /// Hides the board and lets playback run.
    void iChangePlayRPG();
    engine::Routine Mec_ShowBoard(bool isShow);
    engine::Routine Mec_CountDown();
    engine::Routine Mec_PlayAuto();
    void OnAuto();
    void OnFlee();
    /// Leaves the fight for the screen it came from; a live fight that has not ended is fled.
    void LeaveFight();
    /// A refused request or answer of the fight (a non-zero "ec").
    void OnRefused(std::int32_t cmdid);
    /// The fight cannot go on (a broken join or answer, an answer that never came): the player
    /// is told and goes home; a replay ends as one whose recording runs out.
    void AbandonFight();
    /// The player leaves a fight whose connection was lost: told so, and home.
    void QuitOffline();

    // ----- widgets -------------------------------------------------------------------------
    void UpdateTurn(std::int32_t i);
    void showTurnOwner(bool mine);
    void LoadBgrMap(const std::string& imgBg, const std::string& id_MapBonus);
    void LoadTeamBonus(std::int32_t team, std::int32_t enemy);
    void OnShowBoxViewCombo();
    void OnShowDescBonusMap();
    void InteractButton(bool) {}
    // Board tuning (test builds only).
    void SetIFDeltaTime();
    void SetIFMaxBar();
    void SetIFBomb();
    void SetIFSet();
    void setRollBackPuzzle(bool);

    // ----- replays (FightingUIReplay.cpp) --------------------------------------------------
    /// Stores the recording unless this is a replay; the write runs on a worker thread.
    void SaveReplay();
    /// Reads the stored fight `id` into the recording and the board; false when it cannot.
    bool LoadReplay(const std::string& id);
    /// Test builds with GameManager::isTestReplay: switches replay mode.
    void RePlay(bool b);
    /// Test builds: replays a parked join packet as "Puzzle_Test".
    void OnLoadPacket();
    /// Takes the recording's next step, if any.
    void StepReplay();
    /// Tells the player the replay cannot go on and leaves it.
    void ReplayCannotGoOn();
    /// Waits for the last started write (tests and shutdown).
    void waitForReplayWrite();

    /// The board starts this screen's battle when it lays a server board out.
    static void attachBoard(PuzzleGamePlay::BoardPuzzleController& board);

    /// The tutorial battle running (3, 6 or 9), 0 for none.
    std::int32_t tutorialFight() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Routine startGame(engine::ObjRef<FightingUI> self);
    static engine::Routine changeTurn(engine::ObjRef<FightingUI> self);
    static engine::Routine showBoard(engine::ObjRef<FightingUI> self, bool isShow);
    static engine::Routine countDownLoop(engine::ObjRef<FightingUI> self);
    static engine::Routine playAuto(engine::ObjRef<FightingUI> self);
    static engine::Routine tutorialHand(engine::ObjRef<FightingUI> self, bool pointAtHero);
    static engine::Routine replayAfter(engine::ObjRef<FightingUI> self, bool waitForStart);
    static engine::Routine giveTurnBack(engine::ObjRef<FightingUI> self);
    void showTimer();
    void showBattleKind();
    void readTutorialFlags();
    void installHooks();
    void uninstallHooks();
    bool tutorialPausesTurn() const;
    bool tuningEnabled() const;
    /// The flee dialog is on screen: the turn clock stands still.
    bool askingToFlee() const;
    void timeOut();

    std::future<bool> replayWrite_;
    engine::ObjRef<engine::GameObject> fleeDialog_;
};
