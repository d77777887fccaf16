// Board start-up and its turn rhythm: laying a server board out with the column drop-in (or
// the fixed test and tutorial boards), the tutorial highlight, and the show and hide of the
// board around the player's puzzle phase. Column staggers and the final settle are plain
// seconds; the gem delays and the scale of show and hide are divided by Speed_Board.

#include <algorithm>
#include <array>

#include "battle/FightingUI.h"
#include "board/BoardPuzzleController.h"
#include "board/FixedBoards.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "shell/GUIAnim_Event.h"
#include "shell/TutorialManage.h"
#include "shell/UiManager.h"

namespace PuzzleGamePlay {

namespace {

// tutorialFight returns these to say which fixed board applies. They must differ from each other
// and from 0, which stands for no tutorial board.
constexpr int kTutorialFightA = 3;
constexpr int kTutorialFightB = 9;

/// The tutorial steps of the show in which the player must not swipe.
bool tutorialForbidsSwipe() {
    const FightingUI* screen = FightingUI::instance;
    const TutorialManage* tutorial = TutorialManage::instance;
    if (!screen || !tutorial) return false;
    const int step = tutorial->currentIndex;
    return (screen->isTut6 && (step == 4 || step == 7)) || (screen->isTut9 && step == 5);
}

// If both flags are set, isTut3 wins. Without a TutorialManage the result is 0, so the server's
// board is kept even when a flag is set.
int tutorialFight() {
    const FightingUI* screen = FightingUI::instance;
    if (!screen || !TutorialManage::instance) return 0;
    if (screen->isTut3) return kTutorialFightA;
    if (screen->isTut9) return kTutorialFightB;
    return 0;
}

}  // namespace

bool BoardPuzzleController::tutorialBoardFight() const {
    return tutorialFight() != 0;
}

// Points each orb pool at its template and the parent its orbs will live under. handleBoard calls
// this for every new board because the parent depends on whether it is a mission; the parent may
// be null.
void BoardPuzzleController::bindOrbPools(engine::Transform* parent) {
    const std::array<std::pair<Pooling<C_EFE>*, const std::string*>, 5> pools{{
        {&POFires, &FX_Bui_FIRE},
        {&POForest, &FX_Bui_FOREST},
        {&POIce, &FX_Bui_ICE},
        {&POLight, &FX_Bui_LIGHTNING},
        {&POGround, &FX_Bui_GROUND},
    }};
    for (const auto& [pool, templatePath] : pools) pool->Set(*templatePath, parent);
}

// ----- laying a board out --------------------------------------------------------------

engine::Routine BoardPuzzleController::Mec_HandleBoardPuzzle(std::vector<std::int32_t> array,
                                                             BoardPuzzle::ModePlay modePlay) {
    return handleBoard(this, std::move(array), modePlay);
}

// Clears the old board, loads the new one, builds its views and then drops them in. The order
// matters: dropIn moves the views listed in lstGo and reads modePlay from the rules, so both must
// be set before it runs.
engine::Routine BoardPuzzleController::handleBoard(engine::ObjRef<BoardPuzzleController> self,
                                                   std::vector<std::int32_t> array,
                                                   BoardPuzzle::ModePlay modePlay) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    const bool mission = modePlay == BoardPuzzle::ModePlay::MISSION;
    engine::Transform* poolParent = nullptr;
    if (UiManager* screens = UiManager::instance) {
        engine::GameObject* layer = mission ? screens->gameObject() : screens->FightingP2.get();
        poolParent = layer ? layer->transform() : nullptr;
    }
    me->bindOrbPools(poolParent);

    BoardPuzzle& rules = me->board();
    rules.modePlay = modePlay;
    if (engine::GameObject* main = me->MainBoard.get()) main->setActive(true);
    me->ResetNewTurn();
    me->isMECPlay = false;
    me->isCanSwipe = false;
    const int tutorial = tutorialFight();
    me->isTutorial = tutorial != 0;

    // The cell data, the gem objects, the view list and the two chosen points go together. A point
    // left over from the old board would name a cell whose gem no longer exists.
    if (!rules.getDicBoard().empty()) {
        rules.getDicBoard().clear();
        if (engine::GameObject* container = me->ContainerPuzzle.get()) {
            for (engine::Transform* child : container->transform()->children())
                engine::Destroy(child->gameObject());
        }
        me->lstGo.clear();
        rules.SelectPoint = NoCell;
        rules.TargetPoint = NoCell;
    }
    rules.queueFollow.clear();
    me->followRead_ = 0;
    if (me->hooks.startGame) me->hooks.startGame();

