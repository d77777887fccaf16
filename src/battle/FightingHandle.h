#pragma once
// The response handler of the extension "fighting": turns the join push (23000) into the
// fight's starting state (teams, sages, celestials, board, who moves first) and the answers to
// moves (23001) and skills (23003 to 23005) into queued action lists for the playback engine,
// recording every answer for replays.
//
// Error rule of this extension: a non-zero "ec" is only written to the developer log (with
// its text from the error table when it holds the code); the answer is otherwise ignored and
// nothing of it is applied or recorded. A malformed answer is logged and ignored the same way.
// Routines run on the main scheduler; their waits are plain seconds. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardPuzzle.h"
#include "platform/core/Routine.h"
#include "platform/net/ParamObject.h"

class FightingHandle {
public:
    /// The stored battle a live fight's recording is kept under.
    static constexpr const char* kLiveBattle = "Puzzle_Test";

    static std::int32_t your_id;             // the player's index in the join's "player"
    static bool isTeam;                      // the current turn is the player's
    static std::vector<std::int32_t> arrPz;  // the join board
    static bool initPz;                      // the join board has been laid out
    static bool isEndGame;                   // a turn packet of the fight carried "end_game"

    /// Registered for the extension; switches on "cmdid".
    static void onMessage(const engine::ParamObject& packet);

    /// Applies a join packet; in a replay it reads the stored battle idBattle instead.
    static engine::Routine _joinGame(engine::ParamObject packet, std::string idBattle);
    /// The join of the timed mission puzzle.
    static void joinGame_Mission(const engine::ParamObject& packet);
    /// A 23001 answer.
    static engine::Routine _handleMoveDot(engine::ParamObject packet);
    /// A 23003 to 23005 answer.
    static void handleReqSkill(const engine::ParamObject& packet);

    /// Reads one turn packet and queues it for playback (also recorded answers in replays).
    static void GetAction(const engine::ParamObject& packet, bool isCheckEmpty);
    /// GetAction for each packet of an answer's "move_list", in order. An answer without one
    /// leaves nothing to play: the fight cannot go on (false).
    static bool playMoveList(const engine::ParamObject& answer);
    /// Ends a fight that cannot go on (logged with `why`): no answer is waited for any more,
    /// the player is told and goes home.
    static void cannotGoOn(std::string_view why);
    /// Lays the join board out (then the battle screen's first turn starts); sets initPz.
    static void InitPz();

    /// The rule book the join board is laid into while no board controller takes it.
    static PuzzleGamePlay::BoardPuzzle& rules();

private:
    /// False (logged) for a non-zero "ec".
    static bool passesErrorRule(const engine::ParamObject& packet, std::int32_t cmdid);
};
