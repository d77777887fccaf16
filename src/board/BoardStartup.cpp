#include "board/BoardStartup.h"

#include <vector>

#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "board/BoardPuzzleController.h"
#include "board/BoardTemplates.h"
#include "board/legacy/LegacyBoardTemplates.h"
#include "board/mission/MissionStartup.h"
#include "platform/core/GameObject.h"

using PuzzleGamePlay::BoardPuzzle;
using PuzzleGamePlay::BoardPuzzleController;

void registerBoardFeatures() {
    PuzzleGamePlay::BoardTemplates::registerAll();
    PuzzleGamePlay::LegacyBoardTemplates::registerAll();
    registerMissionPuzzleFeatures();
    // boardExists stays with the battle screen: move answers wait on it.
    FightingHooks::boardPlaying = [] {
        const BoardPuzzleController* board = BoardPuzzleController::Instance;
        return board && board->isPuzzlePlaying();
    };
    FightingHooks::boardShown = [] {
        const BoardPuzzleController* board = BoardPuzzleController::Instance;
        const engine::GameObject* main = board ? board->MainBoard.get() : nullptr;
        return main && main->activeSelf() && !board->isHideBoard;
    };
    FightingHooks::boardMode = [] {
        const BoardPuzzleController* board = BoardPuzzleController::Instance;
        return board ? board->board().modePlay : FightingHandle::rules().modePlay;
    };
    FightingHooks::resetNewTurn = [] {
        if (BoardPuzzleController* board = BoardPuzzleController::Instance) board->ResetNewTurn();
    };
    FightingHooks::showBoard = [](bool show) {
        BoardPuzzleController* board = BoardPuzzleController::Instance;
        if (!board) return;
        board->StartCoroutine(show ? board->Mec_ShowBoard() : board->Mec_HideBoard());
    };
    FightingHooks::layOutBoard = [](std::span<const std::int32_t> array,
                                    BoardPuzzle::ModePlay mode) {
        BoardPuzzleController* board = BoardPuzzleController::Instance;
        if (!board) {
            // No board on screen: the rules still take the board, for the move answers.
            FightingHandle::rules().modePlay = mode;
            FightingHandle::rules().loadBoardArray(array);
            return;
        }
        board->StartCoroutine(board->Mec_HandleBoardPuzzle(
            std::vector<std::int32_t>(array.begin(), array.end()), mode));
    };
}
