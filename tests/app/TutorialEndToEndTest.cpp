// The client binary driven by an input script through the first minutes of a new player on
// the first server, against the in-process local server: the referral panel, the story
// (skipped), the naming with the display-name reply, then the campaign entry through the first
// battle setup into the first tutorial battle, played to its end, with a screenshot at each
// step. The progress saves (user 1021) are checked against the server's request log.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kFirstMinutes =
    R"(# A new player: referral, story, naming.
wait-scene HomeGame
wait 90
screenshot referral
tap 640 500             # the referral panel's "Skip"
wait 150                # the story opens and shows its page after 1.5 s
screenshot story
tap 1180 50             # the story's "Skip"
wait 60
screenshot naming-1
tap 1140 640            # "Next"
wait 20
screenshot naming-2
tap 640 190             # the name field
text Rook7
tap 640 295             # "OK": the display-name request
wait 40
screenshot named
tap 1140 640            # "Next"
wait 20
screenshot naming-3
tap 1140 640            # "Next": the naming is over
wait 60
screenshot after-naming
)";

// The naming again, then on: the campaign's battle button, the setup's steps (Gaandar, Erik,
// Leif dragged from slot 2 to slot 3, the start button) and the tutorial battle's fixed board,
// where a swap other than (2,3)-(3,3) is refused and that one is played.
constexpr const char* kFirstBattle =
    R"(wait-screen DialogueSystem
tap 1180 50             # the first station's story: "Skip"
wait 60
screenshot campaign
tap 1080 600            # "BATTLE", where the hand points
wait-screen BattleSetUp
wait 60
screenshot setup-1
tap 1140 640            # "Next": the hand on T1040
wait 30
screenshot setup-gaandar
tap 75 610              # T1040: the hand on T1006 after 0.3 s
wait 40
screenshot setup-erik
tap 290 610             # T1006: the pixie's next text
wait 40
screenshot setup-2
tap 1140 640            # "Next": the hand on T1018
wait 30
screenshot setup-leif
tap 205 610             # T1018 goes to slot 2; the hand loops to slot 3
wait 45
screenshot setup-drag
drag 482 415 287 229 30 # slot 2 to slot 3
wait 30
screenshot setup-3
tap 1140 640            # "Next": the hand on the start button
wait 30
screenshot setup-start
tap 1170 620            # "FIGHT"
wait 240
screenshot battle
wait 20                 # the hand moves on from (2,3) toward (3,3)
screenshot battle-hand
drag 485 511 547 511 12 # (3,0) with (3,1): refused
wait 60
screenshot battle-refused
drag 670 572 670 511 12 # (2,3) with (3,3): the tutorial's swap
wait 30
screenshot battle-swapped
wait 240
screenshot battle-step-1
tap 1140 640            # "Next": the actions play
wait 60
screenshot battle-step-2
)";

// The first tutorial battle to its end: the actions of the first move, the pixie at the next
// turn, then any swap on the refilled board, whose turn ends the fight.
constexpr const char* kFirstBattleEnd =
    R"(wait 300               # both turns play; the next turn stops at the pixie
screenshot battle-turn-2
tap 1140 640            # "Next": the board is free
wait 60
screenshot battle-free
drag 485 335 547 335 12 # (6,0) with (6,1): three of a kind on the top row
wait 600
screenshot battle-end
)";

// The campaign after the naming: the first station's story dialogue types its sentences,
// continues to the next sentence, and is skipped.
constexpr const char* kFirstStageDialogue =
    R"(wait-screen DialogueSystem
screenshot dialogue-typing
wait 90                 # one letter a frame: the sentence is typed out
screenshot dialogue-typed
tap 640 620             # the box: the next sentence
wait 90
screenshot dialogue-next
tap 1180 50             # "Skip"
wait 30
screenshot dialogue-skipped
)";

class TutorialEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("tutorial.json"); }

    /// The stages of the progress saves, in the order sent.
    std::vector<std::string> savedStages() const {
        std::vector<std::string> stages;
        for (const auto& request : server->requests()) {
            if (request.extension == "user" && request.cmdid == 1021)
                stages.push_back(request.params.getText("stage"));
        }
        return stages;
    }
    std::vector<devserver::ReceivedRequest> sent(const std::string& extension,
                                                 std::int32_t cmdid) const {
        std::vector<devserver::ReceivedRequest> found;
        for (const auto& request : server->requests())
            if (request.extension == extension && request.cmdid == cmdid) found.push_back(request);
        return found;
    }
};

