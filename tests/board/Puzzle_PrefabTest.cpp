// The gem view as the board's gem template builds it: its look per kind, its names on the board
// and when parked, the timing of its slides and falls at board speed, the Set and hit effects
// and the touch collider.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BoardTemplates.h"
#include "board/Puzzle_Prefab.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteRenderer.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

using PuzzleGamePlay::Point;
using PuzzleGamePlay::Puzzle;
using PuzzleGamePlay::Puzzle_Prefab;
using PuzzleGamePlay::PuzzleType;

class Puzzle_PrefabTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        for (const char* path : {"Sprites/Puzzle/Fighting/3", "Sprites/Puzzle/Fighting/10_2",
                                 "Sprites/Puzzle/Fighting/11_0", "Sprites/Puzzle/Fighting/100"})
            engine::SpriteCatalog::define(path, {.width = 4, .height = 4, .alpha = {}});
        PuzzleGamePlay::BoardTemplates::registerAll();
        engine::GameObject* object = engine::Instantiate(PuzzleGamePlay::BoardTemplates::kGemView);
        ASSERT_NE(object, nullptr);
        view = object->getComponent<Puzzle_Prefab>();
        ASSERT_NE(view, nullptr) << "the gem template has no gem view";
        // The link the board gives each of its views, over this test's stand-in board.
        view->boardLink = {board, [](Point cell) { return cellPosition(cell); },
                           [this] { return speedBoard; }};
    }

    static engine::Vec3 cellPosition(Point cell) {
        return {static_cast<float>(cell.y), static_cast<float>(cell.x), 0.0f};
    }
    bool shown(const engine::ObjRef<engine::SkeletonAnimation>& skeleton) const {
        return skeleton.get()->gameObject()->activeSelf();
    }
    engine::Vec3 localPosition() const { return view->transform()->localPosition(); }
    engine::ClipPlayer& clips() const { return *view->anim.get(); }
    engine::SpriteRenderer& sprite() const { return *view->spriteRenderer.get(); }

    engine::GameObject* board = engine::GameObject::create("Board");
    Puzzle_Prefab* view = nullptr;
    float speedBoard = 1.0f;
};

