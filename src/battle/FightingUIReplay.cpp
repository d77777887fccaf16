// The battle screen's recordings: storing the fight that ended, loading a stored one and
// consuming it step by step in a replay; and the battle hooks the screen fills.

#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "battle/FightingSendUtil.h"
#include "battle/FightingUI.h"
#include "board/BoardPuzzleController.h"
#include "connection/CmdDefine.h"
#include "connection/PacketUtil.h"
#include "data/CacheManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"

using PuzzleGamePlay::BoardPuzzle;
using PuzzleGamePlay::BoardPuzzleController;

namespace {

// The board's own show hook, given back when the screen goes.
std::function<void(bool)> boardShowHook;

// LoadReplay and StepReplay each ask again which rules to use, so a board must be present for both
// calls, or for neither, to be sure that both see the same move queue.
BoardPuzzle& boardRules() {
    BoardPuzzleController* board = BoardPuzzleController::Instance;
    return board ? board->board() : FightingHandle::rules();
}

bool arenaBattle() {
    return GameManager::instance &&
           GameManager::instance->typeBattle == static_cast<int>(C_Enum::ETeamType::ARENA);
}

}  // namespace

// ----- storing and loading -----------------------------------------------------------------

void FightingUI::SaveReplay() {
    // During a replay StepReplay pops steps off this same recording, so storing it now could write
    // a shortened copy.
    if (isReplay) return;
    const bool arena = arenaBattle();
    if (arena && idBattle.empty()) {
        engine::log::warn("arena battle without a battle id: not stored");
        return;
    }
    // An arena battle gets a file under its own id, while every other kind shares one name, so
    // each save there replaces the one before.
    const std::string name = arena ? idBattle : kLastBattleFile;
    // The board's moves and the text are taken here, on the main thread; the worker only
    // writes the copy (the file is replaced whole, so a failed write keeps the last good one).
    replayFighting.queuePuzzle = boardRules().QueueReplay;
    // The previous write is collected before its future is overwritten, so its failure still
    // reaches the log and two writes started here never overlap. This blocks the main thread until
    // that write has finished.
    waitForReplayWrite();
    replayWrite_ = CacheManager::CreateAndSetInBackground(replayFighting, kReplayFolder, name);
}

void FightingUI::waitForReplayWrite() {
    // The future is not valid before the first save or once its result has been taken, and calling
    // get() on it then is undefined. A repeated call therefore returns at once.
    if (!replayWrite_.valid()) return;
    if (!replayWrite_.get()) engine::log::error("battle replay was not stored");
}

bool FightingUI::LoadReplay(const std::string& id) {
    const std::optional<engine::ParamObject> stored =
        CacheManager::GetSFSObject(std::string("Replay"), id, false);
    if (!stored) return false;
    std::optional<ReplayFighting> record = ReplayFighting::fromJson(stored->toJson());
    if (!record) {
        engine::log::error("stored battle ", id, " is not a recording");
        return false;
    }
    // Nothing is overwritten until the file has been found and parsed, so a failed load leaves the
    // current recording and move queue as they were. The queue is copied first because the next
    // line moves the record away.
    boardRules().QueueReplay = record->queuePuzzle;
    replayFighting = std::move(*record);
    return true;
}

void FightingUI::RePlay(bool b) {
    const GameManager* manager = GameManager::instance;
    if (!manager || !manager->isTestReplay) return;
    // The two flags are kept as opposites: true gives isReplay on and isReq off, and false gives
    // the reverse.
    isReplay = b;
    isReq = !b;
}

void FightingUI::OnLoadPacket() {
    const GameManager* manager = GameManager::instance;
    if (!manager || !manager->isTestReplay) return;
    const engine::ParamObject* packet = PacketUtil::getPacket(CmdDefine::JOIN_GAME);
    if (!packet) {
        engine::log::warn("no parked join packet to replay");
        return;
    }
    engine::scheduler().start(FightingHandle::_joinGame(*packet, kLastBattleFile));
}

// ----- consuming a recording ---------------------------------------------------------------

void FightingUI::ReplayCannotGoOn() {
    if (!isReplay || isFlee) return;
    engine::log::error("the replay cannot go on: its recording holds no further step");
    if (GameManager* manager = GameManager::instance)
        manager->showNoti(GameManager::Translate("ERR_REPLAY"), true);
    LeaveFight();
}

// Takes at most one step per call, so its callers set the pace of the replay. With ReqSkill and
// MovePuzzle queued, the first call runs NoReqSkill and leaves MovePuzzle in front, and the second
// plays the move.
void FightingUI::StepReplay() {
    std::deque<ReplayFighting::TT>& steps = replayFighting.queueTT;
    if (steps.empty()) {
        // A recording that ends before its fight would leave the player before a still board.
        if (!FightingHandle::isEndGame) ReplayCannotGoOn();
        return;
    }
    // The step is copied because pop_front destroys the element. It is removed before it is acted
    // on, so anything reached from the step finds the following one in front.
    const ReplayFighting::TT step = steps.front();
    steps.pop_front();
    switch (step) {
        case ReplayFighting::TT::ReqSkill:
            FightingSendUtil::NoReqSkill();
            break;
        case ReplayFighting::TT::MovePuzzle:
            if (boardRules().QueueReplay.empty()) {
                ReplayCannotGoOn();  // the board would wait for a move it never gets
                break;
            }
            if (BoardPuzzleController* board = BoardPuzzleController::Instance)
                board->StartCoroutine(board->Mec_EatPuzzle_Replay());
            else
                FightingSendUtil::RequestEatPuzzle();
            break;
        // These steps are used up without any action, and the one behind them waits for another
        // call.
        case ReplayFighting::TT::Init:
        case ReplayFighting::TT::AfterMove:
            break;
    }
}

