// Sage skills on the board: the server's extra object or the fixed table picks the element and
// the count; malformed objects change nothing; a board left without a move is reshuffled.
#include <gtest/gtest.h>

#include "BoardScreenFixture.h"
#include "platform/net/ParamObject.h"

namespace {

using namespace board_test;

// Counting lines and columns from 0, each cell holds (line + column) % 5, so no two neighbours are
// equal. That gives nine each of 0 and 1 and eight each of 2, 3 and 4, which leaves enough other
// gems for the largest count asked.
constexpr const char* kMixed =
    "0 1 2 3 4 0\n1 2 3 4 0 1\n2 3 4 0 1 2\n3 4 0 1 2 3\n4 0 1 2 3 4\n0 1 2 3 4 0\n1 2 3 4 0 1";

class SageBoardSkillTest : public BoardScreenTest {
protected:
    int countOf(PuzzleType element) const {
        int count = 0;
        rules.getDicBoard().forEach(
            [&](Point, const Puzzle& gem) { count += gem.type == element; });
        return count;
    }
    static engine::ParamObject extra(std::vector<std::int32_t> nonElement, std::string target) {
        engine::ParamObject object;
        object.putIntArray("nonElement", std::move(nonElement));
        object.putText("target", std::move(target));
        return object;
    }
    /// Runs the recolour and its view animations out.
    void settle() {
        // A fixed number of frames instead of a condition; the view is compared with the rules
        // board only after they have run.
        for (int i = 0; i < 150; ++i) engine.step();
    }
};

TEST_F(SageBoardSkillTest, TheExtraObjectOrTheTableDecidesHowManyGemsChange) {
    // A number after "ramdom_" sets the count, and texts such as "all" or "x" leave it to the
    // table: SS0085 gives 3 with "ramdom_3" but 8 with "all". A "ramdom" text without a usable
    // number changes nothing and does not fall back to the table. Nor does an empty element list
    // or the special kind 10.
    const struct {
        const char* id;
        std::vector<std::int32_t> nonElement;
        const char* target;
        PuzzleType element;
        int changed;
    } cases[] = {
        {"SS0085", {2}, "ramdom_3", PuzzleType::ICE, 3},  // the count wins over the table
        {"SS0085", {2}, "all", PuzzleType::ICE, 8},
        {"SS0084", {0}, "default", PuzzleType::FIRE, 6},
        {"SS0026", {0}, "x", PuzzleType::FIRE, 4},
        {"SS0058", {4}, "x", PuzzleType::GROUND, 6},
        {"SS9999", {0}, "x", PuzzleType::FIRE, 0},
        {"SS0085", {2}, "ramdom_x", PuzzleType::ICE, 0},
        {"SS0085", {2}, "ramdom_", PuzzleType::ICE, 0},
        {"SS0085", {2}, "ramdom_-3", PuzzleType::ICE, 0},
        {"SS0085", {2}, "ramdom", PuzzleType::ICE, 0},
        {"SS0085", {}, "ramdom_3", PuzzleType::ICE, 0},
        {"SS0085", {10}, "ramdom_3", PuzzleType::Bomb, 0},
    };
    for (const auto& c : cases) {
        show(kMixed);
        const BoardMap before = rules.getDicBoard();
        const int had = countOf(c.element);
        controller->SageSkill(c.id, extra(c.nonElement, c.target));
        // Checked before any frame runs, so the rules board must change within the call itself;
        // only the view follows later.
        EXPECT_EQ(countOf(c.element) - had, c.changed) << c.id << " " << c.target;
        // Counting the changed cells as well catches a gem of the wanted element being lost while
        // another is gained, which the difference in totals would hide.
        int differing = 0;
        rules.getDicBoard().forEach([&](Point cell, const Puzzle& gem) {
            const Puzzle* old = before.find(cell);
            if (old->type == gem.type) return;
            ++differing;
            EXPECT_EQ(gem.type, c.element);
            // Gems that already have the element must not be picked, or fewer than the promised
            // number would really change.
            EXPECT_NE(old->type, c.element);
        });
        EXPECT_EQ(differing, c.changed) << c.id << " " << c.target;
        settle();
        EXPECT_EQ(viewBoard(), rules.getDicBoard()) << c.id;
    }
}

// SS0085 has a table entry, yet an extra object with a missing or wrongly typed key does not fall
// back to it. Only a call without the object, as in the reshuffle test, does.
TEST_F(SageBoardSkillTest, AnExtraObjectWithoutItsKeysChangesNothing) {
    engine::ParamObject noTarget;
    noTarget.putIntArray("nonElement", {2});
    engine::ParamObject noElement;
    noElement.putText("target", "ramdom_3");
    engine::ParamObject wrongType;
    wrongType.putText("nonElement", "2");
    wrongType.putText("target", "ramdom_3");
    for (const engine::ParamObject* object : {&noTarget, &noElement, &wrongType}) {
        show(kMixed);
        const BoardMap before = rules.getDicBoard();
        controller->SageSkill("SS0085", *object);
        EXPECT_EQ(rules.getDicBoard(), before) << object->toJson();
    }
}

TEST_F(SageBoardSkillTest, TheTableMatchesItsSkillIds) {
    EXPECT_EQ(BoardPuzzleController::sageSkillEntry("SS0084")->gems, 6);
    EXPECT_EQ(BoardPuzzleController::sageSkillEntry("SS0088")->element, PuzzleType::LIGHTING);
    EXPECT_FALSE(BoardPuzzleController::sageSkillEntry(""));
}

TEST_F(SageBoardSkillTest, EightAskedOfFiveTurnsFiveThenReshufflesWithSwipingOff) {
    // Five cells hold gems (0, 1, 3, 4 and 0) and the rest are L, which the skill leaves alone, so
    // five of the eight asked can change.
    show(
        "0 L L L L 1\nL L L L L L\nL L 3 L L L\nL L L L L L\nL L L L L L\nL L L L L L\n"
        "4 L L L L 0");
    controller->SageSkill("SS0085");
    EXPECT_EQ(countOf(PuzzleType::ICE), 5);
    bool closed = false;
    // Waits for swiping to go off and come back on. Without the closed flag the loop would end at
    // once if swiping were still on at the start. The limit of 500 frames keeps a failure from
    // hanging the test.
    for (int i = 0; i < 500 && !(closed && controller->isCanSwipe); ++i) {
        engine.step();
        closed = closed || !controller->isCanSwipe;
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(controller->isCanSwipe);
    EXPECT_TRUE(BoardPuzzle::checkCanPlayPuzzle(rules.getDicBoard()));
}

}  // namespace