TEST_F(Puzzle_PrefabTest, AGemWhoseArtIsMissingKeepsItsSpriteNameSoThatItStillDraws) {
    const struct {
        Puzzle gem;
        const char* sprite;
    } cases[] = {
        {{{1, 1}, PuzzleType::FIRE}, "Sprites/Puzzle/Fighting/0"},
        {{{2, 3}, PuzzleType::Bomb, PuzzleType::FOREST}, "Sprites/Puzzle/Fighting/10_1"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(engine::SpriteCatalog::find(c.sprite), nullptr) << c.sprite;
        view->UpdateDataAndUI(c.gem);
        EXPECT_EQ(sprite().sprite(), c.sprite);
    }
}

TEST_F(Puzzle_PrefabTest, EachKindShowsItsSpriteAndSpecialsTheirLoopingLook) {
    const struct {
        Puzzle gem;
        const char* sprite;
        const char* special;  // nullptr: both skeletal looks hidden
    } cases[] = {
        {{{1, 1}, PuzzleType::LIGHTING}, "Sprites/Puzzle/Fighting/3", nullptr},
        {{{1, 1}, PuzzleType::Bomb, PuzzleType::ICE}, "Sprites/Puzzle/Fighting/10_2", "Bomb"},
        {{{1, 1}, PuzzleType::Set, PuzzleType::FIRE}, "Sprites/Puzzle/Fighting/11_0", "Lightning"},
    };
    for (const auto& c : cases) {
        view->UpdateDataAndUI(c.gem);
        EXPECT_EQ(sprite().sprite(), c.sprite);
        EXPECT_EQ(sprite().sortingOrder(), Puzzle_Prefab::kSortingOrder);
        EXPECT_EQ(sprite().maskInteraction(), engine::SpriteMaskInteraction::VisibleInsideMask);
        EXPECT_FALSE(shown(view->skeletonHit));
        EXPECT_EQ(shown(view->skeletonSpecial), c.special != nullptr);
        if (c.special) {
            EXPECT_EQ(view->skeletonSpecial.get()->animationName(0), c.special);
            EXPECT_TRUE(view->skeletonSpecial.get()->isLooping(0));
        }
        EXPECT_EQ(view->puzzle, c.gem);
    }
    view->UpdateType(PuzzleType::LIGHTING);
    EXPECT_EQ(sprite().sprite(), "Sprites/Puzzle/Fighting/3");
    EXPECT_FALSE(shown(view->skeletonSpecial));
}

TEST_F(Puzzle_PrefabTest, ALockDrawsOneBelowAfterItsFirstLayoutAndANoneGemIsWarnedAbout) {
    view->Init({{0, 0}, PuzzleType::LOCK_100});
    EXPECT_EQ(sprite().sortingOrder(), Puzzle_Prefab::kSortingOrder - 1);
    view->UpdateDataAndUI({{0, 0}, PuzzleType::LOCK_100});
    EXPECT_EQ(sprite().sortingOrder(), Puzzle_Prefab::kSortingOrder);

    testing_support::ScopedLogCapture log;
    view->Init({{0, 0}, PuzzleType::NONE});
    EXPECT_TRUE(log.contains("Puzzle NONE SPRITE: "));
}

TEST_F(Puzzle_PrefabTest, AViewOnTheBoardIsADotAndAParkedOneIsAPoolingObjectAboveItsColumn) {
    view->Init({{2, 4}, PuzzleType::FIRE});
    engine::scheduler().start(view->Mec_changeGrid({0, 4}, false, 0.0f, 1.0f));
    EXPECT_EQ(view->gameObject()->name(), "Dot (0,4)");
    EXPECT_EQ(view->getLocation(), Point(0, 4));
    engine.runFor(1.0);
    EXPECT_NEAR(localPosition().x, 4.0f, 1e-4f);
    EXPECT_NEAR(localPosition().y, 0.0f, 1e-4f);

    view->puzzle.markEaten();
    view->ResetPosition();
    EXPECT_EQ(view->gameObject()->name(), "Pooling Object (10,4)");
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_EQ(localPosition(), (engine::Vec3{4.0f, Puzzle_Prefab::kParkHeight, 0.0f}));
    EXPECT_FALSE(view->boxCollider.get()->isHittable());
}

TEST_F(Puzzle_PrefabTest, SlidesAndFallsRunAtBoardSpeed) {
    view->Init({{3, 3}, PuzzleType::FIRE});
    view->transform()->setLocalPosition(cellPosition({3, 3}));
    // A swap slide at TimeScale 2 takes 0.125 s.
    const engine::RoutineHandle slide =
        engine::scheduler().start(view->Mec_changeGrid({3, 2}, true, 0.0f, 2.0f));
    engine.runFor(0.08);
    EXPECT_TRUE(slide.isRunning());
    EXPECT_GT(localPosition().x, 2.0f);
    engine.runFor(0.12);  // short of the 0.25 s of board speed 1
    EXPECT_NEAR(localPosition().x, 2.0f, 1e-4f);
    engine.runFor(0.2);
    EXPECT_FALSE(slide.isRunning());
    EXPECT_FALSE(clips().isPlaying());  // a swap has no landing pulse

    // A fall with delay 0.075 at TimeScale 2 starts after 0.0375 s and pulses 0.125 s later.
    view->transform()->setLocalPosition({2.0f, 6.0f, 0.0f});
    engine::scheduler().start(view->Mec_changeGrid({0, 2}, false, 0.075f, 2.0f));
    engine.step(1);
    EXPECT_EQ(localPosition().y, 6.0f);
    engine.runFor(0.1);
    EXPECT_LT(localPosition().y, 6.0f);
    EXPECT_FALSE(clips().isPlaying("scalepuzzle"));
    engine.runFor(0.06);
    EXPECT_TRUE(clips().isPlaying("scalepuzzle"));
    EXPECT_FLOAT_EQ(clips().speed("scalepuzzle"), 1.0f);
    engine.runFor(0.5);
    EXPECT_NEAR(localPosition().y, 0.0f, 1e-4f);
}

TEST_F(Puzzle_PrefabTest, AViewWhoseBoardIsGoneTakesItsCellButDoesNotMove) {
    view->Init({{3, 3}, PuzzleType::FIRE});
    view->transform()->setLocalPosition({3.0f, 3.0f, 0.0f});
    engine::Destroy(board);
    engine.step(1);
    const engine::RoutineHandle slide =
        engine::scheduler().start(view->Mec_changeGrid({3, 4}, true, 0.0f, 1.0f));
    engine.runFor(0.5);
    EXPECT_FALSE(slide.isRunning());
    EXPECT_EQ(view->gameObject()->name(), "Dot (3,4)");
    EXPECT_EQ(localPosition(), (engine::Vec3{3.0f, 3.0f, 0.0f}));
}

TEST_F(Puzzle_PrefabTest, ANewSpecialGrowsFromAFifthOfItsSize) {
    view->Init({{1, 1}, PuzzleType::ICE});
    view->Mec_UpdatePuzzleAndAnimSpecial(PuzzleType::Bomb, PuzzleType::ICE, 1.0f);
    EXPECT_EQ(view->puzzle.type, PuzzleType::Bomb);
    EXPECT_EQ(sprite().sprite(), "Sprites/Puzzle/Fighting/10_2");
    EXPECT_EQ(view->transform()->localScale(), (engine::Vec3{0.2f, 0.2f, 1.0f}));
    engine.runFor(0.6);
    EXPECT_FLOAT_EQ(view->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(view->transform()->localScale().y, 1.0f);
}

TEST_F(Puzzle_PrefabTest, AFiringSetDrawsAboveItsNeighboursAndBoltsFlashInTheirElement) {
    view->Init({{1, 1}, PuzzleType::Set, PuzzleType::ICE});
    view->PlayAnimSet();
    EXPECT_EQ(sprite().sortingOrder(), Puzzle_Prefab::kSortingOrderFiring);
    EXPECT_EQ(view->skeletonSpecial.get()->sortingOrder(), Puzzle_Prefab::kSortingOrderFiring);
    EXPECT_EQ(sprite().maskInteraction(), engine::SpriteMaskInteraction::None);
    EXPECT_EQ(view->skeletonSpecial.get()->animationName(0), "Lightning_Active");
    EXPECT_TRUE(clips().isPlaying("ActiveSet_Rotation"));

    speedBoard = 2.3f;
    view->PlayAnimSet_Done();
    EXPECT_TRUE(clips().isPlaying("ActiveSet_Done"));
    EXPECT_FLOAT_EQ(clips().speed("ActiveSet_Done"), 2.3f);

    const struct {
        PuzzleType element;
        const char* flash;
    } flashes[] = {{PuzzleType::FIRE, "red"},
                   {PuzzleType::FOREST, "green"},
                   {PuzzleType::ICE, "blue"},
                   {PuzzleType::LIGHTING, "yellow"},
                   {PuzzleType::GROUND, "purple"}};
    for (const auto& f : flashes) {
        view->showHitLighting(f.element);
        EXPECT_TRUE(shown(view->skeletonHit));
        EXPECT_EQ(view->skeletonHit.get()->animationName(0), f.flash);
    }
}

TEST_F(Puzzle_PrefabTest, TheColliderOuterRingAndHintFollowTheirSwitches) {
    view->Init({{1, 1}, PuzzleType::FIRE});
    view->DeActiveBoxColider(true);
    EXPECT_FALSE(view->boxCollider.get()->isHittable());
    view->DeActiveBoxColider(false);
    EXPECT_TRUE(view->boxCollider.get()->isHittable());

    view->TriggerOuter(false);
    EXPECT_FALSE(view->OuterPuzzle.get()->activeSelf());
    view->TriggerOuter(true);
    EXPECT_TRUE(view->OuterPuzzle.get()->activeSelf());

    view->PlayAnim(0);
    EXPECT_TRUE(clips().isPlaying("hint"));
    view->transform()->setLocalScale({1.2f, 1.2f, 1.0f});
    view->StopAnim();
    EXPECT_FALSE(clips().isPlaying());
    EXPECT_EQ(view->transform()->localScale(), engine::Vec3::one());
}

TEST_F(Puzzle_PrefabTest, ResetWithEffectShrinksFadesThenRestoresAndParksWithoutHiding) {
    view->Init({{2, 5}, PuzzleType::FIRE});
    view->transform()->setLocalPosition({5.0f, 2.0f, 0.0f});
    const engine::RoutineHandle reset = engine::scheduler().start(view->Mec_Reset(true, 1.0f));
    EXPECT_EQ(view->gameObject()->name(), "Pooling Object (2,5)");
    engine.runFor(0.4);
    EXPECT_TRUE(reset.isRunning());
    EXPECT_LT(sprite().color().a, 1.0f);
    engine.runFor(0.5);
    EXPECT_FALSE(reset.isRunning());
    EXPECT_EQ(sprite().color(), engine::Color::white());
    EXPECT_EQ(view->transform()->localScale(), engine::Vec3::one());
    EXPECT_EQ(localPosition(), (engine::Vec3{5.0f, Puzzle_Prefab::kParkHeight, 0.0f}));
    EXPECT_TRUE(view->gameObject()->activeSelf());
}

TEST_F(Puzzle_PrefabTest, AHintedGemSwellsAndShrinksWhileItsHintPlaysAndThenKeepsItsSize) {
    view->Init({{1, 1}, PuzzleType::FIRE});
    view->PlayAnim(0);
    float largest = 0.0f;
    float smallest = 10.0f;
    for (int frame = 0; frame < 60; ++frame) {  // more than one wobble
        engine.step();
        const float scale = view->transform()->localScale().x;
        largest = std::max(largest, scale);
        smallest = std::min(smallest, scale);
    }
    EXPECT_GT(largest, 1.1f);
    EXPECT_LT(smallest, 1.02f);
    EXPECT_GE(smallest, 1.0f);

    // Another clip takes over: the gem is its own size again.
    engine.runFor(0.15);
    ASSERT_GT(view->transform()->localScale().x, 1.02f);
    view->PlayAnimSet();
    engine.step();
    EXPECT_EQ(view->transform()->localScale(), engine::Vec3::one());
    engine.runFor(0.3);
    EXPECT_EQ(view->transform()->localScale(), engine::Vec3::one());
}

}  // namespace
