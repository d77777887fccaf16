// The road of one move: the swap slide and its refusals, the resolution on the rules, the
// report (before the animation in a battle, after it in the mission puzzle), the cascade and
// the hand-over to the battle.
#include <algorithm>
#include <string>

#include "battle/FightingSendUtil.h"
#include "battle/FightingUI.h"
#include "battle/ReplayFighting.h"
#include "board/BoardPuzzleController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Text.h"
#include "shell/TutorialManage.h"

namespace PuzzleGamePlay {
namespace {

const Point kTutorialFrom(2, 3);
const Point kTutorialTo(3, 3);

bool isTutorialPair(Point a, Point b) {
    return (a == kTutorialFrom && b == kTutorialTo) || (a == kTutorialTo && b == kTutorialFrom);
}

}  // namespace

engine::Routine BoardPuzzleController::Mec_MoveListPuzzle(Point SelectPoint, Point TargetPoint,
                                                          bool requestAuto) {
    return moveList(this, SelectPoint, TargetPoint, requestAuto);
}

engine::Routine BoardPuzzleController::moveList(engine::ObjRef<BoardPuzzleController> self,
                                                Point from, Point to, bool requestAuto) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    BoardPuzzle& rules = me->board();
    // A refusal reopens input, unless auto-play made the move.
    auto refuse = [&] {
        if (!requestAuto) me->isCanSwipe = true;
    };
    if (me->isTutorial) {
        if (!isTutorialPair(from, to)) {
            me->isCanSwipe = true;
            co_return;
        }
        if (TutorialManage* tutorial = TutorialManage::instance) tutorial->Hand_Hide();
        me->isTutorial = false;
    }
    rules.PrintBoard("Move List");
    rules.comboBonus = 0;
    rules.queueComboBonus.clear();
    if (!rules.getDicBoard().contains(to) || !to.onBoard()) {
        refuse();
        co_return;
    }
    const bool missionEnded = rules.modePlay == BoardPuzzle::ModePlay::MISSION &&
                              me->hooks.missionEnded && me->hooks.missionEnded();
    if (missionEnded || me->isRequestEatPuzzle) co_return;
    rules.TargetPoint = to;
    if (from == NoCell) {
        engine::log::error("Select Puzzle Error");
        me->isPuzzlePlaying(false);
        refuse();
        co_return;
    }
    if (rules.isUnlimitedMove && rules.numberMove >= 2) {
        engine::log::warn("Number move Greater than 3!");
        me->isPuzzlePlaying(false);
        refuse();
        co_return;
    }
    Puzzle* selected = rules.getDicBoard().find(from);
    Puzzle* target = rules.getDicBoard().find(to);
    if (!selected || checkPuzzleLock(selected->type) || checkPuzzleLock(target->type)) {
        refuse();
        co_return;
    }

    me->isMoveListPuzzle = false;
    ++rules.numberMove;
    if (rules.isUnlimitedMove) {
        const int left = std::max(BoardPuzzle::NUMBERMOVE_DEFAUFT - rules.numberMove, 0);
        if (engine::Text* text = me->txtCount.get()) text->setText(std::to_string(left));
    }
    rules.listMovePoint.push_back({from, to});

    SwapType(*selected, *target);
    engine::ObjRef<Puzzle_Prefab> fromView = me->viewAt(from);
    engine::ObjRef<Puzzle_Prefab> toView = me->viewAt(to);
    const float speed = me->sb();
    auto slide = [&](Point fromCell, Point toCell) {
        if (Puzzle_Prefab* view = fromView.get())
            engine::scheduler().start(view->Mec_changeGrid(toCell, true, 0.0f, speed));
        if (Puzzle_Prefab* view = toView.get())
            engine::scheduler().start(view->Mec_changeGrid(fromCell, true, 0.0f, speed));
    };
    slide(from, to);
    co_await engine::WaitForSeconds(kSlideWait / speed);

