// The battle screen's turn cycle on the test clock: the 45-second turn, its pause around an
// ultimate, the turns that a refusal or an automatic play without a move would leave stuck,
// automatic play and fleeing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "FightingScreenFixture.h"
#include "battle/FightingSendUtil.h"
#include "data/ServerRequests.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scheduler.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/DialogConfirm.h"
#include "shell/TempNoti.h"
#include "support/game/ServerDoors.h"

namespace {

using battle_test::FightingScreenFixture;

constexpr double kStart = FightingUI::kStartSeconds;

class FightingUITest : public FightingScreenFixture {};

/// Every fighting command is refused.
class FightingUIRefusedTest : public FightingScreenFixture {
protected:
    std::string replies() const override {
        std::string text;
        for (const int cmdid : {23001, 23003, 23004, 23005}) {
            if (!text.empty()) text += ",";
            text += R"({"extension": "fighting", "cmdid": )" + std::to_string(cmdid) +
                    R"(, "reply": {"ec:short": 3}})";
        }
        return text;
    }
};

bool isEmptyResult(const engine::ParamObject& request) {
    return request.getArray("combos").empty() && request.getInt("ccount") == 0 &&
           request.getIntArray("puzzle") == battle_test::diagonalBoard();
}

TEST_F(FightingUITest, AnIdleTurnSendsExactlyOneEmptyResultAfterFortyFiveSeconds) {
    startBattle();
    runFor(kStart + 44.5);
    EXPECT_EQ(sentCount(CmdDefine::MOVE_DOT_IN_FIGHTING), 0u);
    EXPECT_EQ(screen->txtTimer->text(), "1");
    runFor(1.0);
    ASSERT_EQ(sentCount(CmdDefine::MOVE_DOT_IN_FIGHTING), 1u);
    EXPECT_TRUE(isEmptyResult(sent(CmdDefine::MOVE_DOT_IN_FIGHTING)[0]));
    EXPECT_TRUE(screen->isRunActions);
    EXPECT_TRUE(screen->isChangeTurn);
    EXPECT_FALSE(screen->TurnPlayPuzzle);
    EXPECT_EQ(screen->Time_Play, FightingUI::Time_Default);
    // Nothing answers: the turn stays handed over and nothing more is sent.
    runFor(60.0);
    EXPECT_EQ(sentCount(CmdDefine::MOVE_DOT_IN_FIGHTING), 1u);
}

TEST_F(FightingUITest, AnUltimateDuringTheTurnPausesTheTimerAndTheTurnResumesWithTheSecondsLeft) {
    startBattle();
    runFor(kStart + 10.5);
    EXPECT_EQ(screen->Time_Play, 35.0f);
    // Playback hides the board for the skill, and shows it again when the skill has played.
    FightingHooks::showBoard(false);
    runFor(30.0);
    EXPECT_FALSE(screen->TurnPlayPuzzle);
    const float left = screen->Time_Play;
    EXPECT_GE(left, 34.0f);  // a second that had begun still counts
    EXPECT_EQ(sentCount(CmdDefine::MOVE_DOT_IN_FIGHTING), 0u);

    FightingHooks::showBoard(true);
    runFor(0.5);
    EXPECT_TRUE(screen->TurnPlayPuzzle);
    EXPECT_EQ(screen->Time_Play, left);
    runFor(left - 1.0);
    EXPECT_EQ(sentCount(CmdDefine::MOVE_DOT_IN_FIGHTING), 0u);
    runFor(1.5);
    EXPECT_EQ(sentCount(CmdDefine::MOVE_DOT_IN_FIGHTING), 1u);
}

TEST_F(FightingUITest, AutoPlayThatFindsNoMoveGivesTheTurnBackAndTheTurnStillTimesOut) {
    engine::PlayerPrefs::SetInt(FightingUI::kAutoSetting, 1);
    startBattle();
    runFor(kStart + 2.0);
    EXPECT_FALSE(screen->isAuto);  // the board switched it off
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FightingUI::kAutoSetting), 0);
    EXPECT_TRUE(screen->TurnPlayPuzzle);
    runFor(45.0);
    const auto results = sent(CmdDefine::MOVE_DOT_IN_FIGHTING);
    ASSERT_EQ(sentCount(CmdDefine::MOVE_DOT_IN_FIGHTING), 1u);
    EXPECT_TRUE(isEmptyResult(sent(CmdDefine::MOVE_DOT_IN_FIGHTING)[0]));
}

