/*
 * Builds the requests a fight makes of the server and, while a stored fight is replayed, feeds
 * recorded answers to the turn reader instead. A live move goes from buildEatPuzzle to send(),
 * which registers it with FightAnswerWatch, and on through sendToBattleRoom to the connection. In
 * a replay RequestEatPuzzle and the skill requests take the front entry of MovePuzzle_Fighting or
 * ReqSkill, parse it and pass it to FightingHandle. replaying() makes that choice from the
 * screen's hooks at the moment of each request.
 */
#include "battle/FightingSendUtil.h"

#include "battle/FightAnswerWatch.h"
#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "battle/ReplayFighting.h"
#include "board/BoardPuzzle.h"
#include "connection/CmdDefine.h"
#include "connection/ServersManager.h"
#include "connection/SmartFoxConnection.h"
#include "platform/core/Log.h"
#include "platform/net/GameClient.h"
#include "shell/GameManager.h"

using PuzzleGamePlay::BoardPuzzle;

std::weak_ptr<engine::GameClient> FightingSendUtil::gameConn;

namespace {

// Keeps one entry per record in the order given and merges nothing: two records of the same gem
// with 3 and 4 dots stay two entries with counts 3 and 4. An empty list, as sent when the turn
// time runs out, gives an empty array.
engine::ParamArray combosOf(std::span<const PuzzleGamePlay::EAT> listEat) {
    engine::ParamArray combos;
    for (const PuzzleGamePlay::EAT& eaten : listEat) {
        if (!PuzzleGamePlay::checkNormalPuzzle(eaten.type)) continue;
        engine::ParamObject combo;
        combo.putInt("diamond", static_cast<std::int32_t>(eaten.type));
        combo.putInt("count", eaten.numberDot);
        combos.addObject(std::move(combo));
    }
    return combos;
}

/// The battle room the requests are addressed to, when the player is in one.
const engine::GameRoom* battleRoom() {
    // The pointer aims into RoomVO, so it is good only until the room there changes; callers fetch
    // it for a single send and do not keep it. Null goes on to the send as it is.
    if (!GameManager::instance || !GameManager::instance->RoomVO.m_sfsRoom) return nullptr;
    return &*GameManager::instance->RoomVO.m_sfsRoom;
}

std::optional<engine::ParamObject> parseAnswer(const std::string& text) {
    std::string error;
    auto answer = engine::ParamObject::fromJson(text, &error);
    DATA_FAIL_IF(!answer, std::nullopt, "recorded fighting answer is no JSON object: ", error);
    return answer;
}

}  // namespace

engine::ParamObject FightingSendUtil::command(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    return params;
}

// The room is looked up at the time of sending, not when the parameters were built, so a request
// repeated after a re-login goes to the room held then. Without a connection object nothing is
// sent and the caller is not told.
void FightingSendUtil::sendToBattleRoom(const engine::ParamObject& params) {
    gameConn = SmartFoxConnection::getConnShared(ServersManager::zoneActive);
    SmartFoxConnection* connection = SmartFoxConnection::Instance;
    if (connection) connection->SendExtention(kExtension, params, battleRoom());
}

// Reads the command back from the parameters, so a request built without it counts as 0 and is not
// watched. Flee, board update, target and mission start fall to the default.
bool FightingSendUtil::awaitsAnswer(const engine::ParamObject& params) {
    switch (params.tryGetInt(CmdDefine::CMDID).value_or(0)) {
        case CmdDefine::MOVE_DOT_IN_FIGHTING:
        case CmdDefine::SAGE_SKILL_FIGHTING:
        case CmdDefine::HERO_SKILL_FIGHTING:
        case CmdDefine::CELESTIAL_SKILL_FIGHTING:
            return true;
        default:
            return false;
    }
}

