#pragma once
// The request builder of the server extension "fighting": one static operation per command,
// each building a parameter object that starts with "cmdid", addressed to the battle room and
// sent through the connection (which sends only while connected and logged in). While a
// stored fight is replayed (the battle screen's isReq false) the move and skill requests send
// nothing: each plays the next recorded server answer through the turn-packet reader, so a
// replay shows exactly what the server once answered. Main thread only.
//
// Board array: 42 ints, x from 6 down to 0 and, for each x, y from 0 to 5; element
// (6 - x) * 6 + y holds the PuzzleType of cell (x, y).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "board/BoardMap.h"
#include "board/EAT.h"
#include "platform/net/ParamObject.h"

namespace engine {
class GameClient;
}

class FightingSendUtil {
public:
    static constexpr const char* kExtension = "fighting";

    /// The game-server client of the active zone, refreshed by every builder; weak, so the
    /// connection's registry alone decides how long a client lives.
    static std::weak_ptr<engine::GameClient> gameConn;

    /// The 23001 request of a resolved move: "combos" (one {"diamond", "count"} per record of a
    /// gem element, specials without one left out), "ccount", "puzzle" and, only on a MISSION
    /// board, "isEnd". Nothing (logged) when the board lacks a cell.
    static std::optional<engine::ParamObject> buildEatPuzzle(
        std::span<const PuzzleGamePlay::EAT> listEat, const PuzzleGamePlay::BoardMap& dicBoard,
        std::int32_t comboBonus);
    /// Sends a move's result (23001). In a replay it plays the next recorded answer instead.
    /// False when nothing was sent or played: the request could not be built (the reason is
    /// logged), so the move flow can give the turn back.
    static bool RequestEatPuzzle(std::span<const PuzzleGamePlay::EAT> listEat,
                                 const PuzzleGamePlay::BoardMap& dicBoard, std::int32_t comboBonus);
    /// The form without a move: plays the next recorded answer in a replay; in a live fight
    /// there is nothing to build and nothing is sent (false).
    static bool RequestEatPuzzle();
    /// The older board's swap and special tap (23001 with "from" and "to", or "from" alone).
    static void RequestMoveDotInFighting(const engine::ParamObject& from,
                                         const engine::ParamObject& to);
    static void RequestTouchDotSpecialInFighting(const engine::ParamObject& from);
    static void RequestFleeFighting();                                         // 23002
    static void RequestSageSkillFighting(const std::string& skill_id);         // 23003
    static void RequestHeroSkillFighting(const std::string& actor_id);         // 23004
    static void RequestCelSkillFighting();                                     // 23005
    static void RequestUpdateBoard(const PuzzleGamePlay::BoardMap& dicBoard);  // 23006
    static void RequestTargetFighting(const std::string& actor_id);            // 23007
    static void RequestStartMissionPuzzle();                                   // 23008
    /// In a replay: plays the next recorded skill answer and returns true. In a live fight (or
    /// without a battle screen): false, and the skill request goes out.
    static bool NoReqSkill();
    /// Sends to the battle room as it stands, outside the answer watch (a request the watch
    /// sends again after a re-login).
    static void sendToBattleRoom(const engine::ParamObject& params);

private:
    /// A move result or a skill of a battle board: the server answers it.
    static bool awaitsAnswer(const engine::ParamObject& params);
    static engine::ParamObject command(std::int32_t cmdid);
    static void send(const engine::ParamObject& params);
    static bool replaying();
};