TEST_F(FightingUIRefusedTest, ARefusedAutomaticUltimateGivesTheTurnBackAndTheTurnTimesOut) {
    addFullUltimate("S0", C_Enum::CharacterType::Sage);
    engine::PlayerPrefs::SetInt(FightingUI::kAutoSetting, 1);
    startBattle();
    runFor(kStart + 1.2);
    EXPECT_EQ(sentCount(CmdDefine::SAGE_SKILL_FIGHTING), 1u);
    runFor(50.0);
    EXPECT_EQ(sentCount(CmdDefine::SAGE_SKILL_FIGHTING), 1u);
    const auto results = sent(CmdDefine::MOVE_DOT_IN_FIGHTING);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(isEmptyResult(results[0]));
}

TEST_F(FightingUIRefusedTest, ARefusedMoveGivesTheTurnBackWithTheSecondsLeftAndItTimesOut) {
    startBattle();
    runFor(kStart + 5.5);
    PuzzleGamePlay::EAT eaten;
    eaten.type = PuzzleGamePlay::PuzzleType::FIRE;
    eaten.numberDot = 3;
    const std::vector<PuzzleGamePlay::EAT> move{eaten};
    ASSERT_TRUE(FightingSendUtil::RequestEatPuzzle(move, FightingHandle::rules().getDicBoard(), 0));
    screen->ChangePlayRPG();  // the board hands over after its animation
    const float left = screen->Time_Play;
    runFor(2.0);
    EXPECT_TRUE(screen->TurnPlayPuzzle);
    EXPECT_GE(screen->Time_Play, left - 1.0f);  // the second under way when it handed over
    runFor(left + 1.0);
    const auto results = sent(CmdDefine::MOVE_DOT_IN_FIGHTING);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].getArray("combos").empty());
    EXPECT_TRUE(isEmptyResult(results[1]));
}

TEST_F(FightingUITest, AutoPlayRequestsTheReadyUltimatesPointFourSecondsApartAndNoMove) {
    addFullUltimate("S0", C_Enum::CharacterType::Sage);
    addFullUltimate("T0", C_Enum::CharacterType::Cel);
    engine::PlayerPrefs::SetInt(FightingUI::kAutoSetting, 1);
    startBattle();
    runFor(kStart + 1.1);
    EXPECT_EQ(sentCount(CmdDefine::SAGE_SKILL_FIGHTING), 1u);
    EXPECT_EQ(sentCount(CmdDefine::CELESTIAL_SKILL_FIGHTING), 0u);
    runFor(FightingUI::kAutoSkillGap);
    EXPECT_EQ(sentCount(CmdDefine::CELESTIAL_SKILL_FIGHTING), 1u);
    EXPECT_EQ(sent(CmdDefine::SAGE_SKILL_FIGHTING)[0].getText("skill_id"), "SS0001");
    EXPECT_FALSE(sent(CmdDefine::CELESTIAL_SKILL_FIGHTING)[0].containsKey("skill_id"));
    // The board move waits for the skills: automatic play is still on and no move went out.
    runFor(3.0);
    EXPECT_TRUE(screen->isAuto);
    EXPECT_FALSE(screen->TurnPlayPuzzle);
    EXPECT_EQ(sentCount(CmdDefine::MOVE_DOT_IN_FIGHTING), 0u);
}

TEST_F(FightingUITest, TheAutoSettingIsStoredAtEachToggleAndATutorialBattleStartsWithItOff) {
    const auto look = [&] {
        return screen->btnAuto->gameObject()->getComponent<engine::Image>()->sprite();
    };
    EXPECT_EQ(look(), FightingUI::kAutoOffSprite) << "the off look before any touch";
    screen->OnAuto();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FightingUI::kAutoSetting), 1);
    EXPECT_TRUE(board->isAuto);
    EXPECT_EQ(look(), FightingUI::kAutoOnSprite);
    screen->OnAuto();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FightingUI::kAutoSetting), 0);
    EXPECT_FALSE(board->isAuto);
    EXPECT_EQ(look(), FightingUI::kAutoOffSprite);

    engine::PlayerPrefs::SetInt(FightingUI::kAutoSetting, 1);
    screen->isTut3 = true;
    startBattle();
    engine.step();
    EXPECT_FALSE(screen->isAuto);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FightingUI::kAutoSetting), 0);
    EXPECT_FALSE(screen->btnAuto->gameObject()->activeSelf());
}