/// True when `expected` occurs in `sent` in order (other entries may come between).
bool inOrder(const std::vector<std::string>& sent, const std::vector<std::string>& expected) {
    std::size_t next = 0;
    for (const std::string& stage : sent)
        if (next < expected.size() && stage == expected[next]) ++next;
    return next == expected.size();
}

TEST_F(TutorialEndToEnd, ANewPlayerPassesTheReferralTheStoryAndTheNaming) {
    const Outcome run = play(kFirstMinutes);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    int renames = 0;
    for (const auto& request : server->requests()) {
        if (request.extension != "user" || request.cmdid != 1004) continue;
        ++renames;
        EXPECT_EQ(request.params.getText("dName"), "Rook7");
    }
    EXPECT_EQ(renames, 1);

    const std::vector<std::string> stages = savedStages();
    const std::vector<std::string> expected = {"1,-1,0,1", "2,-1,0,1", "0,1,0,1", "0,1,0,2",
                                               "0,1,0,3",  "0,1,0,4",  "0,2,0,1"};
    EXPECT_TRUE(inOrder(stages, expected))
        << "saves in order; sent: " << ::testing::PrintToString(stages);

    const std::filesystem::path screens = folder / "screens";
    const auto referral = shotImage(screens, "referral");
    const auto story = shotImage(screens, "story");
    const auto naming = shotImage(screens, "naming-1");
    const auto nameBox = shotImage(screens, "naming-2");
    const auto named = shotImage(screens, "named");
    for (const auto* image : {&referral, &story, &naming, &nameBox, &named})
        ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);
    const Box wholeScreen{0, 0, 1280, 720};
    const Box nameField{320, 120, 640, 240};
    EXPECT_GT(changedPixels(referral, story, wholeScreen), 200000) << "the story covers all";
    EXPECT_GT(changedPixels(story, naming, wholeScreen), 200000) << "the story goes";
    EXPECT_GT(changedPixels(naming, nameBox, nameField), 10000) << "the name box opens";
    EXPECT_GT(changedPixels(nameBox, named, nameField), 100) << "the typed name";
}

