#include "battle/FightingHandle.h"

#include "battle/FightAnswerWatch.h"
#include "battle/FightingHooks.h"
#include "battle/M_Action.h"
#include "battle/PlayGame.h"
#include "battle/ReplayFighting.h"
#include "connection/CmdDefine.h"
#include "connection/ErrorCode.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"

using PuzzleGamePlay::BoardPuzzle;

std::int32_t FightingHandle::your_id = 0;
bool FightingHandle::isTeam = false;
std::vector<std::int32_t> FightingHandle::arrPz;
bool FightingHandle::initPz = false;
bool FightingHandle::isEndGame = false;

namespace {

constexpr float kBoardPollSeconds = 0.01f;

/// "ec" as the server sends it (short), or as a recording's JSON text gives it back (int).
std::int32_t errorCodeOf(const engine::ParamObject& packet) {
    if (const auto code = packet.tryGetShort("ec")) return *code;
    return packet.tryGetInt("ec").value_or(0);
}

ReplayFighting* recording() {
    return FightingHooks::recording ? FightingHooks::recording() : nullptr;
}

BoardPuzzle::ModePlay boardMode() {
    return FightingHooks::boardMode ? FightingHooks::boardMode() : BoardPuzzle::ModePlay::NORMAL;
}

}  // namespace

PuzzleGamePlay::BoardPuzzle& FightingHandle::rules() {
    static BoardPuzzle board;
    return board;
}

bool FightingHandle::passesErrorRule(const engine::ParamObject& packet, std::int32_t cmdid) {
    const std::int32_t code = errorCodeOf(packet);
    if (code == 0) return true;
    const std::string text = std::to_string(code);
    const auto description = ErrorCode::description(text);
    ENGINE_LOG_DEV("fighting ", cmdid, " refused: ", description ? *description : text);
    if (cmdid == CmdDefine::JOIN_GAME && FightingHooks::versusRefused)
        FightingHooks::versusRefused();
    if (FightingHooks::requestRefused) FightingHooks::requestRefused(cmdid);
    return false;
}

void FightingHandle::cannotGoOn(std::string_view why) {
    engine::log::error("the fight cannot go on: ", why);
    FightAnswerWatch::forget();
    if (FightingHooks::fightCannotGoOn)
        FightingHooks::fightCannotGoOn();
    else if (FightingHooks::versusRefused)
        FightingHooks::versusRefused();
}

void FightingHandle::onMessage(const engine::ParamObject& packet) {
    ENGINE_LOG_DEV("fighting reply: ", packet.toJson());
    const auto cmdid = packet.tryGetInt(CmdDefine::CMDID);
    DATA_FAIL_IF_VOID(!cmdid, "fighting reply without an int cmdid");
    switch (*cmdid) {
        case CmdDefine::MOVE_DOT_IN_FIGHTING:
        case CmdDefine::SAGE_SKILL_FIGHTING:
        case CmdDefine::HERO_SKILL_FIGHTING:
        case CmdDefine::CELESTIAL_SKILL_FIGHTING:
            FightAnswerWatch::answered();
            break;
        case CmdDefine::JOIN_GAME:
            FightAnswerWatch::forget();  // a new fight: nothing of another one waits
            break;
        default:
            break;
    }
    switch (*cmdid) {
        case CmdDefine::JOIN_GAME:
            if (GameManager::instance &&
                GameManager::instance->typeBattle ==
                    static_cast<std::int32_t>(C_Enum::ETeamType::MISSION_OUTPOST))
                joinGame_Mission(packet);
            else
                engine::scheduler().start(_joinGame(packet, kLiveBattle));
            break;
        case CmdDefine::MOVE_DOT_IN_FIGHTING:
            engine::scheduler().start(_handleMoveDot(packet));
            break;
        case CmdDefine::SAGE_SKILL_FIGHTING:
        case CmdDefine::HERO_SKILL_FIGHTING:
        case CmdDefine::CELESTIAL_SKILL_FIGHTING:
            handleReqSkill(packet);
            break;
        default:
            break;
    }
}