TEST_F(FightingUITest, FleeingAsksFirstAndSendsTheRequestOnlyInALiveFight) {
    struct Case {
        const char* name;
        bool replay;
        bool ended;
        std::size_t requests;
    };
    std::size_t expected = 0;
    for (const Case c : {Case{"live", false, false, 1}, Case{"replay", true, false, 0},
                         Case{"ended", false, true, 0}}) {
        SCOPED_TRACE(c.name);
        screen->isReplay = c.replay;
        FightingHandle::isEndGame = c.ended;
        screen->isFlee = screen->shouldBreak = false;
        screen->OnFlee();
        DialogConfirm* dialog = openDialog(GameManager::instance->NotiConfirmPrf);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->textNotiLabel->text(), GameManager::Translate("GamePlay_NoticeExit"));
        EXPECT_EQ(sentCount(CmdDefine::FLEE_FIGHTING), expected);
        ASSERT_TRUE(dialog->btnYes->click());
        expected += c.requests;
        EXPECT_EQ(sentCount(CmdDefine::FLEE_FIGHTING), expected);
        EXPECT_TRUE(screen->isFlee);
        EXPECT_TRUE(screen->shouldBreak);
        EXPECT_FALSE(screen->isChangeTurn);
    }
}

TEST_F(FightingUITest, AFlightFromTheTowerOrTheMissionBoardAsksForThatScreensDataAgain) {
    struct Case {
        const char* name;
        C_Enum::ETeamType kind;
        std::size_t tower, board;
    };
    std::vector<std::pair<std::string, std::int32_t>> asked;
    struct RestoredDoor {
        ServerRequests::Door previous;
        ~RestoredDoor() { testing_support::replaceDoor(std::move(previous)); }
    } const restored{testing_support::replaceDoor(
        [&asked](const std::string& extension, const engine::ParamObject& params) {
            asked.emplace_back(extension, params.getInt(CmdDefine::CMDID));
        })};
    const auto sentTo = [&asked](std::string_view extension, std::int32_t cmdid) {
        return static_cast<std::size_t>(
            std::count(asked.begin(), asked.end(), std::pair{std::string(extension), cmdid}));
    };
    std::size_t tower = 0, board = 0;
    for (const Case c : {Case{"tower", C_Enum::ETeamType::TOWER, 1, 0},
                         Case{"mission", C_Enum::ETeamType::MISSION_OUTPOST, 0, 1},
                         Case{"campaign", C_Enum::ETeamType::CAMPAIGN, 0, 0}}) {
        SCOPED_TRACE(c.name);
        GameManager::instance->typeBattle = static_cast<int>(c.kind);
        screen->OnFlee();
        DialogConfirm* dialog = openDialog(GameManager::instance->NotiConfirmPrf);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->textNotiLabel->text().find("mission"), std::string::npos)
            << dialog->textNotiLabel->text();
        ASSERT_TRUE(dialog->btnYes->click());
        tower += c.tower;
        board += c.board;
        EXPECT_EQ(sentTo("tower", CmdDefine::LOAD_SCENE_TOWER), tower);
        EXPECT_EQ(sentTo("mission", CmdDefine::GET_LIST_MISSION_INFO), board);
    }
}

TEST_F(FightingUITest, TheTurnCounterAndTheMapBonusDescription) {
    screen->UpdateTurn(4);
    EXPECT_EQ(screen->round, 4);
    EXPECT_EQ(screen->txtTurn->text(), "Turn 4");

    GameManager::instance->dicsMapBonus.add("MB_T", 2);
    screen->textBonusMap->setText("before");
    screen->LoadBgrMap("BG_1", "MB_missing");
    EXPECT_EQ(screen->textBonusMap->text(), "before");
    screen->LoadBgrMap("BG_1", "MB_T");
    EXPECT_EQ(screen->textBonusMap->text(),
              GameManager::Translate("MB_T_desc_0") + "\n" + GameManager::Translate("MB_T_desc_1"));
}

