// The join push 23000: both teams, sages and celestials, the board and who moves first.
#include <memory>
#include <optional>
#include <set>

#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "battle/FightingSendUtil.h"
#include "battle/PlayGame.h"
#include "battle/ReplayFighting.h"
#include "connection/CmdDefine.h"
#include "data/M_Character.h"
#include "heroes/M_Sage.h"
#include "platform/core/Log.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"

namespace {

constexpr float kJoinSettleSeconds = 0.5f;
constexpr float kVersusStartSeconds = 0.2f;
constexpr std::size_t kTeamSlots = 5;

using Team = PlayGame::Team;

/// Everything a join applies, read whole before anything of it is applied.
struct JoinData {
    std::optional<std::string> battleId;
    std::string bg, mapBonus;
    std::int32_t yourId = 0;
    bool isTeam = false;
    std::vector<std::int32_t> board;
    Team mine, theirs;
    std::int32_t bonusMine = -1, bonusTheirs = -1;
    std::optional<M_Sage> sageMine, sageTheirs, celMine, celTheirs;
    std::optional<std::vector<std::string>> willFight;
};

/// The enemy's mode in slot `slot` by the battle kind; nothing keeps the mode it was read with.
std::optional<C_Enum::HeroMode> enemyMode(std::size_t slot) {
    const GameManager* manager = GameManager::instance;
    if (!manager) return std::nullopt;
    const auto kind = static_cast<C_Enum::ETeamType>(manager->typeBattle);
    if (kind == C_Enum::ETeamType::MONTER_HUNT) return C_Enum::HeroMode::BossMT;
    if (kind != C_Enum::ETeamType::DARK_GATE) return std::nullopt;
    if (manager->id_DG == C_Enum::ID_DarkGate::DarkRealm && slot == 1)
        return C_Enum::HeroMode::BossDR;
    if (manager->id_DG == C_Enum::ID_DarkGate::EndlessNight)
        return slot == 1 ? C_Enum::HeroMode::BossEN : C_Enum::HeroMode::DefaultEN;
    return std::nullopt;
}

Team readTeam(const engine::ParamObject& side, std::int32_t team) {
    const engine::ParamArray& fighters = side.getArray("team");
    Team slots(kTeamSlots);
    for (std::size_t i = 0; i < kTeamSlots; ++i) {
        auto fighter = i < fighters.size() ? std::make_shared<M_Character>(fighters.getObject(i))
                                           : std::make_shared<M_Character>();
        if (fighter->isEx) {
            fighter->team = team;
            if (team == 1) {
                if (const auto mode = enemyMode(i)) fighter->mode = *mode;
            }
        }
        slots[i] = std::move(fighter);
    }
    if (fighters.size() != kTeamSlots)
        engine::log::error("join team of side ", team, " has ", fighters.size(), " slots, not 5");
    return slots;
}

std::optional<M_Sage> readSage(const engine::ParamObject& side, std::string_view key,
                               C_Enum::CharacterType type, std::int32_t team) {
    const engine::ParamObject* object = side.tryGetObject(key);
    if (!object) return std::nullopt;
    M_Sage sage(*object);
    sage.type = type;
    sage.team = team;
    return sage;
}

/// Each side fields someone, and no actor id is given twice: else no turn could be played to
/// an end.
bool teamsPlayable(const Team& mine, const Team& theirs) {
    std::set<std::string> ids;
    for (const Team* side : {&mine, &theirs}) {
        bool fielded = false;
        for (const auto& fighter : *side) {
            if (!fighter->isEx) continue;
            fielded = true;
            DATA_FAIL_IF(!ids.insert(fighter->actor_id).second, false, "join actor id ",
                         engine::log::outside(fighter->actor_id), " is given twice");
        }
        DATA_FAIL_IF(!fielded, false, "a side of the join fields no fighter");
    }
    return true;
}

std::optional<JoinData> readJoin(const engine::ParamObject& packet) {
    try {
        JoinData join;
        if (const auto id = packet.tryGetText("battle_id")) join.battleId = std::string(*id);
        join.bg = packet.getText("bg");
        join.mapBonus = packet.getText("map_bonus");
        join.yourId = packet.getInt("your_id");
        DATA_FAIL_IF(join.yourId != 0 && join.yourId != 1, std::nullopt, "join your_id ",
                     join.yourId, " is no side");
        join.isTeam = packet.getInt("current_turn") == join.yourId;
        join.board = packet.getIntArray("puzzle");
        if (!PuzzleGamePlay::BoardPuzzle::isBoardArray(join.board)) return std::nullopt;
        const engine::ParamArray& players = packet.getArray("player");
        const engine::ParamObject& mine = players.getObject(static_cast<std::size_t>(join.yourId));
        const engine::ParamObject& theirs =
            players.getObject(static_cast<std::size_t>(1 - join.yourId));
        join.mine = readTeam(mine, 0);
        join.bonusMine = mine.getInt("team_bonus");
        join.theirs = readTeam(theirs, 1);
        join.bonusTheirs = theirs.getInt("team_bonus");
        join.sageMine = readSage(mine, "sage", C_Enum::CharacterType::Sage, 0);
        join.sageTheirs = readSage(theirs, "sage", C_Enum::CharacterType::Sage, 1);
        join.celMine = readSage(mine, "celestial", C_Enum::CharacterType::Cel, 0);
        join.celTheirs = readSage(theirs, "celestial", C_Enum::CharacterType::Cel, 1);
        if (packet.containsKey("will_fight")) join.willFight = packet.getTextArray("will_fight");
        if (!teamsPlayable(join.mine, join.theirs)) return std::nullopt;
        return join;
    } catch (const engine::ParamReadError& error) {
        engine::log::error("join packet not applied: ", error.what());
        return std::nullopt;
    }
}

const M_Sage* ptr(const std::optional<M_Sage>& sage) {
    return sage ? &*sage : nullptr;
}

bool replaying() {
    return FightingHooks::ask(FightingHooks::screenExists) &&
           !FightingHooks::ask(FightingHooks::isReq, true);
}

/// A replay's join plays at once a move answer that came without a move of the player; when
/// the recording goes on with a move or a skill, the turn start takes it in its order.
void playOpeningAnswer(const ReplayFighting* record) {
    if (record && !record->queueTT.empty() &&
        record->queueTT.front() == ReplayFighting::TT::AfterMove)
        FightingSendUtil::RequestEatPuzzle();
}

}  // namespace