TEST_F(TutorialEndToEnd, TheFirstSetupLeadsIntoTheTutorialBattlesOneAllowedSwap) {
    const Outcome run = play(std::string(kFirstMinutes) + kFirstBattle + kFirstBattleEnd);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;

    // The setup's steps 2 to 4 are saved in turn, then the battle's steps 2 and 3.
    const std::vector<std::string> stages = savedStages();
    EXPECT_TRUE(inOrder(stages, {"0,2,0,1", "0,2,0,2", "0,2,0,3", "0,2,0,4", "0,3,0,2", "0,3,0,3"}))
        << ::testing::PrintToString(stages);
    // Starting the battle marks the first setup finished; the fight's end marks FIGHTING_11.
    const auto saves = sent("user", 1021);
    const auto marks = [](const devserver::ReceivedRequest& save, std::int32_t tutorial) {
        const std::vector<std::int32_t> finished = save.params.getIntArray("stage_v2");
        return std::find(finished.begin(), finished.end(), tutorial) != finished.end();
    };
    const auto setupDone = std::find_if(saves.begin(), saves.end(),
                                        [&marks](const auto& save) { return marks(save, 2); });
    ASSERT_NE(setupDone, saves.end());
    EXPECT_FALSE(marks(*setupDone, 3)) << "the fight is not won when it starts";
    EXPECT_TRUE(marks(saves.back(), 2));
    EXPECT_TRUE(marks(saves.back(), 3))
        << ::testing::PrintToString(saves.back().params.getIntArray("stage_v2"));

    EXPECT_EQ(sent("campaign", 22000).size(), 1u);
    // The refused swap sends nothing; the tutorial's swap and the last one each send a move.
    const auto moves = sent("fighting", 23001);
    ASSERT_EQ(moves.size(), 2u);

    const std::filesystem::path screens = folder / "screens";
    const auto gaandar = shotImage(screens, "setup-gaandar");
    const auto erik = shotImage(screens, "setup-erik");
    const auto leif = shotImage(screens, "setup-leif");
    const auto dragHint = shotImage(screens, "setup-drag");
    const auto placed = shotImage(screens, "setup-3");
    const auto start = shotImage(screens, "setup-start");
    const auto battle = shotImage(screens, "battle");
    const auto hand = shotImage(screens, "battle-hand");
    const auto refused = shotImage(screens, "battle-refused");
    const auto swapped = shotImage(screens, "battle-swapped");
    const auto turnTwo = shotImage(screens, "battle-turn-2");
    const auto released = shotImage(screens, "battle-free");
    const auto end = shotImage(screens, "battle-end");
    for (const auto* image : {&gaandar, &erik, &leif, &dragHint, &placed, &start, &battle, &hand,
                              &refused, &swapped, &turnTwo, &released, &end})
        ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);
    const Box firstCard{40, 590, 110, 110};
    const Box thirdCard{260, 590, 110, 110};
    const Box slotThree{140, 177, 120, 100};
    const Box startButton{1075, 585, 190, 110};
    const Box swapCells{640, 480, 60, 120};
    EXPECT_GT(changedPixels(gaandar, erik, firstCard), 1000) << "the hand leaves T1040";
    EXPECT_GT(changedPixels(gaandar, erik, thirdCard), 1000) << "and points at T1006";
    EXPECT_GT(changedPixels(leif, dragHint, slotThree), 500) << "the hint moves to slot 3";
    EXPECT_GT(changedPixels(dragHint, placed, slotThree), 1000) << "T1018 in slot 3";
    EXPECT_GT(changedPixels(placed, start, startButton), 1000) << "the hand on the start";
    const Box tutorialPair{600, 450, 160, 190};
    EXPECT_GT(changedPixels(battle, hand, tutorialPair), 300) << "the hand moves over the pair";
    // The hand moves over the tutorial's pair, so the refused swap is judged on its own cells.
    const Box refusedCells{455, 480, 125, 62};
    EXPECT_LT(changedPixels(battle, refused, refusedCells), 200) << "the refused swap";
    EXPECT_GT(changedPixels(refused, swapped, swapCells), 1000) << "the tutorial's swap";
    const Box pixieBox{40, 420, 400, 280};
    const Box wholeScreen{0, 0, 1280, 720};
    EXPECT_GT(changedPixels(turnTwo, released, pixieBox), 10000) << "the pixie goes at step 3";
    EXPECT_GT(changedPixels(released, end, wholeScreen), 200000) << "the victory panel";
}

TEST_F(TutorialEndToEnd, TheFirstStationsStoryTypesItsSentencesAndIsSkipped) {
    const Outcome run = play(std::string(kFirstMinutes) + kFirstStageDialogue);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    // The naming's end saves the setup's step 1, and the skip saves the script's progress
    // again there.
    const std::vector<std::string> stages = savedStages();
    EXPECT_EQ(std::count(stages.begin(), stages.end(), "0,2,0,1"), 2)
        << ::testing::PrintToString(stages);

    const std::filesystem::path screens = folder / "screens";
    const auto naming = shotImage(screens, "after-naming");
    const auto typing = shotImage(screens, "dialogue-typing");
    const auto typed = shotImage(screens, "dialogue-typed");
    const auto next = shotImage(screens, "dialogue-next");
    const auto skipped = shotImage(screens, "dialogue-skipped");
    for (const auto* image : {&naming, &typing, &typed, &next, &skipped})
        ASSERT_EQ(image->rgba.size(), 1280u * 720u * 4u);
    const Box sentence{120, 530, 1040, 160};
    const Box wholeScreen{0, 0, 1280, 720};
    EXPECT_GT(changedPixels(typing, typed, sentence), 500) << "the sentence types out";
    EXPECT_GT(changedPixels(typed, next, sentence), 500) << "the next sentence";
    EXPECT_GT(changedPixels(next, skipped, wholeScreen), 20000) << "the box goes";
}

}  // namespace