    // The array was taken by value, so replacing it with a tutorial board changes nothing for the
    // caller. The server's entries are dropped in that case.
    if (tutorial == kTutorialFightA) array.assign(kTutorialBoard3.begin(), kTutorialBoard3.end());
    if (tutorial == kTutorialFightB) array.assign(kTutorialBoard9.begin(), kTutorialBoard9.end());
    // On refusal the old board is already cleared and isCanSwipe stays false, so the player is
    // left with an active but empty board that takes no input.
    if (!rules.loadBoardArray(array)) {
        engine::log::error("board: the server board of ", array.size(),
                           " entries cannot be laid out");
        co_return;
    }
    me->layOutViews();
    co_await dropIn(self, kFightGemDelay, true);

    me = self.get();
    if (!me) co_return;
    ENGINE_LOG_DEV(me->board().PrintBoard("Handle Board Puzzle"));
    if (tutorial == kTutorialFightA) me->showTuTStage1_1();
    if (tutorial == kTutorialFightB) me->showTuTStage1_2();
    // A mission board does not get its swipe enabled here, even after the gems have settled.
    if (!mission) me->isCanSwipe = true;
}

engine::Routine BoardPuzzleController::Init() {
    return testStartUp(this);
}

// Lays out a fixed board without a server array. It binds no orb pools and does not clear an
// earlier board. Speed_Board is set before dropIn, which hands the speed on to each gem.
engine::Routine BoardPuzzleController::testStartUp(engine::ObjRef<BoardPuzzleController> self) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    BoardPuzzle& rules = me->board();
    if (engine::GameObject* main = me->MainBoard.get()) main->setActive(true);
    rules.loadBoardArray(kTestBoard);
    if (Puzzle* set = rules.getDicBoard().find(kTestBoardSetCell))
        set->TargetTypePuzzle = kTestBoardSetElement;
    me->Speed_Board = kSpeedBattle;
    me->layOutViews();
    co_await dropIn(self, kTestGemDelay, false);
    me = self.get();
    if (me) me->isCanSwipe = true;
}

// Shared by the fight and the test board. With fight set it also holds the swipe off and starts
// the mission clock; without it the caller alone manages isCanSwipe.
engine::Routine BoardPuzzleController::dropIn(engine::ObjRef<BoardPuzzleController> self,
                                              float gemDelay, bool fight) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    // Views start above their column and fall in.
    for (const engine::ObjRef<Puzzle_Prefab>& ref : me->lstGo) {
        if (Puzzle_Prefab* view = ref.get()) {
            const engine::Vec3 cell = dicsTransformPosition(view->getLocation());
            view->transform()->setLocalPosition({cell.x, kDropHeight, 0.0f});
        }
    }
    me->isPuzzlePlaying(true);

    std::array<std::vector<Point>, BoardPuzzle::MaxColumn> columns;
    me->board().getDicBoard().forEach([&](Point cell, const Puzzle&) {
        // Here y is the column and x the place within it. Cells outside the column range are left
        // out, since they would index past the array.
        if (cell.y >= 0 && cell.y < BoardPuzzle::MaxColumn)
            columns[static_cast<std::size_t>(cell.y)].push_back(cell);
    });
    // Column j starts 0.035 x j after column j - 1. The waits are kept on one timetable from
    // the start, so frame rounding does not add up over the columns.
    const double start = engine::Time::time();
    // Waits for what is left of the offset, not for a fixed step. For an offset of 0.105 with 0.04
    // seconds gone it waits 0.065; with 0.12 gone it waits 0, so a late frame is caught up.
    const auto waitUntil = [start](double offset) {
        return engine::WaitForSeconds(
            static_cast<float>(std::max(0.0, offset - (engine::Time::time() - start))));
    };
    std::size_t tallest = 0;
    double columnAt = 0.0;
    for (std::size_t j = 0; j < columns.size(); ++j) {
        std::vector<Point>& column = columns[j];
        std::sort(column.begin(), column.end(), [](Point a, Point b) { return a.x < b.x; });
        tallest = std::max(tallest, column.size());
        // Repeated for every column because other routines run during the waits, and showBoard can
        // switch the swipe on in the meantime.
        if (fight) me->isCanSwipe = false;
        // The step grows with j, so the starts add up to 0, 0.035, 0.105 and 0.21 for the first
        // four columns.
        columnAt += kColumnStagger * static_cast<double>(j);
        if (j > 0) co_await waitUntil(columnAt);
        me = self.get();
        if (!me) co_return;
        // The delay counts the gems present, not their rows: cells with x of 0, 2 and 3 get delays
        // of 0, 1 and 2 times gemDelay. The gem with the lowest x moves first.
        for (std::size_t i = 0; i < column.size(); ++i) {
            Puzzle_Prefab* view = me->viewAt(column[i]);
            if (!view) {
                ENGINE_LOG_DEV("board: no gem view for ", column[i].ToString());
                continue;
            }
            engine::scheduler().start(
                view->Mec_changeGrid(column[i], false, gemDelay * static_cast<float>(i), me->sb()));
        }
    }
    // Reached when the last column has been started, not when it has landed, so the mission clock
    // already runs during the final settle.
    if (fight && me->board().modePlay == BoardPuzzle::ModePlay::MISSION) {
        me->isAuto = false;
        if (me->hooks.startMissionClock) me->hooks.startMissionClock();
    }
    // columnAt now holds the start of the last column. The tallest column sets the extra time, as
    // its last gem has the longest delay.
    co_await waitUntil(columnAt + static_cast<double>(tallest) * kSettlePerGem + kSettleExtra);
    me = self.get();
    if (me) me->isPuzzlePlaying(false);
}

