// The event candy: burst, an unscaled hang, the flight to the counter, and counting only on
// arrival; the counter icon's increase animation.

#include <gtest/gtest.h>

#include <memory>

#include "battle/BattleStartup.h"
#include "battle/C_CandyEF.h"
#include "battle/C_IconCandy.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include "SkillFixture.h"

namespace {

using engine::Vec3;
using skill_test::near;
using skill_test::SkillFixture;

std::shared_ptr<const engine::AnimatorControllerDef> iconController() {
    auto def = std::make_shared<engine::AnimatorControllerDef>();
    def->parameters.push_back({.name = C_IconCandy::kIncrease});
    def->states.push_back(
        {.name = "Idle", .clip = {.name = "Idle", .length = 0, .loop = true, .events = {}}});
    def->states.push_back(
        {.name = "Incre",
         .clip = {
             .name = "Incre", .length = engine::secondsToTicks(0.5), .loop = false, .events = {}}});
    def->transitions.push_back({.from = "",
                                .to = "Incre",
                                .conditions = {{.parameter = C_IconCandy::kIncrease}},
                                .exitTime = std::nullopt});
    return def;
}

class Candies : public SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        engine::GameObject* label = engine::GameObject::create("TotalCandy");
        playback->txtTotalCandy = label->addComponent<engine::Text>();
        engine::GameObject* icon = engine::GameObject::create("IconCandy");
        icon->setActive(false);
        icon->addComponent<engine::Animator>()->setController(iconController());
        icon->addComponent<C_IconCandy>();
        icon->setActive(true);
        playback->IconCandy = icon->getComponent<C_IconCandy>();
        counter = icon->getComponent<engine::Animator>();
    }

    C_CandyEF* candy() {
        engine::GameObject* object = engine::GameObject::create("candy");
        engine::GameObject* picture = engine::GameObject::create("img");
        picture->transform()->setParent(object->transform(), false);
        auto* flying = object->addComponent<C_CandyEF>();
        flying->img = picture;
        flying->canvas = object->addComponent<engine::Canvas>();
        flying->canvas.get()->setSortingOrder(7);
        return flying;
    }

    engine::Animator* counter = nullptr;
};

TEST_F(Candies, ACandyCountsOnlyWhenItReachesTheCounter) {
    const Vec3 home{8, 4, 0};
    C_CandyEF* kept = candy();
    C_CandyEF* lost = candy();
    const engine::ObjRef<C_CandyEF> keptRef = kept;
    kept->Launch({0, 0, 0}, home);
    lost->Launch({0, 0, 0}, home);
    engine.runFor(1.0);
    EXPECT_EQ(kept->canvas.get()->sortingOrder(), 0) << "reset when the burst lands";
    engine::Destroy(lost->gameObject());
    EXPECT_EQ(playback->totalCandy, 0);
    ASSERT_TRUE(runUntil([&] { return !keptRef.alive(); }, 10.0));
    EXPECT_EQ(playback->totalCandy, 1);
    engine.runFor(3.0);
    EXPECT_EQ(playback->totalCandy, 1);
    EXPECT_EQ(counter->currentStateName(), "Incre");
}

class CandyHang : public Candies, public ::testing::WithParamInterface<float> {};

TEST_P(CandyHang, TheCandyHangsTimeEUnscaledBetweenBurstAndFlight) {
    manager->myTimeScale = GetParam();
    C_CandyEF* flying = candy();
    flying->Launch({0, 0, 0}, {0, -50, 0});
    const double from = engine::Time::time();
    Vec3 last = flying->transform()->position();
    double settled = -1, leaves = -1;
    for (int frame = 0; frame < 200 && leaves < 0; ++frame) {
        engine.step();
        const Vec3 at = flying->transform()->position();
        const bool moved = !near(at, last, 1e-6f);
        if (!moved && settled < 0) settled = engine::Time::time() - from;
        if (moved && settled >= 0) leaves = engine::Time::time() - from;
        last = at;
    }
    ASSERT_GE(settled, 0);
    EXPECT_LT(settled, 0.5) << "the burst is short";
    EXPECT_NEAR(leaves, flying->timeE, 0.02 + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(BattleSpeeds, CandyHang, ::testing::Values(1.75f, 2.5f));

TEST_F(Candies, TheBurstLandsWithinTheRadiusRange) {
    C_CandyEF* flying = candy();
    flying->offS = {0, 1, 0};
    flying->Launch({2, 2, 0}, {50, 50, 0});
    engine.runFor(1.0);
    const Vec3 at = flying->transform()->position();
    const float distance = std::hypot(at.x - 2, at.y - 3);
    EXPECT_GE(distance, flying->radius.x - 1e-4f);
    EXPECT_LE(distance, flying->radius.y + 1e-4f);
}

TEST_F(Candies, ACounterIconWithOnlyAClipPlayerPlaysItsIncreaseClip) {
    engine::GameObject* icon = engine::GameObject::create("ClipIcon");
    icon->setActive(false);
    auto* clips = icon->addComponent<engine::ClipPlayer>();
    clips->setClips({{.name = "Idle", .length = 0, .loop = true, .events = {}},
                     {.name = C_IconCandy::kIncrease,
                      .length = engine::secondsToTicks(0.5),
                      .loop = false,
                      .events = {}}});
    icon->addComponent<C_IconCandy>();
    icon->setActive(true);
    playback->IconCandy = icon->getComponent<C_IconCandy>();
    playback->IncreaseCandy(1);
    EXPECT_TRUE(clips->isPlaying(C_IconCandy::kIncrease));
    EXPECT_EQ(playback->totalCandy, 1);
}

TEST_F(Candies, TheBattleStartupLaunchesCandiesThatPlayGameMakes) {
    registerBattleFeatures();
    ASSERT_TRUE(PlayGame::initCandy);
    C_CandyEF* flying = candy();
    const engine::ObjRef<C_CandyEF> ref = flying;
    PlayGame::initCandy(*flying->gameObject(), {0, 0, 0}, {3, 0, 0});
    ASSERT_TRUE(runUntil([&] { return !ref.alive(); }, 10.0));
    EXPECT_EQ(playback->totalCandy, 1);
}

}  // namespace