engine::Routine FightingHandle::_joinGame(engine::ParamObject packet, std::string idBattle) {
    ENGINE_LOG_DEV("join: ", packet.toJson());
    if (!passesErrorRule(packet, CmdDefine::JOIN_GAME)) co_return;
    if (FightingHooks::openBattleView) FightingHooks::openBattleView();
    isEndGame = false;
    co_await engine::WaitForSeconds(kJoinSettleSeconds);
    if (FightingHooks::resetStartFlags) FightingHooks::resetStartFlags();

    ReplayFighting* record = FightingHooks::recording ? FightingHooks::recording() : nullptr;
    if (!replaying()) {
        if (record) record->startFight(packet.toJson());
    } else {
        if (FightingHooks::showBattleSetup) FightingHooks::showBattleSetup(false);
        const bool loaded = FightingHooks::loadReplay && FightingHooks::loadReplay(idBattle);
        auto stored = loaded && record && record->InitPackage
                          ? engine::ParamObject::fromJson(*record->InitPackage)
                          : std::nullopt;
        if (!stored) {
            engine::log::error("stored battle ", idBattle, " has no readable join");
            if (FightingHooks::replayCannotGoOn) FightingHooks::replayCannotGoOn();
            co_return;
        }
        packet = std::move(*stored);
        if (!record->queueTT.empty()) record->queueTT.pop_front();
    }

    std::optional<JoinData> join = readJoin(packet);
    if (!join) {
        cannotGoOn("the join is broken");
        co_return;
    }
    if (join->battleId && FightingHooks::setIdBattle) FightingHooks::setIdBattle(*join->battleId);
    if (FightingHooks::loadBgrMap) FightingHooks::loadBgrMap(join->bg, join->mapBonus);
    your_id = join->yourId;
    isTeam = join->isTeam;
    if (FightingHooks::loadTeamBonus)
        FightingHooks::loadTeamBonus(join->bonusMine, join->bonusTheirs);

    if (FightingHooks::setDataVS) FightingHooks::setDataVS(join->mine, join->theirs);
    co_await engine::WaitForSeconds(kVersusStartSeconds);
    if (FightingHooks::showBattleSetup) FightingHooks::showBattleSetup(false);
    if (FightingHooks::resetNewTurn) FightingHooks::resetNewTurn();

    PlayGame* playback = PlayGame::instance;
    if (playback) {
        playback->RecTeam(join->mine, join->theirs);
        playback->RecSage(ptr(join->sageMine), ptr(join->sageTheirs));
        playback->RecCel(ptr(join->celMine), ptr(join->celTheirs));
        const std::int32_t tutorial =
            FightingHooks::tutorialFight ? FightingHooks::tutorialFight() : 0;
        if (tutorial != 0 && FightingHooks::tutorialJoin) FightingHooks::tutorialJoin(tutorial);
        arrPz = std::move(join->board);
        initPz = false;
        if (FightingHooks::ask(FightingHooks::screenExists)) {
            if (FightingHooks::updateTurn) FightingHooks::updateTurn(0);
            if (FightingHooks::setChangeTurn) FightingHooks::setChangeTurn(!isTeam);
        }
        if (isTeam) InitPz();
        if (FightingHooks::ask(FightingHooks::isReplay)) playOpeningAnswer(record);
    }
    if (join->willFight && playback) {
        playback->RecWillFight(std::move(*join->willFight));
        playback->ShowWF();
    }
}