// ----- tutorial highlight --------------------------------------------------------------

void BoardPuzzleController::showTuTStage1_1() {
    tutorialHighlight();
}

void BoardPuzzleController::showTuTStage1_2() {
    tutorialHighlight();
}

// Locks every gem and then unlocks the two of the tutorial move. The two are in lstGo as well, so
// unlocking has to come second. The hand animation needs both views and is left out if either is
// missing.
void BoardPuzzleController::tutorialHighlight() {
    for (const engine::ObjRef<Puzzle_Prefab>& ref : lstGo) {
        if (Puzzle_Prefab* view = ref.get()) view->DeActiveBoxColider(true);
    }
    Puzzle_Prefab* from = viewAt(kTutorialMove.Item1);
    Puzzle_Prefab* to = viewAt(kTutorialMove.Item2);
    if (from) from->DeActiveBoxColider(false);
    if (to) to->DeActiveBoxColider(false);
    TutorialManage* tutorial = TutorialManage::instance;
    if (tutorial && from && to)
        StartCoroutine(tutorial->Hand_MoveLoop(from->gameObject(), to->gameObject(), true));
}

// ----- show and hide -------------------------------------------------------------------

engine::Routine BoardPuzzleController::Mec_ShowBoard() {
    return showBoard(this);
}

engine::Routine BoardPuzzleController::showBoard(engine::ObjRef<BoardPuzzleController> self) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    ENGINE_LOG_DEV("Show Board");
    // Cleared before any wait, so that a hideBoard still shrinking the board sees it on waking and
    // does not switch the board off.
    me->isHideBoard = false;
    engine::ObjRef<engine::GameObject> main = me->MainBoard;
    if (engine::GameObject* object = main.get()) {
        object->setActive(true);
        engine::scheduler().start(
            GUIAnim_Event::Mec_FadeToShorttVer(main, 1.0f, kShowSeconds, 0.0f, true, true));
        co_await GUIAnim_Event::Mec_ScaleTo(main, {1.0f, 1.0f, 0.0f}, kShowSeconds / me->sb());
    }
    me = self.get();
    if (!me) co_return;
    // The swipe is decided after the scaling, using the tutorial step reached by then. If
    // MainBoard is gone, this still runs, without an animation.
    me->isCanSwipe = !tutorialForbidsSwipe();
}

engine::Routine BoardPuzzleController::Mec_HideBoard() {
    return hideBoard(this);
}

engine::Routine BoardPuzzleController::hideBoard(engine::ObjRef<BoardPuzzleController> self) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    if (me->isShouldBreak) {
        ENGINE_LOG_DEV("Puzzle Disable Hide Board");
        co_return;
    }
    ENGINE_LOG_DEV("Hide Board");
    me->isCanSwipe = false;
    // Set before the check below, so the request to hide is on record and the swipe is off even
    // when a board in play ends this call early.
    me->isHideBoard = true;
    if (me->ISPUZZLEPLAYING) co_return;
    me->isPuzzlePlaying(true);
    engine::ObjRef<engine::GameObject> main = me->MainBoard;
    const float seconds = kShowSeconds / me->sb();
    if (main.get()) {
        engine::scheduler().start(
            GUIAnim_Event::Mec_FadeToShorttVer(main, kHiddenOpacity, seconds, 0.0f, true, true));
        co_await GUIAnim_Event::Mec_ScaleTo(main, {kHiddenScale, kHiddenScale, 0.0f}, seconds);
    }
    me = self.get();
    if (!me) co_return;
    engine::GameObject* object = main.get();
    // showBoard may have run during the animation and cleared isHideBoard; the board then stays
    // active.
    if (object && me->isHideBoard) object->setActive(false);
    me->isPuzzlePlaying(false);
    // Opacity and scale are put back whether or not the board was switched off. Without this, a
    // board activated without showBoard, as handleBoard does, would appear small and faded.
    if (object) {
        GUIAnim_Event::Fade_To(object, 1.0f);
        object->transform()->setLocalScale({1.0f, 1.0f, 0.0f});
    }
}

}  // namespace PuzzleGamePlay