// Static and holding an ObjRef instead of `this`, because the screen can go away during a wait;
// the reference is looked up again after each one. With waitForStart it polls once a frame until
// isStartGame is set, then waits one second and takes a single step if the replay is still on.
engine::Routine FightingUI::replayAfter(engine::ObjRef<FightingUI> self, bool waitForStart) {
    if (waitForStart) {
        while (self.get() && !self.get()->isStartGame) co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds(kReplayStepSeconds);
    FightingUI* me = self.get();
    if (me && me->isReplay) me->StepReplay();
}

// ----- the battle hooks --------------------------------------------------------------------

void FightingUI::installHooks() {
    // The hooks look `instance` up when called instead of capturing this screen. Without a screen
    // they answer false, 0 or nullptr, or do nothing.
    FightingHooks::screenExists = [] { return instance != nullptr; };
    FightingHooks::isReq = [] { return instance && instance->isReq; };
    FightingHooks::isReplay = [] { return instance && instance->isReplay; };
    FightingHooks::isRunActions = [] { return instance && instance->isRunActions; };
    FightingHooks::isChangeTurn = [] { return instance && instance->isChangeTurn; };
    FightingHooks::setChangeTurn = [](bool value) {
        if (instance) instance->isChangeTurn = value;
    };
    FightingHooks::isFlee = [] { return instance && instance->isFlee; };
    FightingHooks::resetStartFlags = [] {
        if (!instance) return;
        instance->shouldBreak = false;
        instance->isStartGame = false;
    };
    FightingHooks::setIdBattle = [](const std::string& id) {
        if (instance) instance->idBattle = id;
    };
    FightingHooks::updateTurn = [](std::int32_t turn) {
        if (instance) instance->UpdateTurn(turn);
    };
    FightingHooks::loadBgrMap = [](const std::string& bg, const std::string& bonus) {
        if (instance) instance->LoadBgrMap(bg, bonus);
    };
    FightingHooks::loadTeamBonus = [](std::int32_t mine, std::int32_t theirs) {
        if (instance) instance->LoadTeamBonus(mine, theirs);
    };
    // The handler found here is set aside for uninstallHooks to put back. Installing twice without
    // uninstalling in between would save the screen's own handler and lose the board's.
    boardShowHook = FightingHooks::showBoard;
    FightingHooks::showBoard = [](bool show) {
        if (instance) instance->StartCoroutine(instance->Mec_ShowBoard(show));
    };
    FightingHooks::changeTurnPuzzle = [] {
        if (instance) instance->StartCoroutine(instance->Mec_ChangeTurnPuzzle());
    };
    // This hands out the live recording and not a copy, so a caller's changes show up in what
    // SaveReplay stores.
    FightingHooks::recording = []() -> ReplayFighting* {
        return instance ? &instance->replayFighting : nullptr;
    };
    FightingHooks::loadReplay = [](const std::string& id) {
        return instance && instance->LoadReplay(id);
    };
    FightingHooks::saveReplay = [] {
        if (instance) instance->SaveReplay();
    };
    FightingHooks::replayCannotGoOn = [] {
        if (instance) instance->ReplayCannotGoOn();
    };
    FightingHooks::boardExists = [] { return BoardPuzzleController::Instance != nullptr; };
    FightingHooks::tutorialFight = [] { return instance ? instance->tutorialFight() : 0; };
    FightingHooks::requestRefused = [](std::int32_t cmdid) {
        if (instance) instance->OnRefused(cmdid);
    };
    FightingHooks::fightCannotGoOn = [] {
        if (instance) instance->AbandonFight();
    };
    // Covers a board that is already there when the hooks are installed; one created later needs
    // its own attachBoard call.
    if (BoardPuzzleController* board = BoardPuzzleController::Instance) attachBoard(*board);
}

void FightingUI::attachBoard(BoardPuzzleController& board) {
    board.hooks.startGame = [] {
        if (instance) instance->StartCoroutine(instance->Mec_StartGame());
    };
}

void FightingUI::uninstallHooks() {
    // The loop takes the hooks that share the bool() signature, and the others are cleared one by
    // one below. A hook added to installHooks needs its counterpart here.
    for (std::function<bool()>* hook :
         {&FightingHooks::screenExists, &FightingHooks::isReq, &FightingHooks::isReplay,
          &FightingHooks::isRunActions, &FightingHooks::isChangeTurn, &FightingHooks::isFlee,
          &FightingHooks::boardExists})
        *hook = {};
    FightingHooks::setChangeTurn = {};
    FightingHooks::resetStartFlags = {};
    FightingHooks::setIdBattle = {};
    FightingHooks::updateTurn = {};
    FightingHooks::loadBgrMap = {};
    FightingHooks::loadTeamBonus = {};
    FightingHooks::changeTurnPuzzle = {};
    FightingHooks::recording = {};
    FightingHooks::loadReplay = {};
    FightingHooks::saveReplay = {};
    FightingHooks::replayCannotGoOn = {};
    FightingHooks::tutorialFight = {};
    FightingHooks::requestRefused = {};
    FightingHooks::fightCannotGoOn = {};
    // Given back, not emptied, since the board had its handler first. After the move boardShowHook
    // holds an unspecified value until installHooks assigns it again.
    FightingHooks::showBoard = std::move(boardShowHook);
}