TEST_F(FightingUITest, TheFleeDialogHoldsTheTurnClockUntilThePlayerAnswersNo) {
    startBattle();
    runFor(kStart + 10.5);
    ASSERT_EQ(screen->Time_Play, 35.0f);
    screen->OnFlee();
    DialogConfirm* dialog = openDialog(GameManager::instance->NotiConfirmPrf);
    ASSERT_NE(dialog, nullptr);
    // Longer than a whole turn: nothing counts down and nothing is sent behind the dialog.
    runFor(60.0);
    EXPECT_EQ(screen->Time_Play, 35.0f);
    EXPECT_EQ(screen->txtTimer->text(), "35");
    EXPECT_EQ(sentCount(CmdDefine::MOVE_DOT_IN_FIGHTING), 0u);
    ASSERT_TRUE(dialog->btnNo->click());
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    runFor(5.5);  // the clock goes on in whole seconds from the answer
    EXPECT_EQ(screen->Time_Play, 30.0f);
    EXPECT_FALSE(screen->isFlee);
}

TEST_F(FightingUITest, ATimedOutTurnTellsThePlayerItHasPassed) {
    const auto toasts = [] {
        std::vector<std::string> texts;
        for (engine::Transform* t : GameManager::instance->transform()->children())
            if (auto* toast = t->gameObject()->getComponent<TempNoti>())
                texts.push_back(toast->tempNotiText);
        return texts;
    };
    const std::string notice = GameManager::Translate(FightingUI::kTimeOutTerm);
    ASSERT_NE(notice, FightingUI::kTimeOutTerm);  // the term has a text
    startBattle();
    runFor(kStart + 44.5);
    EXPECT_TRUE(toasts().empty());
    runFor(1.0);
    ASSERT_EQ(sentCount(CmdDefine::MOVE_DOT_IN_FIGHTING), 1u);
    EXPECT_EQ(toasts(), std::vector<std::string>{notice});
}

TEST_F(FightingUITest, TheScreenSaysWhoseTurnItIs) {
    const std::string mine = GameManager::Translate(FightingUI::kOwnTurnTerm);
    const std::string theirs = GameManager::Translate(FightingUI::kEnemyTurnTerm);
    ASSERT_NE(mine, theirs);
    const auto shown = [this] { return screen->txtTurnOwner->text(); };
    // The join names who moves first.
    for (const bool first : {false, true}) {
        FightingHandle::isTeam = first;
        screen->UpdateTurn(0);
        EXPECT_EQ(shown(), first ? mine : theirs);
    }
    startBattle();
    runFor(kStart + 1.0);
    EXPECT_EQ(shown(), mine);
    screen->ChangePlayRPG();  // the move is handed over to playback
    EXPECT_EQ(shown(), theirs);
    screen->UpdateTurn(3);  // a later turn packet as it arrives leaves the label to the turn
    EXPECT_EQ(shown(), theirs);
    screen->StartCoroutine(screen->Mec_ChangeTurnPuzzle());
    EXPECT_EQ(shown(), mine);
}

TEST_F(FightingUITest, ACombinedMoveShowsTheComboTextOverTheBoardAndItLeavesAfterwards) {
    PuzzleGamePlay::BoardPuzzle& rules = board->board();
    const auto eaten = [&rules](PuzzleGamePlay::Point cell) {
        PuzzleGamePlay::BoardPuzzle::FollowStep step{
            PuzzleGamePlay::BoardPuzzle::TypeFollow::EatNormal, {}, {}};
        const PuzzleGamePlay::Puzzle gem = *rules.getDicBoard().find(cell);
        PuzzleGamePlay::Puzzle after = gem;
        after.markEaten();
        step.before.set(cell, gem);
        step.after.set(cell, after);
        return step;
    };
    rules.queueFollow = {eaten({0, 0}), eaten({0, 1})};
    rules.queueComboBonus = {1, 2};
    engine::Animator* combo = board->textCombo.get();
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->gameObject()->activeInHierarchy());
    const engine::RoutineHandle move = engine::scheduler().start(board->Mec_Play());
    ASSERT_TRUE(frameUntil([&] { return board->comboMatch == 2; }));
    EXPECT_TRUE(combo->gameObject()->activeInHierarchy());
    EXPECT_EQ(board->textComboCount->text(), "2");
    EXPECT_EQ(board->textComboMultiplier->text(), "1.1");
    ASSERT_TRUE(frameUntil([&] { return !move.isRunning(); }));
    runFor(1.0);  // the leaving clip plays out
    EXPECT_FALSE(combo->gameObject()->activeInHierarchy());
}

}  // namespace
