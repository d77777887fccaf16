#pragma once
// The board on screen: the component behind the board's instance. It reads the touch input
// behind its gates, turns a swipe into a move and a tap into a tapped special, runs the move
// flow (slide, swap back or resolve, report, hand over), plays the resolved cascade on the gem
// views with its effects, shows the idle hint and plays auto-play steps. The rules stay in
// BoardPuzzle: a move is resolved there once, and the views only replay its queued steps.
//
// Board waits are divided by Speed_Board unless named plain. Routines run on the main-thread
// scheduler; each one re-reads its owner after every wait, so a destroyed board ends them.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/C_EFE.h"
#include "board/BoardPuzzle.h"
#include "board/BoardTemplates.h"
#include "board/Puzzle_Prefab.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"
#include "shell/Pooling.h"

namespace engine {
class ParamObject;
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace PuzzleGamePlay {

class BoardPuzzleController : public engine::Behaviour {
public:
    static BoardPuzzleController* Instance;

    static constexpr float kHintIdleSeconds = 2.0f;
    static constexpr float kSlideWait = 0.35f;         // after a swap slide, / SB
    static constexpr float kHandOverSeconds = 0.5f;    // plain
    static constexpr float kAutoPlayWait = 0.75f;      // plain
    static constexpr float kAutoPlayAfterSwap = 0.2f;  // plain
    static constexpr float kSpeedBattle = 2.0f;
    static constexpr float kSpeedMission = 2.5f;
    static constexpr float kSpeedStep = 0.1f;         // per eat step
    static constexpr float kPollSeconds = 0.01f;      // plain
    static constexpr float kBombDelay = 1.75f;        // after a Set fired in the step, / SB
    static constexpr float kBombWait = 0.4f;          // / SB
    static constexpr float kRebornWait = 1.0f;        // / SB
    static constexpr float kStepFxSeconds = 0.6f;     // ClearFX time of an eat step
    static constexpr float kAfterFallSeconds = 0.1f;  // plain
    static constexpr float kReshuffleSlide = 0.5f;    // plain
    static constexpr float kReshuffleWait = 0.6f;     // plain
    static constexpr float kBoltGrowSeconds = 0.75f;  // / SB
    static constexpr int kMatchSoundSteps = 5;
    static constexpr const char* kMatchSound = "Sounds/FX/match_1_";

    /// What later parts of the board and the battle attach: orbs, mana, mission score, the
    /// tutorial. An empty hook does nothing (or answers no).
    struct Hooks {
        /// An orb of element from a view toward the heroes (column of the cell it leaves).
        std::function<void(PuzzleType element, Puzzle_Prefab& from, int column)> MEC_MoveBuiToHero;
        /// Mana after an eat step: element, gems of it eaten, delay, hero index.
        std::function<void(PuzzleType element, int number, float delay, int index)>
            ChangeManaToHero;
        /// The mission-score orb from a world position (mission puzzle only).
        std::function<void(PuzzleType element, engine::Vec3 world)> playAnimationBar;
        std::function<void(int gems)> plusMissionScore;
        std::function<bool()> missionEnded;
        /// The battle screen's game start (its turn timer runs a little later).
        std::function<void()> startGame;
        /// The mission puzzle's clock starts (its last column has started to fall).
        std::function<void()> startMissionClock;
        /// The mission score text's world position; nothing without a mission screen.
        std::function<std::optional<engine::Vec3>()> missionScorePosition;
    };

    // Board start-up: column drop-in (plain seconds) and the gem delays (/ SB).
    static constexpr float kColumnStagger = 0.035f;
    static constexpr float kFightGemDelay = 0.075f;
    static constexpr float kTestGemDelay = 0.1f;
    static constexpr float kSettlePerGem = 0.1f;
    static constexpr float kSettleExtra = 0.25f;
    static constexpr float kDropHeight = 10.0f;
    // Show and hide.
    static constexpr float kShowSeconds = 0.3f;
    static constexpr float kHiddenOpacity = 0.2f;
    static constexpr float kHiddenScale = 0.8f;
    // Mana routines wait this before the sage side is paid, / SB.
    static constexpr float kManaSideDelay = 0.5f;
    static constexpr float kMissionOrbValue = 8.0f;
    // Replay: the swap's plain wait.
    static constexpr float kReplaySwapWait = 0.5f;

    /// The match sound of the turn's n-th eat step: it rises up to the fifth.
    static std::string matchSoundPath(int comboMatch);
    /// A gem view's cell centre inside the container.
    static engine::Vec3 dicsTransformPosition(Point cell);

    BoardPuzzle& board() { return *rules_; }
    const BoardPuzzle& board() const { return *rules_; }
    /// The rules this screen plays (defaults to the battle's board).
    void setRules(BoardPuzzle& rules) { rules_ = &rules; }

    // ----- scene data --------------------------------------------------------------------
    engine::ObjRef<engine::GameObject> MainBoard;
    engine::ObjRef<engine::GameObject> ContainerPuzzle;
    engine::ObjRef<engine::Text> txtCount;
    engine::ObjRef<engine::Animator> textCombo;
    engine::ObjRef<engine::Text> textComboCount;
    engine::ObjRef<engine::Text> textComboMultiplier;
    std::vector<engine::ObjRef<Puzzle_Prefab>> lstGo;
    std::string FX_EXPLORE_FIRE = BoardTemplates::kExplosionFire;
    std::string FX_EXPLORE_FOREST = BoardTemplates::kExplosionForest;
    std::string FX_EXPLORE_ICE = BoardTemplates::kExplosionIce;
    std::string FX_EXPLORE_LIGHTNING = BoardTemplates::kExplosionLightning;
    std::string FX_EXPLORE_GROUND = BoardTemplates::kExplosionGround;
    std::string FX_Explore_Bomb = BoardTemplates::kBombBlast;
    std::string FX_Lightning = BoardTemplates::kLightning;
    std::string FX_Replace_FIRE = BoardTemplates::kReplaceFire;
    std::string FX_Replace_FOREST = BoardTemplates::kReplaceForest;
    std::string FX_Replace_ICE = BoardTemplates::kReplaceIce;
    std::string FX_Replace_LIGHTNING = BoardTemplates::kReplaceLightning;
    std::string FX_Replace_GROUND = BoardTemplates::kReplaceGround;
    std::string PuzzleGO = BoardTemplates::kGemView;
    std::string FX_Bui_FIRE = BoardTemplates::kOrbFire;
    std::string FX_Bui_FOREST = BoardTemplates::kOrbForest;
    std::string FX_Bui_ICE = BoardTemplates::kOrbIce;
    std::string FX_Bui_LIGHTNING = BoardTemplates::kOrbLightning;
    std::string FX_Bui_GROUND = BoardTemplates::kOrbGround;
    Pooling<C_EFE> POFires, POForest, POIce, POLight, POGround;
    Hooks hooks;

    // ----- state flags -------------------------------------------------------------------
    bool isCanSwipe = false;
    bool isChoose = false;
    bool isAuto = false;
    bool isReplay = false;
    bool isTutorial = false;
    bool isRequestEatPuzzle = false;
    bool isShouldBreak = false;
    bool isMoveListPuzzle = false;
    bool isMECPlay = false;
    bool isHideBoard = false;
    bool isTest = false;
    bool isPuzzlePlaying() const { return ISPUZZLEPLAYING; }
    void isPuzzlePlaying(bool on);

    // ----- clocks and animation tuning ---------------------------------------------------
    float Speed_Board = 0.0f;
    float timeStartMove = 0.0f;
    float timeSuggest = 0.0f;
    float TimeMoveBui = 1.0f;
    engine::Vec2 MinMaxTimeMoveBui{0.0f, 0.4f};
    float Fall_Y = 0.075f;
    float Fall_X = 0.05f;
    int comboMatch = 0;
    // Orbs of each element sent this turn.
    std::uint8_t SkillHeroFire = 0;
    std::uint8_t SkillHeroIce = 0;
    std::uint8_t SkillHeroForest = 0;
    std::uint8_t SkillHeroLighting = 0;
    std::uint8_t SkillHeroGround = 0;
    std::vector<std::string> listTextSprite;  // praise word sprites
    std::string textSprite;                   // praise word template (a TextImage)
    engine::ObjRef<engine::GameObject> CanvasUI;
    /// Extra display objects of the turn; the turn reset destroys them.
    std::vector<engine::ObjRef<engine::GameObject>> listFxBui;
    engine::Vec2 fingerUp{};
    engine::Vec2 fingerDown{};
    std::pair<engine::ObjRef<Puzzle_Prefab>, engine::ObjRef<Puzzle_Prefab>> tupleSuggest;
    engine::RoutineHandle coroutinePuzzle;
    /// The countdown of lightning bolts still in flight in the current eat step.
    int lstCheck = 0;

    // ----- tuning setters ----------------------------------------------------------------
    void SetIFDeltaTime(std::uint8_t d);
    void SetIFMaxBar(std::uint8_t value) { board().MAX_BAR = value; }
    void SetIFBomb(float value) { board().timeBonus_Bomb = value; }
    void SetIFSet(float value) { board().timeBonus_Set = value; }
    void SetUnlimitedTime(bool value) { board().isUnlimitedTime = value; }
    void ReloadTable();
    void StopPuzzle();
    void PausePuzzle();
    void ResumePuzzle();

    // ----- touch input -------------------------------------------------------------------
    enum class Swipe { Up, Down, Right, Left, Tap };
    /// The judgement of a finished touch from its start and end (screen pixels).
    static Swipe judgeSwipe(engine::Vec2 from, engine::Vec2 to, float threshold);
    float verticalMove() const;
    float horizontalValMove() const;
    void checkSwipe();
    void OnSwipeUp();
    void OnSwipeDown();
    void OnSwipeRight();
    void OnSwipeLeft();
    void OnNoSwipe();
    void changeSwipe(bool b);
    void setAuto(bool b) { isAuto = b; }
    void setReplay(bool b) { isReplay = b; }
    /// One view per cell of the board, in board order, from the PuzzleGO template; earlier
    /// views are destroyed.
    void layOutViews();
    /// What a view reads of this board.
    Puzzle_Prefab::BoardLink boardLink();
    /// The view whose record stands on cell, or null.
    Puzzle_Prefab* viewAt(Point cell) const;

    // ----- move flow ---------------------------------------------------------------------
    engine::Routine Mec_MoveListPuzzle(Point SelectPoint, Point TargetPoint, bool requestAuto);
    engine::Routine RequestEatPuzzle(bool isPlay);
    /// Per element, the cells of the move's groups go to the combo panel.
    void ReportCombo();
    /// The turn state a new turn and every finished move start from.
    void ResetNewTurn();

    // ----- start-up, show and hide (BoardLayout.cpp) -------------------------------------
    /// Lays a server board out (the fixed board in tutorial fights 3 and 9), drops the gems in
    /// column by column and opens the board for input.
    engine::Routine Mec_HandleBoardPuzzle(std::vector<std::int32_t> array,
                                          BoardPuzzle::ModePlay modePlay);
    /// The test start-up of a board placed with isTest: the fixed test board, dropped in.
    engine::Routine Init();
    engine::Routine Mec_ShowBoard();
    engine::Routine Mec_HideBoard();
    /// The tutorial highlight: only (2,3) and (3,3) take touches, the hand loops between them.
    void showTuTStage1_1();
    void showTuTStage1_2();
    /// Tutorial fight 3 or 9 runs (the tutorial and the battle screen both exist).
    bool tutorialBoardFight() const;

    // ----- energy orbs and mana (BoardEnergy.cpp) ----------------------------------------
    /// The turn's orb counter of a normal element, or null.
    std::uint8_t* orbCounter(PuzzleType element);
    Pooling<C_EFE>* orbPool(PuzzleType element);
    /// The fighter group of a normal element ("0E401".. "0E405"), or empty.
    static std::string_view groupKey(PuzzleType element);
    /// One orb of item from the object pos to the element's heroes or to the sage side.
    engine::Routine MEC_MoveBuiToHero(PuzzleType item, int count, engine::GameObject* pos,
                                      int column);
    void iBuiToHero(std::string_view key, PuzzleType item, engine::Vec3 pos);
    engine::Routine MoveBuiToPSLT(PuzzleType item, engine::Vec3 position, int column);
    engine::Routine MoveBuiToSkillPS(PuzzleType item, engine::Vec3 position, int column);
    /// Flies one pooled orb; value -1 keeps the orb's own setting.
    void InitFx_Bui(PuzzleType type, engine::Vec3 posStart, engine::Vec3 posEnd, float value);
    engine::Routine playAnimationBar(PuzzleType targetType, engine::Vec3 position);
    engine::Routine ChangeManaToHero(PuzzleType item, int count, float timeDelay, int column);
    engine::Routine ChangeManaLTPS(int count, float timeDelay, bool isAdvanced);
    engine::Routine ChangeManaSkillPS(int count, int column, float timeDelay);
    /// A praise word at position for a move of at least kPraiseGems gems (sprites from index 3).
    void InstantieText(engine::Vec3 position, int count);
    static constexpr int kPraiseGems = 21;
    static constexpr std::size_t kFirstPraiseSprite = 3;

    // ----- sage board skills (BoardSageSkill.cpp) ----------------------------------------
    struct SageSkillEntry {
        PuzzleType element;
        int gems;
    };
    /// The fixed table of recolouring skills, or nothing for another id.
    static std::optional<SageSkillEntry> sageSkillEntry(std::string_view id);
    /// The board effect of a sage skill as the server's extra object describes it.
    void SageSkill(const std::string& id, const engine::ParamObject& extra);
    void SageSkill(const std::string& id);

    // ----- replayed moves (BoardReplayPlayback.cpp) --------------------------------------
    /// Plays back the next recorded move of queue (the board's own QueueReplay when null).
    engine::Routine Mec_EatPuzzle_Replay(ReplayQueue* queue = nullptr);

    // ----- hint and auto-play ------------------------------------------------------------
    void Play_SuggestPuzzle();
    engine::Routine Mec_AutoPlay(bool isSeparate = false);

    // ----- cascade playback and board effects --------------------------------------------
    engine::Routine Mec_Play();
    engine::Routine SwapBoardPuzzle();
    engine::Routine ChangePuzzlePieces(PuzzleType element, int number);
    /// The bolt's rotation about the view axis and its scale (1, length, 0).
    static std::pair<engine::Vec3, engine::Vec3> CalLightningOf2Obj(Point p1, Point p2);
    engine::Routine MEC_WaitAction(float delay, std::function<void()> action);
    engine::Routine ClearFX(std::vector<engine::ObjRef<engine::GameObject>>* lstFX, float time);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// One view slot per cell and per parking key, rebuilt from lstGo at every step.
    class ViewIndex {
    public:
        void rebuild(const std::vector<engine::ObjRef<Puzzle_Prefab>>& views);
        Puzzle_Prefab* at(Point key) const;
        const std::vector<Point>& keys() const { return keys_; }

    private:
        static int slot(Point key);
        std::array<engine::ObjRef<Puzzle_Prefab>, 84> views_{};
        std::vector<Point> keys_;  // in lstGo order
    };

    bool gatesOpen() const;
    bool selectedUiElement() const;
    void inputStep();
    void beginTouch(engine::Vec2 screen);
    void endTouch(engine::Vec2 screen);
    void startMove(Point target);
    void stopHint();
    bool inBattle() const;
    bool tutorialAtFirstStep() const;
    float sb() const { return Speed_Board > 0.0f ? Speed_Board : 1.0f; }
    /// The elements of the battle's hero groups with a fighter on the field, in the move
    /// choice's order; none without a battle.
    std::vector<PuzzleType> heroElements() const;

    // Cascade pieces (BoardCascade.cpp, BoardEffects.cpp).
    engine::GameObject* spawnEffect(const std::string& templatePath, Point cell);
    const std::string& explosionOf(PuzzleType element) const;
    const std::string& replaceOf(PuzzleType element) const;
    void actionSet(Point setPos, std::vector<Point>& Lsttarget, PuzzleType targetType);
    void sendOrb(PuzzleType element, Puzzle_Prefab& view, Point cell);
    /// A delayed effect of the current step; the step's clearing waits for it.
    void startDelayed(float delay, std::function<void()> action);
    void showCombo(bool& isFirstTime, bool& isCombo);
    void playMatchSound();

    static engine::Routine moveList(engine::ObjRef<BoardPuzzleController> self, Point from,
                                    Point to, bool requestAuto);
    static engine::Routine requestEat(engine::ObjRef<BoardPuzzleController> self, bool isPlay);
    static engine::Routine autoPlay(engine::ObjRef<BoardPuzzleController> self);
    static engine::Routine play(engine::ObjRef<BoardPuzzleController> self);
    /// Plays queueFollow[first, end) as one eat step (an entry and its chain).
    static engine::Routine eatStep(engine::ObjRef<BoardPuzzleController> self, std::size_t first,
                                   std::size_t end, bool* isFirstTime, bool* isCombo);
    /// Moves views to their new cells; gravity may be null (a refill step alone).
    static engine::Routine fallStep(engine::ObjRef<BoardPuzzleController> self, std::size_t gravity,
                                    std::size_t refill, bool withGravity);
    static engine::Routine swapBoard(engine::ObjRef<BoardPuzzleController> self);
    static engine::Routine changePieces(engine::ObjRef<BoardPuzzleController> self,
                                        PuzzleType element, int number);
    static engine::Routine explode(engine::ObjRef<BoardPuzzleController> self, PuzzleType type,
                                   Point point,
                                   std::vector<engine::ObjRef<engine::GameObject>>* lstFX,
                                   engine::Vec3 scaleVector);
    static engine::Routine bolt(engine::ObjRef<BoardPuzzleController> self,
                                engine::ObjRef<engine::GameObject> fx,
                                std::pair<engine::Vec3, engine::Vec3> diff, Point setItem,
                                Point targetP, engine::ObjRef<Puzzle_Prefab> target,
                                PuzzleType targetType);
    static engine::Routine waitAction(float delay, std::function<void()> action);
    // Start-up and show/hide.
    static engine::Routine handleBoard(engine::ObjRef<BoardPuzzleController> self,
                                       std::vector<std::int32_t> array,
                                       BoardPuzzle::ModePlay modePlay);
    static engine::Routine testStartUp(engine::ObjRef<BoardPuzzleController> self);
    static engine::Routine dropIn(engine::ObjRef<BoardPuzzleController> self, float gemDelay,
                                  bool fight);
    static engine::Routine showBoard(engine::ObjRef<BoardPuzzleController> self);
    static engine::Routine hideBoard(engine::ObjRef<BoardPuzzleController> self);
    void bindOrbPools(engine::Transform* parent);
    void clearOrbPools();
    void tutorialHighlight();
    // Orbs and mana.
    void useOwnEnergy();
    static engine::Routine orbToHero(engine::ObjRef<BoardPuzzleController> self, PuzzleType item,
                                     engine::Vec3 position);
    static engine::Routine orbToSage(engine::ObjRef<BoardPuzzleController> self, PuzzleType item,
                                     engine::Vec3 position);
    static engine::Routine orbToSkill(engine::ObjRef<BoardPuzzleController> self, PuzzleType item,
                                      engine::Vec3 position, int column);
    static engine::Routine missionOrb(engine::ObjRef<BoardPuzzleController> self, PuzzleType item,
                                      engine::Vec3 position);
    static engine::Routine manaToHero(engine::ObjRef<BoardPuzzleController> self, PuzzleType item,
                                      int count, float timeDelay, int column);
    static engine::Routine manaToSage(engine::ObjRef<BoardPuzzleController> self, int count,
                                      float timeDelay, bool isAdvanced);
    static engine::Routine manaToSkills(engine::ObjRef<BoardPuzzleController> self, int count,
                                        float timeDelay);
    float orbDelay();
    // Replay.
    static engine::Routine replayMove(engine::ObjRef<BoardPuzzleController> self,
                                      ReplayQueue* queue);
    static engine::Routine clearFx(engine::ObjRef<BoardPuzzleController> self,
                                   std::vector<engine::ObjRef<engine::GameObject>>* lstFX,
                                   float time);

    BoardPuzzle* rules_ = nullptr;
    bool ISPUZZLEPLAYING = false;
    engine::Random fxRandom_;  // cosmetic draws only; the rules keep their own generator
    ViewIndex dicGO_;
    std::size_t comboQueueRead_ = 0;
    int pendingDelayed_ = 0;  // delayed bomb effects of the current step not yet run
    std::vector<engine::ObjRef<engine::GameObject>> lstFx_;
    std::vector<engine::ObjRef<engine::GameObject>> lstReplaceFx_;
    std::size_t followRead_ = 0;  // queueFollow entries already played
};

}  // namespace PuzzleGamePlay