void FightingSendUtil::send(const engine::ParamObject& params) {
    // Watched before it leaves: a request dropped while offline is sent again after the
    // re-login.
    if (awaitsAnswer(params)) {
        // Without a board the mode counts as NORMAL, so the watch is told true; only MISSION gives
        // false.
        const auto mode =
            FightingHooks::boardMode ? FightingHooks::boardMode() : BoardPuzzle::ModePlay::NORMAL;
        // The mission keeps its own time: its report is only sent again.
        FightAnswerWatch::sent(params, mode != BoardPuzzle::ModePlay::MISSION);
    }
    sendToBattleRoom(params);
}

// Both hooks must agree: no screen means a live fight, and a screen whose isReq hook is empty also
// counts as live, since the default there is true.
bool FightingSendUtil::replaying() {
    return FightingHooks::ask(FightingHooks::screenExists) &&
           !FightingHooks::ask(FightingHooks::isReq, true);
}

std::optional<engine::ParamObject> FightingSendUtil::buildEatPuzzle(
    std::span<const PuzzleGamePlay::EAT> listEat, const PuzzleGamePlay::BoardMap& dicBoard,
    std::int32_t comboBonus) {
    const std::optional<BoardPuzzle::BoardArray> board = BoardPuzzle::boardArrayOf(dicBoard);
    DATA_FAIL_IF(!board, std::nullopt, "move result not sent: the board lacks a cell");
    engine::ParamObject params = command(CmdDefine::MOVE_DOT_IN_FIGHTING);
    params.putArray("combos", combosOf(listEat));
    params.putInt("ccount", comboBonus);
    params.putIntArray("puzzle", {board->begin(), board->end()});
    const auto mode =
        FightingHooks::boardMode ? FightingHooks::boardMode() : BoardPuzzle::ModePlay::NORMAL;
    // Other boards leave the key out altogether instead of sending false; a mission without a
    // timer hook sends false.
    if (mode == BoardPuzzle::ModePlay::MISSION)
        params.putBool("isEnd", FightingHooks::ask(FightingHooks::missionTimeUsedUp));
    return params;
}

bool FightingSendUtil::RequestEatPuzzle(std::span<const PuzzleGamePlay::EAT> listEat,
                                        const PuzzleGamePlay::BoardMap& dicBoard,
                                        std::int32_t comboBonus) {
    // A replay drops the move just made and plays the recorded one. In a live fight true means the
    // request was built and handed on, not that it has left.
    if (replaying()) return RequestEatPuzzle();
    const std::optional<engine::ParamObject> params = buildEatPuzzle(listEat, dicBoard, comboBonus);
    if (!params) return false;
    send(*params);
    ENGINE_LOG_DEV("fighting request: ", params->toJson());
    return true;
}

bool FightingSendUtil::RequestEatPuzzle() {
    if (!replaying()) {
        ENGINE_LOG_DEV("move request without a move: nothing to send in a live fight");
        return false;
    }
    ReplayFighting* recording = FightingHooks::recording ? FightingHooks::recording() : nullptr;
    if (!recording || recording->MovePuzzle_Fighting.empty()) {
        engine::log::error("replay holds no further move answer");
        if (FightingHooks::replayCannotGoOn) FightingHooks::replayCannotGoOn();
        return false;
    }
    // Moved out before the pop, which destroys the queue's own string.
    const std::string text = std::move(recording->MovePuzzle_Fighting.front());
    recording->MovePuzzle_Fighting.pop_front();
    // Each move answer taken also takes one queueTT entry, so the two queues advance together; a
    // recording with fewer entries there still plays on.
    if (!recording->queueTT.empty()) recording->queueTT.pop_front();
    const std::optional<engine::ParamObject> answer = parseAnswer(text);
    if (!answer) return false;
    ENGINE_LOG_DEV("recorded move answer: ", text);
    return FightingHandle::playMoveList(*answer);
}

