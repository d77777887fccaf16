#include "battle/FightingHooks.h"

std::function<bool()> FightingHooks::screenExists;
std::function<bool()> FightingHooks::isReq;
std::function<bool()> FightingHooks::isReplay;
std::function<bool()> FightingHooks::isRunActions;
std::function<bool()> FightingHooks::isChangeTurn;
std::function<void(bool)> FightingHooks::setChangeTurn;
std::function<bool()> FightingHooks::isFlee;
std::function<void()> FightingHooks::resetStartFlags;
std::function<void(const std::string&)> FightingHooks::setIdBattle;
std::function<void(std::int32_t)> FightingHooks::updateTurn;
std::function<void(const std::string&, const std::string&)> FightingHooks::loadBgrMap;
std::function<void(std::int32_t, std::int32_t)> FightingHooks::loadTeamBonus;
std::function<void(bool)> FightingHooks::showBoard;
std::function<void()> FightingHooks::changeTurnPuzzle;
std::function<ReplayFighting*()> FightingHooks::recording;
std::function<bool(const std::string&)> FightingHooks::loadReplay;
std::function<void()> FightingHooks::saveReplay;
std::function<bool()> FightingHooks::boardExists;
std::function<bool()> FightingHooks::boardPlaying;
std::function<bool()> FightingHooks::boardShown;
std::function<PuzzleGamePlay::BoardPuzzle::ModePlay()> FightingHooks::boardMode;
std::function<void()> FightingHooks::resetNewTurn;
std::function<void(std::span<const std::int32_t>, PuzzleGamePlay::BoardPuzzle::ModePlay)>
    FightingHooks::layOutBoard;
std::function<bool()> FightingHooks::missionTimeUsedUp;
std::function<void()> FightingHooks::openMission;
std::function<void(const engine::ParamObject&)> FightingHooks::setBoardEndGame;
std::function<void(const FightingHooks::Team&, const FightingHooks::Team&)>
    FightingHooks::setDataVS;
std::function<void()> FightingHooks::endVS;
std::function<void(bool)> FightingHooks::showBattleSetup;
std::function<bool()> FightingHooks::resultDispatchExists;
std::function<void(const engine::ParamObject&)> FightingHooks::setDataReward;
std::function<std::int32_t()> FightingHooks::tutorialFight;
std::function<void(std::int32_t)> FightingHooks::tutorialJoin;
std::function<void(std::int32_t)> FightingHooks::tutorialFightEnd;
std::function<void(std::int32_t)> FightingHooks::tutorialTurnResumed;

void FightingHooks::clear() {
    screenExists = {};
    isReq = {};
    isReplay = {};
    isRunActions = {};
    isChangeTurn = {};
    setChangeTurn = {};
    isFlee = {};
    resetStartFlags = {};
    setIdBattle = {};
    updateTurn = {};
    loadBgrMap = {};
    loadTeamBonus = {};
    showBoard = {};
    changeTurnPuzzle = {};
    recording = {};
    loadReplay = {};
    saveReplay = {};
    boardExists = {};
    boardPlaying = {};
    boardShown = {};
    boardMode = {};
    resetNewTurn = {};
    layOutBoard = {};
    missionTimeUsedUp = {};
    openMission = {};
    setBoardEndGame = {};
    setDataVS = {};
    endVS = {};
    showBattleSetup = {};
    resultDispatchExists = {};
    setDataReward = {};
    tutorialFight = {};
    tutorialJoin = {};
    tutorialFightEnd = {};
    tutorialTurnResumed = {};
}
