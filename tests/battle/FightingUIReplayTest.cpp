// Stored fights: which fight is stored under which name, names from outside, loading, and
// the order in which a replay consumes its recording.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FightingScreenFixture.h"
#include "data/CacheManager.h"
#include "platform/ui/Button.h"
#include "shell/DialogConfirm.h"
#include "shell/TempNoti.h"

namespace {

using battle_test::FightingScreenFixture;
using TT = ReplayFighting::TT;

std::filesystem::path storedFile(const std::string& name) {
    return CacheManager::FOLDER_CACHING_SERVER() / "Replay" / name;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FightingUIReplayTest : public FightingScreenFixture {
protected:
    void liveFight(C_Enum::ETeamType kind, const std::string& battleId, const std::string& join) {
        GameManager::instance->typeBattle = static_cast<std::int32_t>(kind);
        screen->idBattle = battleId;
        screen->replayFighting.startFight(join);
        screen->replayFighting.MovePuzzle_Fighting.push_back(R"({"ec":0})");
        screen->replayFighting.queueTT.push_back(TT::AfterMove);
        screen->SaveReplay();
        screen->waitForReplayWrite();
    }
    /// The notices shown so far, oldest first.
    static std::vector<std::string> notices() {
        std::vector<std::string> shown;
        for (engine::Transform* child : GameManager::instance->transform()->children())
            if (const auto* notice = child->gameObject()->getComponent<TempNoti>())
                shown.push_back(notice->tempNotiText);
        return shown;
    }
    void watchReplay() {
        screen->isReplay = true;
        screen->isReq = false;
        screen->isStartGame = true;
        FightingHandle::isEndGame = false;
    }
    std::optional<ReplayFighting> stored(const std::string& name) const {
        if (!std::filesystem::exists(storedFile(name))) return std::nullopt;
        return ReplayFighting::fromJson(readText(storedFile(name)));
    }
};

TEST_F(FightingUIReplayTest, AnArenaFightIsStoredUnderItsIdAndEveryOtherFightAsTheLastOne) {
    liveFight(C_Enum::ETeamType::CAMPAIGN, "camp-1", R"({"cmdid":23000,"n":1})");
    liveFight(C_Enum::ETeamType::ARENA, "arena-2", R"({"cmdid":23000,"n":2})");
    const auto arena = stored("arena-2");
    ASSERT_TRUE(arena);
    EXPECT_EQ(arena->InitPackage, R"({"cmdid":23000,"n":2})");
    EXPECT_EQ(arena->queueTT, (std::deque<TT>{TT::Init, TT::AfterMove}));
    const auto last = stored(FightingUI::kLastBattleFile);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->InitPackage, R"({"cmdid":23000,"n":1})");  // an arena fight never replaces it
    EXPECT_FALSE(stored("camp-1"));

    // An arena fight without an id, or with one that is no plain name, is not stored.
    liveFight(C_Enum::ETeamType::ARENA, "", R"({"cmdid":23000,"n":3})");
    liveFight(C_Enum::ETeamType::ARENA, "../escape", R"({"cmdid":23000,"n":4})");
    EXPECT_FALSE(std::filesystem::exists(storedFile("..") / "escape"));
    EXPECT_FALSE(std::filesystem::exists(CacheManager::FOLDER_CACHING_SERVER() / "escape"));
    EXPECT_EQ(stored(FightingUI::kLastBattleFile)->InitPackage, R"({"cmdid":23000,"n":1})");
}

TEST_F(FightingUIReplayTest, TheRecordingIsCopiedBeforeTheWriteSoTheNextFightCannotChangeIt) {
    GameManager::instance->typeBattle = static_cast<std::int32_t>(C_Enum::ETeamType::CAMPAIGN);
    screen->replayFighting.startFight(R"({"cmdid":23000,"n":1})");
    screen->SaveReplay();
    screen->replayFighting.startFight(R"({"cmdid":23000,"n":2})");  // the next join, at once
    FightingHandle::rules().clearQueueReplay();
    screen->waitForReplayWrite();
    EXPECT_EQ(stored(FightingUI::kLastBattleFile)->InitPackage, R"({"cmdid":23000,"n":1})");
}

TEST_F(FightingUIReplayTest, WatchingLoadsTheFightAndLeavesTheFileAsItWas) {
    liveFight(C_Enum::ETeamType::ARENA, "arena-7", R"({"cmdid":23000,"n":7})");
    const std::string before = readText(storedFile("arena-7"));
    screen->replayFighting = {};
    screen->isReplay = true;
    screen->isReq = false;
    ASSERT_TRUE(screen->LoadReplay("arena-7"));
    EXPECT_EQ(screen->replayFighting.InitPackage, R"({"cmdid":23000,"n":7})");
    EXPECT_FALSE(screen->LoadReplay("missing"));
    EXPECT_FALSE(screen->LoadReplay("../arena-7"));

    // The start sequence starts no countdown and blocks the board's touches.
    startBattle();
    runFor(FightingUI::kStartSeconds + 0.5);
    EXPECT_FALSE(screen->countDown.isRunning());
    EXPECT_TRUE(board->isReplay);
    // Leaving sends no flight request.
    screen->OnFlee();
    DialogConfirm* dialog = openDialog(GameManager::instance->NotiConfirmPrf);
    ASSERT_NE(dialog, nullptr);
    dialog->btnYes->click();
    screen->SaveReplay();
    screen->waitForReplayWrite();
    EXPECT_EQ(sentCount(CmdDefine::FLEE_FIGHTING), 0u);
    EXPECT_EQ(readText(storedFile("arena-7")), before);
}

TEST_F(FightingUIReplayTest, AReplayPlaysTheUltimateOneSecondIntoItsTurnAndTheMoveOneSecondAfter) {
    screen->isReplay = true;
    screen->isReq = false;
    screen->isStartGame = true;
    ReplayFighting& recording = screen->replayFighting;
    recording.queueTT = {TT::ReqSkill, TT::MovePuzzle, TT::AfterMove};
    recording.ReqSkill = {R"({"ec":0,"current_turn":0})"};
    recording.MovePuzzle_Fighting = {R"({"ec":0,"move_list":[{"current_turn":1}]})"};
    FightingHandle::rules().QueueReplay.push_back(PuzzleGamePlay::ReplayPuzzle_State{});

    screen->StartCoroutine(screen->Mec_ChangeTurnPuzzle());
    runFor(0.9);
    EXPECT_EQ(recording.ReqSkill.size(), 1u);
    runFor(0.2);
    EXPECT_TRUE(recording.ReqSkill.empty());  // the skill answer played
    EXPECT_EQ(recording.queueTT.front(), TT::MovePuzzle);

    // The skill hid the board; when it shows again (0.3 s) the recorded move follows a second
    // later: the board replays it, then takes its answer and the AfterMove step.
    screen->StartCoroutine(screen->Mec_ShowBoard(true));
    runFor(1.1);
    EXPECT_EQ(recording.queueTT.size(), 2u);
    EXPECT_EQ(recording.MovePuzzle_Fighting.size(), 1u);
    runFor(0.5);
    EXPECT_TRUE(recording.MovePuzzle_Fighting.empty());
    EXPECT_TRUE(recording.queueTT.empty());
    EXPECT_EQ(sentCount(CmdDefine::MOVE_DOT_IN_FIGHTING), 0u);
    EXPECT_EQ(sentCount(CmdDefine::SAGE_SKILL_FIGHTING), 0u);
}

TEST_F(FightingUIReplayTest, ARecordingThatEndsBeforeItsFightTellsThePlayerAndLeavesTheReplay) {
    const std::string cannot = GameManager::Translate("ERR_REPLAY");
    const struct {
        const char* what;
        std::deque<TT> steps;
        std::deque<std::string> moves, skills;
    } cases[] = {
        {"no step left", {}, {}, {}},
        {"a move without its board move", {TT::MovePuzzle, TT::AfterMove}, {R"({"ec":0})"}, {}},
        {"a skill without its answer", {TT::ReqSkill}, {}, {}},
    };
    for (const auto& c : cases) {
        watchReplay();
        screen->isFlee = false;
        screen->replayFighting.queueTT = c.steps;
        screen->replayFighting.MovePuzzle_Fighting = c.moves;
        screen->replayFighting.ReqSkill = c.skills;
        screen->StartCoroutine(screen->Mec_ChangeTurnPuzzle());
        runFor(1.5);
        EXPECT_TRUE(screen->isFlee) << c.what;
        EXPECT_EQ(notices(), std::vector<std::string>{cannot}) << c.what;
        runFor(1.0);  // the notice goes
    }
    EXPECT_EQ(sentCount(CmdDefine::FLEE_FIGHTING), 0u);
    EXPECT_EQ(sentCount(CmdDefine::MOVE_DOT_IN_FIGHTING), 0u);

    // A recording played to its end waits on its result; nothing is said.
    watchReplay();
    screen->isFlee = false;
    FightingHandle::isEndGame = true;
    screen->replayFighting.queueTT.clear();
    screen->StartCoroutine(screen->Mec_ChangeTurnPuzzle());
    runFor(1.5);
    EXPECT_FALSE(screen->isFlee);
    EXPECT_TRUE(notices().empty());
}

}  // namespace