// The result means that the caller must not send, not that an answer was played: it is true even
// when the recorded entry cannot be parsed.
bool FightingSendUtil::NoReqSkill() {
    if (!replaying()) return false;
    ReplayFighting* recording = FightingHooks::recording ? FightingHooks::recording() : nullptr;
    // A replay sends nothing even when its recording has run out.
    if (!recording || recording->ReqSkill.empty()) {
        engine::log::error("replay holds no further skill answer");
        if (FightingHooks::replayCannotGoOn) FightingHooks::replayCannotGoOn();
        return true;
    }
    const std::string text = std::move(recording->ReqSkill.front());
    recording->ReqSkill.pop_front();
    if (const std::optional<engine::ParamObject> answer = parseAnswer(text)) {
        ENGINE_LOG_DEV("recorded skill answer: ", text);
        FightingHandle::GetAction(*answer, false);
    }
    return true;
}

void FightingSendUtil::RequestMoveDotInFighting(const engine::ParamObject& from,
                                                const engine::ParamObject& to) {
    engine::ParamObject params = command(CmdDefine::MOVE_DOT_IN_FIGHTING);
    params.putObject("from", from);
    params.putObject("to", to);
    send(params);
}

void FightingSendUtil::RequestTouchDotSpecialInFighting(const engine::ParamObject& from) {
    engine::ParamObject params = command(CmdDefine::MOVE_DOT_IN_FIGHTING);
    params.putObject("from", from);
    // Goes straight to the zone's client and past send(), so the answer watch does not hear of it.
    // lock() keeps the client alive for the call; when it is gone, nothing is sent.
    gameConn = SmartFoxConnection::getConnShared(ServersManager::zoneActive);
    if (const auto client = gameConn.lock())
        client->sendExtension(kExtension, params, battleRoom());
}

void FightingSendUtil::RequestFleeFighting() {
    send(command(CmdDefine::FLEE_FIGHTING));
}

void FightingSendUtil::RequestSageSkillFighting(const std::string& skill_id) {
    // Has to come first: in a replay this call plays the recorded answer, and the skill asked for
    // is ignored.
    if (NoReqSkill()) return;
    engine::ParamObject params = command(CmdDefine::SAGE_SKILL_FIGHTING);
    params.putText("skill_id", skill_id);
    ENGINE_LOG_DEV("fighting request: ", params.toJson());
    send(params);
}

void FightingSendUtil::RequestHeroSkillFighting(const std::string& actor_id) {
    if (NoReqSkill()) return;
    engine::ParamObject params = command(CmdDefine::HERO_SKILL_FIGHTING);
    params.putText("actor_id", actor_id);
    ENGINE_LOG_DEV("fighting request: ", params.toJson());
    send(params);
}

void FightingSendUtil::RequestCelSkillFighting() {
    if (NoReqSkill()) return;
    const engine::ParamObject params = command(CmdDefine::CELESTIAL_SKILL_FIGHTING);
    ENGINE_LOG_DEV("fighting request: ", params.toJson());
    send(params);
}

void FightingSendUtil::RequestUpdateBoard(const PuzzleGamePlay::BoardMap& dicBoard) {
    const std::optional<BoardPuzzle::BoardArray> board = BoardPuzzle::boardArrayOf(dicBoard);
    DATA_FAIL_IF_VOID(!board, "board update not sent: the board lacks a cell");
    engine::ParamObject params = command(CmdDefine::UPDATE_PUZZLE_BOARD);
    params.putIntArray("puzzle", {board->begin(), board->end()});
    send(params);
    ENGINE_LOG_DEV("board update: ", params.toJson());
}

void FightingSendUtil::RequestTargetFighting(const std::string& actor_id) {
    engine::ParamObject params = command(CmdDefine::TARGET_FIGHTING);
    params.putText("actor_id", actor_id);
    send(params);
}

void FightingSendUtil::RequestStartMissionPuzzle() {
    send(command(CmdDefine::START_MISSION_PUZZLE));
}