void FightingHandle::GetAction(const engine::ParamObject& packet, bool isCheckEmpty) {
    ActionList befores, actions;
    try {
        if (const engine::ParamArray* nodes = packet.tryGetArray("before_next_turn"))
            befores = M_Action::ReadActionList(*nodes);
        if (const engine::ParamArray* nodes = packet.tryGetArray("action"))
            actions = M_Action::ReadActionList(*nodes);
    } catch (const engine::ParamReadError& error) {
        engine::log::error("turn packet not played: ", error.what());
        return;
    }
    if (const auto turn = packet.tryGetInt("current_turn")) isTeam = *turn == your_id;
    if (const auto count = packet.tryGetInt("turn_count");
        count && FightingHooks::ask(FightingHooks::screenExists) && FightingHooks::updateTurn)
        FightingHooks::updateTurn(*count);
    PlayGame* playback = PlayGame::instance;
    if (!playback || !packet.containsKey("action")) return;
    const engine::ParamObject* end = packet.tryGetObject("end_game");
    playback->RecFightting(std::move(actions), std::move(befores), isCheckEmpty);
    if (end) {
        isEndGame = true;
        FightAnswerWatch::forget();
    }
    playback->RecEndGame(end);
}

bool FightingHandle::playMoveList(const engine::ParamObject& answer) {
    const engine::ParamArray* packets = answer.tryGetArray("move_list");
    if (!packets) {
        cannotGoOn("a move answer without a move_list");
        return false;
    }
    for (std::size_t i = 0; i < packets->size(); ++i) {
        const engine::ParamObject* packet = packets->tryGetObject(i);
        if (!packet) {
            engine::log::error("move answer packet ", i, " is no object");
            continue;
        }
        GetAction(*packet, true);
    }
    return true;
}

void FightingHandle::InitPz() {
    if (FightingHooks::layOutBoard)
        FightingHooks::layOutBoard(arrPz, BoardPuzzle::ModePlay::NORMAL);
    else
        rules().loadBoardArray(arrPz);
    initPz = true;
}

void FightingHandle::joinGame_Mission(const engine::ParamObject& packet) {
    ENGINE_LOG_DEV("mission join: ", packet.toJson());
    isEndGame = false;
    if (!passesErrorRule(packet, CmdDefine::JOIN_GAME)) return;
    std::vector<std::int32_t> board;
    try {
        board = packet.getIntArray("puzzle");
    } catch (const engine::ParamReadError& error) {
        engine::log::error("mission join not applied: ", error.what());
        return;
    }
    if (FightingHooks::openMission) FightingHooks::openMission();
    if (FightingHooks::layOutBoard)
        FightingHooks::layOutBoard(board, BoardPuzzle::ModePlay::MISSION);
    else
        rules().loadBoardArray(board);
}

engine::Routine FightingHandle::_handleMoveDot(engine::ParamObject packet) {
    ENGINE_LOG_DEV("move answer: ", packet.toJson());
    if (!passesErrorRule(packet, CmdDefine::MOVE_DOT_IN_FIGHTING)) co_return;
    while (!FightingHooks::ask(FightingHooks::boardExists, true))
        co_await engine::WaitForSeconds(kBoardPollSeconds);
    if (boardMode() == BoardPuzzle::ModePlay::MISSION) {
        const engine::ParamArray* packets = packet.tryGetArray("move_list");
        const engine::ParamObject* first =
            packets && !packets->empty() ? packets->tryGetObject(0) : nullptr;
        const engine::ParamObject* end = first ? first->tryGetObject("end_game") : nullptr;
        if (!end) {
            // Every answer before the mission's last move has no end: the mission plays on.
            ENGINE_LOG_DEV("mission move answer without end_game: the mission plays on");
            co_return;
        }
        isEndGame = true;
        if (FightingHooks::setBoardEndGame) FightingHooks::setBoardEndGame(*end);
        if (FightingHooks::setDataReward) FightingHooks::setDataReward(*end);
        co_return;
    }
    if (!packet.tryGetArray("move_list")) {
        cannotGoOn("a move answer without a move_list");  // not recorded: no replay could play it
        co_return;
    }
    if (ReplayFighting* record = recording()) {
        record->MovePuzzle_Fighting.push_back(packet.toJson());
        record->queueTT.push_back(ReplayFighting::TT::AfterMove);
    }
    playMoveList(packet);
    if (PlayGame::instance) {
        try {
            if (packet.containsKey("will_fight"))
                PlayGame::instance->RecWillFight(packet.getTextArray("will_fight"));
        } catch (const engine::ParamReadError& error) {
            engine::log::error("will_fight not read: ", error.what());
        }
    }
}

void FightingHandle::handleReqSkill(const engine::ParamObject& packet) {
    ENGINE_LOG_DEV("skill answer: ", packet.toJson());
    const std::int32_t cmdid = packet.tryGetInt(CmdDefine::CMDID).value_or(0);
    if (!passesErrorRule(packet, cmdid)) return;
    if (ReplayFighting* record = recording()) {
        record->ReqSkill.push_back(packet.toJson());
        record->queueTT.push_back(ReplayFighting::TT::ReqSkill);
    }
    GetAction(packet, false);
}
