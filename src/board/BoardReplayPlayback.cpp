// Playing a recorded move back: the swaps are shown on the views, the board is rebuilt from
// the record (never resolved again) and the move's animation runs, then the move is handed
// over to the battle as after a played move. A record is outside input: one that does not fit
// the board or its views is refused with a logged error and the move goes over empty, so the
// replay goes on.

#include <algorithm>
#include <string>

#include "battle/FightingSendUtil.h"
#include "battle/FightingUI.h"
#include "board/BoardPuzzleController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"

namespace PuzzleGamePlay {

engine::Routine BoardPuzzleController::Mec_EatPuzzle_Replay(ReplayQueue* queue) {
    return replayMove(this, queue);
}

namespace {

/// Every swapped cell of the record has a gem view.
bool viewsFit(const BoardPuzzleController& board, const ReplayPuzzle_State& record) {
    for (const MovePair& move : record.movePoint) {
        if (move.Item2 == NoCell) continue;
        DATA_FAIL_IF(!board.viewAt(move.Item1) || !board.viewAt(move.Item2), false, "replay swaps ",
                     move.Item1.ToString(), " and ", move.Item2.ToString(),
                     " without their gem views");
    }
    return true;
}

/// An online fight's moves are not handed to the move request.
bool onlineFight() {
    const GameManager* manager = GameManager::instance;
    return manager && manager->typeBattle == static_cast<int>(C_Enum::ETeamType::PVP_ONLINE);
}

}  // namespace

engine::Routine BoardPuzzleController::replayMove(engine::ObjRef<BoardPuzzleController> self,
                                                  ReplayQueue* queue) {
    BoardPuzzleController* me = self.get();
    if (!me) co_return;
    ReplayQueue& records = queue ? *queue : me->board().QueueReplay;
    if (records.empty()) {
        ENGINE_LOG_DEV("replay: no recorded board move left");
        co_return;
    }
    me->isPuzzlePlaying(true);
    BoardPuzzle& rules = me->board();
    ++rules.numberMove;
    if (rules.numberMove <= 1) {
        const ReplayPuzzle_State record = *records.takeFront();
        if (rules.isUnlimitedMove) {
            if (engine::Text* text = me->txtCount.get())
                text->setText(std::to_string(std::max(1 - rules.numberMove, 0)));
        }
        // A record without a move has nothing to apply: the call only ends the board phase.
        const bool hasMove = !record.movePoint.empty();
        const bool applied = hasMove && viewsFit(*me, record) && rules.applyReplayMove(record);
        if (hasMove && !applied)
            engine::log::error("replay: recorded board move refused, handed over empty");
        if (!applied) rules.listEatPuzzle.clear();
        const std::size_t moves = applied ? record.movePoint.size() : 0;
        for (std::size_t i = 0; i < moves; ++i) {
            const MovePair move = record.movePoint[i];
            me = self.get();
            if (!me) co_return;
            me->board().SelectPoint = move.Item1;
            me->board().TargetPoint = move.Item2;
            const bool last = i + 1 == moves;
            if (move.Item2 != NoCell) {
                engine::ObjRef<Puzzle_Prefab> fromView = me->viewAt(move.Item1);
                engine::ObjRef<Puzzle_Prefab> toView = me->viewAt(move.Item2);
                const float speed = me->sb();
                // Pairs before the last are tries the player saw swapped back.
                const int legs = last ? 1 : 2;
                for (int leg = 0; leg < legs; ++leg) {
                    const Point fromTarget = leg == 0 ? move.Item2 : move.Item1;
                    const Point toTarget = leg == 0 ? move.Item1 : move.Item2;
                    engine::RoutineHandle slideA, slideB;
                    if (Puzzle_Prefab* view = fromView.get())
                        slideA = engine::scheduler().start(
                            view->Mec_changeGrid(fromTarget, true, 0.0f, speed));
                    if (Puzzle_Prefab* view = toView.get())
                        slideB = engine::scheduler().start(
                            view->Mec_changeGrid(toTarget, true, 0.0f, speed));
                    if (slideA.isRunning()) co_await slideA;
                    if (slideB.isRunning()) co_await slideB;
                }
                co_await engine::WaitForSeconds(kReplaySwapWait);
                me = self.get();
                if (!me) co_return;
            }
            if (!last) continue;
            // The animation is tied to the board's root, as a played move's is.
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
        }
    }

    me = self.get();
    if (!me) co_return;
    BoardPuzzle& now = me->board();
    now.numberMove = 0;
    if (FightingUI* screen = FightingUI::instance) screen->isRunActions = false;
    me->ReportCombo();
    if (!onlineFight())
        FightingSendUtil::RequestEatPuzzle(now.listEatPuzzle, now.getDicBoard(), now.comboBonus);
    me->isPuzzlePlaying(false);
    if (FightingUI* screen = FightingUI::instance) screen->ChangePlayRPG();
    now.listEatPuzzle.clear();
}

}  // namespace PuzzleGamePlay
