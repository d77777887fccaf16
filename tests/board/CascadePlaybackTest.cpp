// The cascade on the gem views: Set lightning and its countdown, Bombs beside a firing Set,
// the combo text, the board speed, falls, the reshuffle, the recolouring and the bolt geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "BoardScreenFixture.h"
#include "battle/FighterTemplate.h"
#include "battle/I_HeroControl.h"
#include "battle/animations/FighterScriptSettings.h"
#include "data/M_Character.h"
#include "platform/anim/Animator.h"
#include "platform/media/MediaContent.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

namespace {

using namespace board_test;
using TypeFollow = BoardPuzzle::TypeFollow;

// Feeds the controller hand-built cascade steps, or a real move, and checks what the gem views,
// effects and counters do while they are played. Tests that need an exact step queue put eaten()
// results in rules.queueFollow, run Mec_Play and read the board afterwards or stop at a chosen
// comboMatch. CascadeInBattleTest adds the battle view, whose hero and combo text the mana and
// text checks need. The last two tests call static functions and need no board. Boards are written
// top row first; this one alternates 3 and 4, so it has no line until a swap is made.
constexpr const char* kCheckerboard =
    "3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n3 4 3 4 3 4";
// Each row is the one above shifted by one, which puts equal gems on diagonals; the reshuffle test
// asserts first that no move exists here.
constexpr const char* kNoMoves =
    "0 1 2 3 4 0\n1 2 3 4 0 1\n2 3 4 0 1 2\n3 4 0 1 2 3\n4 0 1 2 3 4\n0 1 2 3 4 0\n1 2 3 4 0 1";
// An ICE Set at (3, 3) and five lone ICE gems.
constexpr const char* kIceSet =
    "2 4 3 4 3 2\n4 3 4 3 4 3\n3 4 2 4 3 4\n4 3 4 S2 4 3\n3 4 3 4 3 4\n4 3 4 3 4 3\n2 4 3 4 3 2";

class CascadePlaybackTest : public BoardScreenTest {
protected:
    /// An eat step of the listed cells: each is eaten and parked ten rows up.
    BoardPuzzle::FollowStep eaten(std::initializer_list<Point> cells,
                                  TypeFollow type = TypeFollow::EatNormal) {
        // Reads each gem from the rules and marks a copy as eaten, so building a step leaves the
        // rules board as it was. The listed cells have to be on the board already.
        BoardPuzzle::FollowStep step{type, {}, {}};
        for (const Point cell : cells) {
            const Puzzle gem = *rules.getDicBoard().find(cell);
            Puzzle after = gem;
            after.markEaten();
            step.before.set(cell, gem);
            step.after.set(cell, after);
        }
        return step;
    }
    void play() { runToEnd(controller->Mec_Play()); }
    int bolts() const { return countNamed(BoardTemplates::kLightning); }
};

/// The cascade on the battle view's own board, with its combo text and its playback, and an
/// ICE hero of a shipped kind on the field.
class CascadeInBattleTest : public CascadePlaybackTest {
protected:
    void SetUp() override {
        // The content folder is a global setting and has to point at the shipped files before the
        // view and the fighters are built; TearDown sets it back.
        engine::media::setContentFolder(QUORLITH_SOURCE_DIR "/content");
        FighterScriptSettings::reset();
        buildBattleView();
        FighterTemplate::registerAll();
        auto hero = std::make_shared<M_Character>();
        hero->isEx = true;
        hero->actor_id = "A1";
        hero->id = "T1009";
        hero->element = "E402";  // ICE
        hero->max_hp = hero->current_hp = 1000;
        hero->max_ep = 1000;
        hero->max_skill = 100;
        battlePlayback->RecTeam({hero}, {});
        runUntil([&] { return battlePlayback->Objs.contains("A1"); }, 5.0);
        iceHero = battlePlayback->heroView("A1");
        ASSERT_NE(iceHero, nullptr);
    }
    void TearDown() override {
        FighterScriptSettings::reset();
        engine::media::setContentFolder("content");
    }
    I_HeroControl* iceHero = nullptr;
};

TEST_F(CascadeInBattleTest, AnIceSetCountsItsTargetsAndItselfAndWaitsForItsFiveBolts) {
    show(kIceSet);
    controller->MinMaxTimeMoveBui = {0.0f, 0.0f};  // orbs leave as their gems go
    const std::int32_t energyBefore = iceHero->character().current_ep;
    controller->isCanSwipe = false;
    rules.SelectPoint = {3, 3};
    // Fires the Set in place: SelectPoint names its cell and no second cell is given, so no swap
    // takes part.
    controller->OnNoSwipe();
    // Six entries: five ICE gems and the Set's own cell, which is struck off at once.
    EXPECT_EQ(controller->lstCheck, 5);
    EXPECT_EQ(bolts(), 5);
    EXPECT_TRUE(controller->isMECPlay);
    // lstCheck counts down as the bolts finish. comboMatch is still 0 when it reaches 0 and rises
    // only afterwards, which shows that the eat step was held back until then.
    runUntil([&] { return controller->lstCheck == 0; }, 10.0);
    EXPECT_EQ(controller->comboMatch, 0);  // the step waited for the last bolt
    runUntil([&] { return controller->comboMatch == 1; });
    engine.step(2);  // an orb is counted the frame after it leaves
    // An orb for each of the five gems, none for the spent Set.
    EXPECT_EQ(controller->SkillHeroIce, 5);
    EXPECT_EQ(controller->SkillHeroFire + controller->SkillHeroForest +
                  controller->SkillHeroLighting + controller->SkillHeroGround,
              0);
    // Mana arrives after the orbs have left, so the test waits for the first change and then
    // expects the whole sum in it.
    runUntil([&] { return iceHero->character().current_ep != energyBefore; }, 5.0);
    EXPECT_EQ(iceHero->character().current_ep - energyBefore, 6 * BoardPuzzle::MANA_HERO)
        << "the step's mana: five gems and the Set";
    runUntil([&] { return !controller->isRequestEatPuzzle; });
    EXPECT_EQ(bolts(), 0);
}

TEST_F(CascadePlaybackTest, ABombBesideAFiringSetBlastsLater) {
    const struct {
        bool withSet;
        double blastAfter;
    } cases[] = {{false, 0.0}, {true, 1.75 / 2.0}};
    for (const auto& c : cases) {
        show(c.withSet ? kIceSet : kCheckerboard);
        // The gem is changed in the rules after show, so the views are laid out again below;
        // without that they would still show a plain gem.
        rules.getDicBoard().find({0, 1})->type = PuzzleType::Bomb;
        rules.getDicBoard().find({0, 1})->TargetTypePuzzle = PuzzleType::FIRE;
        controller->layOutViews();
        engine.step();
        rules.queueFollow.clear();
        rules.queueFollow.push_back(c.withSet ? eaten({{3, 3}, {0, 1}}) : eaten({{0, 1}}));
        const double start = engine::Time::time();
        engine::RoutineHandle playback = engine::scheduler().start(controller->Mec_Play());
        runUntil([&] { return countNamed(BoardTemplates::kBombBlast) > 0; }, 3.0);
        // Alone, the Bomb blasts at once; beside a firing Set it waits 1.75 / 2.0 = 0.875 s. The
        // tolerance allows for one frame.
        EXPECT_NEAR(engine::Time::time() - start, c.blastAfter, 0.021) << c.withSet;
        runUntil([&] { return !playback.isRunning(); });
        EXPECT_EQ(countNamed(BoardTemplates::kBombBlast), 0);  // cleared with its step
    }
}

TEST_F(CascadeInBattleTest, ComboCountsShowTheirMultiplierFromTheSecondPassOn) {
    show(kCheckerboard);
    rules.queueFollow = {eaten({{0, 0}}), eaten({{0, 1}}), eaten({{0, 2}}), eaten({{0, 3}})};
    // One bonus per eat step, matched by position. The text shows the bonus n as the count and 1 +
    // (n - 1) / 10 as the multiplier: 2 gives 1.1, 3 gives 1.2 and 11 gives 2.
    rules.queueComboBonus = {1, 2, 3, 11};
    engine::RoutineHandle playback = engine::scheduler().start(controller->Mec_Play());
    engine::Animator& combo = *controller->textCombo.get();
    const struct {
        int step;
        const char* count;
        const char* multiplier;
        const char* state;
    } cases[] = {{2, "2", "1.1", "TextCombo_XuatHien"},
                 {3, "3", "1.2", "TextCombo_Increase"},
                 {4, "11", "2", "TextCombo_Increase"}};
    runUntil([&] { return controller->comboMatch == 1; });
    EXPECT_FALSE(combo.gameObject()->activeSelf());  // a single combo shows nothing
    for (const auto& c : cases) {
        runUntil([&] { return controller->comboMatch == c.step; });
        EXPECT_EQ(controller->textComboCount.get()->text(), c.count);
        EXPECT_EQ(controller->textComboMultiplier.get()->text(), c.multiplier);
        EXPECT_EQ(combo.currentStateName(), c.state);
    }
    runUntil([&] { return !playback.isRunning(); });
    EXPECT_EQ(combo.currentStateName(), "TextCombo_AnDi");
}

TEST_F(CascadePlaybackTest, EachEatStepSpeedsTheBoardUpByATenth) {
    show(kCheckerboard);
    rules.queueFollow = {eaten({{0, 0}}), eaten({{0, 1}}), eaten({{0, 2}})};
    EXPECT_FLOAT_EQ(controller->Speed_Board, 2.0f);
    play();
    // Three steps add 0.1 each: 2.0 + 0.3 = 2.3. Compounding by ten percent would give 2.662
    // instead.
    EXPECT_FLOAT_EQ(controller->Speed_Board, 2.3f);
    EXPECT_TRUE(rules.queueFollow.empty());
    EXPECT_FALSE(controller->isMECPlay);
}

TEST_F(CascadePlaybackTest, AFallWithoutItsRefillIsDroppedAndASetWithoutAViewDoesNotStall) {
    show(kIceSet);
    // A fall with no refill step queued after it. Its gem is keyed by (1,0) but carries the point
    // (0,0); the step is logged and dropped, so the view at (1,0) stays where it is.
    BoardPuzzle::FollowStep fall{TypeFollow::MoveAfterEat, {}, {}};
    fall.after.set({1, 0}, Puzzle({0, 0}, PuzzleType::ICE));
    // The Set's view is gone: its bolts never fly.
    for (auto& ref : controller->lstGo) {
        if (ref.get()->getLocation() == Point(3, 3)) ref = nullptr;
    }
    rules.queueFollow = {eaten({{3, 3}}), fall};
    testing_support::ScopedLogCapture log;
    play();
    EXPECT_TRUE(log.contains("MEC PLAY Puzzle Not Exist"));
    EXPECT_EQ(controller->viewAt({1, 0})->getLocation(), Point(1, 0));
    EXPECT_EQ(controller->lstCheck, 0);
}

TEST_F(CascadePlaybackTest, AfterARealMoveEveryViewShowsItsCellsGem) {
    for (const std::uint64_t seed : {3u, 11u, 29u}) {
        // A seeded generator makes the refills repeatable. Assigning a new BoardPuzzle also
        // replaces the board, so show has to come after it.
        rules = BoardPuzzle(seed);
        show(kCheckerboard);
        // The swap puts a 3 at (3,2) and a 4 at (3,3), which makes two upright lines of three:
        // rows 2 to 4 in column 2 and in column 3.
        runToEnd(controller->Mec_MoveListPuzzle({3, 2}, {3, 3}, false));
        runUntil([&] { return !controller->isRequestEatPuzzle; });
        engine.runFor(1.0);  // the last landings settle
        rules.getDicBoard().forEach([&](Point cell, const Puzzle& gem) {
            const Puzzle_Prefab* view = controller->viewAt(cell);
            ASSERT_NE(view, nullptr) << cell.ToString();
            EXPECT_EQ(view->puzzle, gem) << cell.ToString();
            EXPECT_TRUE(view->gameObject()->activeSelf());
            EXPECT_EQ(view->gameObject()->name(), Puzzle_Prefab::dotName(cell));
            expectAt(view->transform()->localPosition(),
                     BoardPuzzleController::dicsTransformPosition(cell));
        });
    }
}

TEST_F(CascadePlaybackTest, ABoardLeftWithoutAMoveIsReshuffledAndTheBoardFollowsTheViews) {
    show(kNoMoves);
    ASSERT_FALSE(BoardPuzzle::checkCanPlayPuzzle(rules.getDicBoard()));
    // This test queues no step, so playing comes straight to the check for a possible move and
    // reshuffles.
    play();
    EXPECT_TRUE(BoardPuzzle::checkCanPlayPuzzle(rules.getDicBoard()));
    EXPECT_TRUE(rules.getDicBoard() == viewBoard());
    for (const auto& ref : controller->lstGo) {
        EXPECT_EQ(ref.get()->gameObject()->name(),
                  Puzzle_Prefab::dotName(ref.get()->getLocation()));
        expectAt(ref.get()->transform()->localPosition(),
                 BoardPuzzleController::dicsTransformPosition(ref.get()->getLocation()));
    }
}

TEST_F(CascadePlaybackTest, ARecolourTakesAtMostTheCandidatesThereAre) {
    show(
        "0 0 2 0 0 2\n0 0 0 0 0 0\n0 2 0 0 0 0\n0 0 0 0 0 0\n0 0 0 2 0 0\n0 0 0 0 0 0\n"
        "2 0 0 0 0 0");
    // The board holds 37 gems of kind 0 and five of kind 2, so a request for 8 can convert five at
    // most; the result is 37 + 5 = 42.
    runToEnd(controller->ChangePuzzlePieces(PuzzleType::FIRE, 8));
    int fire = 0;
    rules.getDicBoard().forEach(
        [&](Point, const Puzzle& gem) { fire += gem.type == PuzzleType::FIRE; });
    EXPECT_EQ(fire, 42);
    for (const auto& ref : controller->lstGo) EXPECT_EQ(ref.get()->puzzle.type, PuzzleType::FIRE);
    EXPECT_EQ(countNamed(BoardTemplates::kReplaceFire), 0);  // puffs gone
}

TEST(MatchSound, RisesWithEachEatStepOfTheTurnUpToTheFifth) {
    const struct {
        int step;
        const char* path;
    } cases[] = {
        {1, "Sounds/FX/match_1_1"}, {5, "Sounds/FX/match_1_5"}, {6, "Sounds/FX/match_1_5"}};
    // Step 6 gets the fifth sound again, so the path is held at 5 rather than naming a sixth.
    for (const auto& c : cases) EXPECT_EQ(BoardPuzzleController::matchSoundPath(c.step), c.path);
}

TEST(BoltGeometry, RowsAndColumnsUseCellStepsAndDiagonalsTheCellCentres) {
    const struct {
        Point from;
        Point to;
        float angle;
        float length;
    } cases[] = {
        {{3, 3}, {5, 3}, 0.0f, 0.36f},        {{3, 3}, {1, 3}, 180.0f, 0.36f},
        {{3, 3}, {3, 5}, 270.0f, 0.36f},      {{3, 3}, {3, 0}, 90.0f, 0.54f},
        {{0, 0}, {1, 1}, -45.971f, 0.25035f},
    };
    for (const auto& c : cases) {
        // Angle 0 points to higher x and 270 to higher y. Straight bolts are 0.18 a cell: two
        // cells give 0.36, three give 0.54. The diagonal is -45.971 and not -45 because the
        // spacing of cell centres differs between the two axes.
        const auto [rotation, scale] = BoardPuzzleController::CalLightningOf2Obj(c.from, c.to);
        EXPECT_NEAR(rotation.z, c.angle, 1e-3) << c.to.ToString();
        EXPECT_NEAR(scale.y, c.length, 1e-4) << c.to.ToString();
        EXPECT_EQ(scale.x, 1.0f);
    }
}

}  // namespace
