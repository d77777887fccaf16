// The skill steps: position functions, the parabola, the melee move timeline at both battle
// speeds, knock-backs by side, mirror steps, effects with their hits, and the dark screen.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "battle/CanvasFx.h"
#include "battle/CanvasFxTemplate.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Scheduler.h"
#include "shell/C_PlaySoundSpineAnim.h"
#include "support/LogCapture.h"

#include "SkillFixture.h"

namespace {

using engine::Vec3;
using skill_test::near;
using skill_test::SkillFixture;

// ----- position functions -------------------------------------------------------------------

TEST(SkillPositions, DisXAndDisABCGiveTheirPoints) {
    struct Case {
        const char* name;
        Vec3 got;
        Vec3 want;
    };
    const Case cases[] = {
        {"DisX to the right side", C_LibSkill::DisX({1, 2, 3}, -2, true), {-1, 2, 3}},
        {"DisX mirrored for the left", C_LibSkill::DisX({1, 2, 3}, -2, false), {3, 2, 3}},
        {"DisOffset mirrors only x",
         C_LibSkill::DisOffset({0, 0, 0}, {1, 2, 3}, false),
         {-1, 2, 3}},
        {"DisABC with A = B takes angle 0", C_LibSkill::DisABC({2, 1, 7}, {2, 1, 0}, 3), {5, 1, 7}},
        {"DisABC toward A keeps A's z", C_LibSkill::DisABC({0, 5, 1}, {0, 0, 0}, 2), {0, 2, 1}},
        {"DisABC on a diagonal",
         C_LibSkill::DisABC({4, 4, 0}, {1, 1, 9}, std::sqrt(2.0f)),
         {2, 2, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(near(c.got, c.want))
            << c.name << ": " << c.got.x << ", " << c.got.y << ", " << c.got.z;
}

TEST(SkillPositions, TheParabolaFollowsItsClosedForm) {
    const Vec3 start{1, -2, 0};
    const Vec3 end{5, 4, 6};
    for (const float height : {0.0f, 1.0f, 5.0f, -2.0f}) {
        for (const float s : {0.0f, 0.25f, 0.5f, 1.0f, 3.0f}) {
            const double c = std::min(s, 1.0f);
            const double y = -2.0 + 6.0 * c + 4.0 * height * c * (1.0 - c);
            const Vec3 got = C_LibSkill::P(start, end, height, s);
            EXPECT_NEAR(got.x, 1.0 + 4.0 * c, 1e-5) << "h " << height << " s " << s;
            EXPECT_NEAR(got.y, y, 1e-5) << "h " << height << " s " << s;
            EXPECT_NEAR(got.z, 6.0 * c, 1e-5) << "h " << height << " s " << s;
        }
        EXPECT_NEAR(C_LibSkill::P(start, end, height, 0.5f).y - (start.y + end.y) / 2, height, 1e-5)
            << "height above the line at the middle";
    }
}

TEST(SkillPositions, AimAngleStaysWithinAQuarterTurnAndHandlesVerticalAndZeroShots) {
    struct Case {
        Vec3 end;
        float degrees;
    };
    const Case cases[] = {
        {{2, 2, 0}, 45.0f}, {{-2, 2, 0}, -45.0f}, {{-2, -2, 0}, 45.0f}, {{3, 0, 0}, 0.0f},
        {{0, 4, 0}, 90.0f}, {{0, -4, 0}, -90.0f}, {{0, 0, 5}, 0.0f},
    };
    for (const Case& c : cases) {
        const float got = C_LibSkill::AimAngle({0, 0, 0}, c.end);
        EXPECT_FALSE(std::isnan(got));
        EXPECT_NEAR(got, c.degrees, 1e-3) << c.end.x << ", " << c.end.y;
    }
}

class SkillSteps : public SkillFixture {};

TEST_F(SkillSteps, GHeroAveragesTheTargetsAndKeepsTheCallersZ) {
    engine::GameObject* caller = engine::GameObject::create("caller");
    caller->transform()->setPosition({9, 9, -4});
    const auto a = fighter("a", 1, {2, 4, 1});
    const auto b = fighter("b", 1, {-1, 0, 1});
    const auto c = fighter("c", 1, {8, -7, 1});
    EXPECT_TRUE(near(C_LibSkill::GHero(*caller->transform(), {a}), {2, 4, -4}));
    EXPECT_TRUE(near(C_LibSkill::GHero(*caller->transform(), {a, b, c}), {3, -1, -4}));
    EXPECT_TRUE(near(C_LibSkill::GHero(*caller->transform(), {}), {9, 9, -4}))
        << "no target: the caller's own position";
}

TEST_F(SkillSteps, DisMidStandsBesideTheMiddleOfEitherSide) {
    const Vec3 right = playback->pointMR.get()->transform()->position();
    const Vec3 left = playback->pointML.get()->transform()->position();
    EXPECT_TRUE(near(C_LibSkill::DisMid(-2, true), right + Vec3{-2, 0, 0}));
    EXPECT_TRUE(near(C_LibSkill::DisMid(-2, false), left + Vec3{2, 0, 0}));
}

// ----- the melee timeline -------------------------------------------------------------------

struct Timeline {
    double leaves = -1, arrives = -1, leavesAgain = -1, home = -1, hit = -1;
};

class MeleeTimeline : public SkillFixture, public ::testing::WithParamInterface<float> {};

TEST_P(MeleeTimeline, TheTypicalMeleeSkillKeepsItsGameTimesAtEverySpeed) {
    const float speed = GetParam();
    manager->myTimeScale = speed;
    const Vec3 slot{-3, 0, 0};
    const auto hero = fighter("hero", 0, slot);
    const auto target = fighter("target", 1, {3, 0, 0});
    const Vec3 finish = C_LibSkill::DisX(positionOf(target), -2.3f, true);
    engine::scheduler().start(C_LibSkill::_MoveTo(transformOf(hero), finish, 0.15f, 0.8f, 0.3f));
    engine::scheduler().start(C_LibSkill::_FxHit({target}, {}, 0.8f));

    Timeline seen;
    for (int frame = 0; frame < 200; ++frame) {
        engine.step();
        const double now = engine::Time::time();
        const Vec3 at = positionOf(hero);
        if (seen.leaves < 0 && !near(at, slot)) seen.leaves = now;
        if (seen.arrives < 0 && near(at, finish, 1e-3f)) seen.arrives = now;
        if (seen.arrives >= 0 && seen.leavesAgain < 0 && !near(at, finish, 1e-3f))
            seen.leavesAgain = now;
        if (seen.leavesAgain >= 0 && seen.home < 0 && near(at, slot)) seen.home = now;
        if (seen.hit < 0 && !reactions.empty()) seen.hit = reactions.front().time;
    }
    // Each wait and move lands on whole frames: allow three frames of game time.
    const double slack = 3 * 0.02 * speed;
    EXPECT_NEAR(seen.leaves * speed, 0.15, slack);
    EXPECT_NEAR(seen.arrives * speed, 0.45, slack);
    EXPECT_NEAR(seen.hit * speed, 0.8, slack);
    EXPECT_NEAR(seen.leavesAgain * speed, 1.25, slack);
    EXPECT_NEAR(seen.home * speed, 1.45, slack);
    EXPECT_EQ(transformOf(hero)->localPosition(), (Vec3{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(BattleSpeeds, MeleeTimeline, ::testing::Values(1.75f, 2.5f));

TEST_F(SkillSteps, AMoveWithoutComebackHoldsThenJumpsHome) {
    const auto hero = fighter("hero", 0, {0, 0, 0});
    engine::scheduler().start(
        C_LibSkill::_MoveTo(transformOf(hero), {4, 0, 0}, 0, 1.0f, 0.2f, false));
    std::vector<Vec3> path;
    for (int frame = 0; frame < 60; ++frame) {
        engine.step();
        path.push_back(positionOf(hero));
    }
    std::size_t lastAway = 0;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (!near(path[i], {0, 0, 0})) lastAway = i;
    ASSERT_GT(lastAway, 0u);
    EXPECT_TRUE(near(path[lastAway], {4, 0, 0})) << "no return flight: it leaves from finish";
    EXPECT_TRUE(near(path[lastAway + 1], {0, 0, 0}));
}

TEST_F(SkillSteps, AParabolicMoveRisesAboveTheLineAndEndsHome) {
    const auto hero = fighter("hero", 0, {0, 0, 0});
    engine::scheduler().start(
        C_LibSkill::_MoveTo(transformOf(hero), {4, 0, 0}, 0, 0.1f, 0.5f, true, true, 2));
    float highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine.step();
        highest = std::max(highest, positionOf(hero).y);
    }
    EXPECT_GT(highest, 0.5f);
    EXPECT_EQ(transformOf(hero)->localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(SkillSteps, AMoveOfAnObjectThatGoesAwayStopsQuietly) {
    const auto hero = fighter("hero", 0, {0, 0, 0});
    const engine::RoutineHandle move =
        engine::scheduler().start(C_LibSkill::_MoveTo(transformOf(hero), {4, 0, 0}, 0, 0.1f, 1.0f));
    engine.step(3);
    engine::Destroy(hero.get()->gameObject());
    engine.step(3);
    EXPECT_FALSE(move.isRunning());
}

TEST_F(SkillSteps, AKnockPushesEachSideOutwardAndBringsItBack) {
    const auto left = fighter("left", 0, {-3, 0, 0});
    const auto right = fighter("right", 1, {3, 0, 0});
    engine::scheduler().start(
        C_LibSkill::_FxHit({left, right}, {}, 0, true, 0, 1, 0, 0.5f, 0.05f, {1, 0.5f, 0}));
    engine.step(8);
    EXPECT_TRUE(near(positionOf(left), {-4, 0.5f, 0})) << "team 0 mirrored";
    EXPECT_TRUE(near(positionOf(right), {4, 0.5f, 0}));
    engine.step(40);
    EXPECT_TRUE(near(positionOf(left), {-3, 0, 0}));
    EXPECT_TRUE(near(positionOf(right), {3, 0, 0}));
    EXPECT_EQ(reactions.size(), 2u);
}

// ----- mirrors ------------------------------------------------------------------------------

TEST_F(SkillSteps, CheckChaoticTurnsOnlyAConfusedAttackerOfItsOwnSide) {
    struct Case {
        int targetTeam;
        bool isPos34;
        int idx;
        bool turns;
    };
    const Case cases[] = {
        {1, false, 0, false}, {0, false, 0, true}, {0, true, 2, false},
        {0, true, 3, true},   {0, true, 4, true},
    };
    for (const Case& c : cases) {
        const auto hero = fighter("hero", 0, {0, 0, 0}, c.idx);
        const auto target = fighter("target", c.targetTeam, {2, 0, 0});
        engine::scheduler().start(C_LibSkill::_CheckChaotic(hero, target, 0.1f, 0.5f, c.isPos34));
        engine.step(10);
        EXPECT_EQ(transformOf(hero)->localScale().x < 0, c.turns)
            << "team " << c.targetTeam << " pos34 " << c.isPos34 << " idx " << c.idx;
        engine.step(30);
        EXPECT_EQ(transformOf(hero)->localScale().x, 1.0f) << "restored";
    }
}

TEST_F(SkillSteps, TwoCheckChaotic2CallsFrameARangedAttack) {
    const auto hero = fighter("hero", 0, {0, 0, 0});
    const auto ally = fighter("ally", 0, {2, 0, 0});
    engine::scheduler().start(C_LibSkill::_CheckChaotic2(hero, ally));
    engine.step();
    EXPECT_EQ(transformOf(hero)->localScale().x, -1.0f);
    engine::scheduler().start(C_LibSkill::_CheckChaotic2(hero, ally, 0.2f));
    engine.step(10);
    EXPECT_EQ(transformOf(hero)->localScale().x, 1.0f);
}

// ----- effects and hits ---------------------------------------------------------------------

TEST_F(SkillSteps, CreateFxTurnsScaledEffectsForTheRightSideAndGivesTheSound) {
    addEffect("Fx/Scaled", true);
    addEffect("Fx/Plain", false);
    const auto left = fighter("left", 0, {-3, 0, 0});
    const auto right = fighter("right", 1, {3, 0, 0});
    struct Case {
        C_LibSkill::Fighter target;
        const char* fx;
        bool isSfx;
        float scaleX;
    };
    const Case cases[] = {{right, "Fx/Scaled", true, -1},
                          {left, "Fx/Scaled", false, 1},
                          {right, "Fx/Plain", true, 1}};
    for (const Case& c : cases) {
        engine::GameObject* fx = C_LibSkill::CreateFx(c.target, c.fx, c.isSfx);
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->transform()->parent(), transformOf(c.target));
        EXPECT_EQ(fx->transform()->localScale().x, c.scaleX) << c.fx;
        EXPECT_EQ(fx->getComponent<C_PlaySoundSpineAnim>() != nullptr, c.isSfx);
    }
    engine::GameObject* placed = C_LibSkill::CreateFx(left, "Fx/Plain", false, true, {7, 8, 0});
    EXPECT_TRUE(near(placed->transform()->position(), {7, 8, 0}));
    EXPECT_EQ(C_LibSkill::CreateFx(left), nullptr) << "no template, no effect";
}

TEST_F(SkillSteps, FxHitOnBuffTargetsCountsOffBuffedWithTheSoundOnTheFirstOnly) {
    addEffect("Fx/Heal", false);
    const auto a = fighter("a", 0, {-3, 0, 0});
    const auto b = fighter("b", 0, {-4, 0, 0});
    playback->Beaten = 2;
    playback->Buffed = 2;
    engine::scheduler().start(C_LibSkill::_FxHit({a, b}, "Fx/Heal", 0.2f, false, 0.1f));
    EXPECT_TRUE(reactions.empty());
    engine.step(20);
    ASSERT_EQ(reactions.size(), 2u);
    EXPECT_TRUE(reactions[0].isBuff && reactions[1].isBuff);
    EXPECT_EQ(playback->Buffed, 0);
    EXPECT_EQ(playback->Beaten, 2);
    std::vector<bool> sounds;
    for (const auto& target : {a, b}) {
        ASSERT_EQ(transformOf(target)->childCount(), 1);
        const engine::GameObject* fx = transformOf(target)->getChild(0)->gameObject();
        EXPECT_EQ(fx->name(), "Fx/Heal");
        sounds.push_back(fx->getComponent<C_PlaySoundSpineAnim>() != nullptr);
    }
    EXPECT_EQ(sounds, (std::vector<bool>{true, false}));
}

TEST_F(SkillSteps, FxHitWithAnEmptyListDoesNothing) {
    addEffect("Fx/Hit", false);
    engine::scheduler().start(C_LibSkill::_FxHit({}, "Fx/Hit"));
    engine.step(3);
    EXPECT_EQ(made["Fx/Hit"], 0);
}

TEST_F(SkillSteps, FxHitOneMakesOneEffectAndPushesTargetsAwayFromIt) {
    addEffect("Fx/Blast", false);
    engine::GameObject* field = engine::GameObject::create("field");
    const auto a = fighter("a", 1, {3, 0, 0});
    const auto b = fighter("b", 1, {0, 3, 0});
    engine::scheduler().start(C_LibSkill::_FxHitOne(
        {a, b}, field->transform(), {0, 0, 0}, "Fx/Blast", 0, true, 0, 2, 0, 0.5f, 0.05f, {}, 5));
    engine.step(6);
    EXPECT_EQ(made["Fx/Blast"], 1);
    const engine::GameObject* blast = findNamed("Fx/Blast");
    ASSERT_NE(blast, nullptr);
    EXPECT_NE(blast->getComponent<C_PlaySoundSpineAnim>(), nullptr);
    EXPECT_TRUE(near(positionOf(a), {5, 0, 0}, 1e-3f));
    EXPECT_TRUE(near(positionOf(b), {0, 5, 0}, 1e-3f));
    EXPECT_EQ(reactions.size(), 2u);
}

TEST_F(SkillSteps, FxHitOneWithoutATemplateLogsAndStillLandsItsHits) {
    testing_support::ScopedLogCapture log;
    const auto a = fighter("a", 1, {3, 0, 0});
    playback->Beaten = 1;
    engine::scheduler().start(C_LibSkill::_FxHitOne({a}));
    engine.step(3);
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(playback->Beaten, 0) << "the skill does not hang on a missing effect";
}

// ----- the dark screen ----------------------------------------------------------------------

class DarkScreen : public SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        canvas = buildCanvasFx(*battleRoot)->getComponent<CanvasFx>();
    }
    engine::SkeletonAnimation* skeletonOf(const C_LibSkill::Fighter& view) {
        auto* skeleton = view.get()->gameObject()->addComponent<engine::SkeletonAnimation>();
        skeleton->setSortingOrder(2);
        return skeleton;
    }
    bool dark() const { return canvas->dark.get()->activeSelf(); }
    CanvasFx* canvas = nullptr;
};

TEST_F(DarkScreen, DarkensAndLiftsTheHeroAndTargetsForItsTime) {
    const auto hero = fighter("hero", 0, {0, 0, 0});
    const auto target = fighter("target", 1, {3, 0, 0});
    const auto bystander = fighter("bystander", 1, {4, 0, 0});
    engine::SkeletonAnimation* heroSkeleton = skeletonOf(hero);
    engine::SkeletonAnimation* targetSkeleton = skeletonOf(target);
    engine::SkeletonAnimation* otherSkeleton = skeletonOf(bystander);
    engine::scheduler().start(
        C_LibSkill::_DarkScreen(hero, 0.1f, 1.0f, C_LibSkill::Fighters{target}));
    EXPECT_FALSE(dark());
    engine.step(5);
    EXPECT_TRUE(dark());
    EXPECT_EQ(heroSkeleton->sortingOrder(), 5);
    EXPECT_EQ(targetSkeleton->sortingOrder(), 5);
    EXPECT_EQ(otherSkeleton->sortingOrder(), 2);
    engine.step(40);
    EXPECT_FALSE(dark());
    EXPECT_EQ(heroSkeleton->sortingOrder(), 2);
    EXPECT_EQ(targetSkeleton->sortingOrder(), 2);
}

TEST_F(DarkScreen, AnEmptyListLiftsOnlyTheHeroAndNoListDoesNothing) {
    const auto hero = fighter("hero", 0, {0, 0, 0});
    engine::SkeletonAnimation* heroSkeleton = skeletonOf(hero);
    engine::scheduler().start(C_LibSkill::_DarkScreen(hero, 0, 1.0f, C_LibSkill::Fighters{}));
    engine.step();
    EXPECT_TRUE(dark());
    EXPECT_EQ(heroSkeleton->sortingOrder(), 5);
    engine.step(40);

    testing_support::ScopedLogCapture log;
    engine::scheduler().start(C_LibSkill::_DarkScreen(hero, 0, 1.0f));
    engine.step(2);
    EXPECT_FALSE(dark());
    EXPECT_EQ(heroSkeleton->sortingOrder(), 2);
    EXPECT_EQ(log.errors(), 1);
}

}  // namespace