    me = self.get();
    if (!me) co_return;
    BoardPuzzle& after = me->board();
    if (after.isCheckMove && !BoardPuzzle::checkCanEatInDic(after.getDicBoard())) {
        Puzzle* a = after.getDicBoard().find(from);
        Puzzle* b = after.getDicBoard().find(to);
        if (a && b) SwapType(*a, *b);
        // Each view slides back to where it came from.
        if (Puzzle_Prefab* view = fromView.get())
            engine::scheduler().start(view->Mec_changeGrid(from, true, 0.0f, speed));
        if (Puzzle_Prefab* view = toView.get())
            engine::scheduler().start(view->Mec_changeGrid(to, true, 0.0f, speed));
        co_await engine::WaitForSeconds(kSlideWait / speed);
        me = self.get();
        if (!me) co_return;
        me->isPuzzlePlaying(false);
        me->isRequestEatPuzzle = false;
        if (!requestAuto) me->isCanSwipe = true;
        co_return;
    }
    me->StartCoroutine(me->RequestEatPuzzle(true));
}

engine::Routine BoardPuzzleController::RequestEatPuzzle(bool isPlay) {
    return requestEat(this, isPlay);
}

engine::Routine BoardPuzzleController::requestEat(engine::ObjRef<BoardPuzzleController> self,
                                                  bool isPlay) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    if (FightingUI* screen = FightingUI::instance) screen->TurnPlayPuzzle = false;
    me->isRequestEatPuzzle = true;
    me->isCanSwipe = false;
    me->isPuzzlePlaying(true);
    BoardPuzzle& rules = me->board();
    if (isPlay) rules.EatPuzzle(false);

    const bool battle = me->inBattle();
    bool sendFailed = false;
    if (battle) {
        const bool sent = FightingSendUtil::RequestEatPuzzle(rules.listEatPuzzle,
                                                             rules.getDicBoard(), rules.comboBonus);
        if (!sent) {
            // Nothing went out, so no answer will come: the puzzle turn comes back instead.
            engine::log::error("move result was not sent; the puzzle turn is given back");
            sendFailed = true;
        }
        if (FightingUI* screen = FightingUI::instance) {
            screen->isRunActions = false;
            screen->replayFighting.queueTT.push_back(ReplayFighting::TT::MovePuzzle);
        }
        me->ReportCombo();
    }
    for (const engine::ObjRef<Puzzle_Prefab>& ref : me->lstGo) {
        if (Puzzle_Prefab* view = ref.get()) view->TriggerOuter(false);
    }

    if (isPlay) {
        // The cascade is tied to the board's root: destroying it stops the playback.
        engine::ObjRef<engine::GameObject> root =
            me->MainBoard.get() ? me->MainBoard
                                : engine::ObjRef<engine::GameObject>(me->gameObject());
        const auto rootAlive = [root] { return static_cast<bool>(root.get()); };
        engine::RoutineHandle playback =
            engine::scheduler().start(me->Mec_Play(), engine::Segment::Update, rootAlive);
        co_await playback;
        me = self.get();
        if (!me) co_return;
        me->ReloadTable();
        if (me->board().modePlay == BoardPuzzle::ModePlay::MISSION) {
            BoardPuzzle& now = me->board();
            FightingSendUtil::RequestEatPuzzle(now.listEatPuzzle, now.getDicBoard(),
                                               now.comboBonus);
        }
    }
    me->isPuzzlePlaying(false);

    if (battle && !sendFailed) {
        co_await engine::WaitForSeconds(kHandOverSeconds);
        me = self.get();
        if (!me) co_return;
        if (FightingUI* screen = FightingUI::instance) screen->ChangePlayRPG();
    }
    if (me->tutorialAtFirstStep())
        me->isCanSwipe = false;
    else if (me->board().modePlay == BoardPuzzle::ModePlay::MISSION || me->isTest || sendFailed)
        me->isCanSwipe = true;
    me->ResetNewTurn();
    me->board().listEatPuzzle.clear();
    me->isRequestEatPuzzle = false;
}

}  // namespace PuzzleGamePlay
