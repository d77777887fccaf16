// The event candy as the battle view makes it: burst, an unscaled hang, the flight to the
// counter, and counting only on arrival; the counter icon's increase clip.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "battle/BattleExtrasTemplate.h"
#include "battle/BattleStartup.h"
#include "battle/BattleViewTemplate.h"
#include "battle/C_CandyEF.h"
#include "battle/C_IconCandy.h"
#include "battle/PlayGame.h"
#include "battle/UIPlayManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"

namespace {

using engine::Vec3;

bool near(Vec3 a, Vec3 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

class Candies : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        manager->myTimeScale = 1.75f;
        // Candies are counted in a Christmas fight of the dark gate, which shows the counter.
        manager->typeBattle = static_cast<std::int32_t>(C_Enum::ETeamType::DARK_GATE);
        manager->id_DG = C_Enum::ID_DarkGate::DarkRealm;
        manager->isChristmas = true;
        registerBattleFeatures();
        engine::GameObject* battle = engine::GameObject::create("FightingP2");
        BattleViewTemplate::build(*battle);
        // A fight shows the play view as the setup view hands over to it.
        engine::GameObject* play = UIPlayManager::instance->ScenePlay.get();
        play->setActive(false);
        play->setActive(true);
        playback = PlayGame::instance;
        ASSERT_NE(playback, nullptr);
        ASSERT_TRUE(playback->txtTotalCandy.get() &&
                    playback->txtTotalCandy->gameObject()->activeInHierarchy());
        ASSERT_NE(playback->IconCandy.get(), nullptr);
        counter = playback->IconCandy->gameObject()->getComponent<engine::ClipPlayer>();
        ASSERT_NE(counter, nullptr);
    }

    /// A candy from the battle's own template.
    C_CandyEF* candy() {
        engine::GameObject* object = engine::Instantiate(BattleExtrasTemplate::kCandy);
        C_CandyEF* flying = object ? object->getComponent<C_CandyEF>() : nullptr;
        EXPECT_NE(flying, nullptr);
        return flying;
    }

    bool runUntil(const std::function<bool()>& done, double seconds) {
        const double giveUp = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() > giveUp) return false;
            engine.step();
        }
        return true;
    }

    GameManager* manager = nullptr;
    PlayGame* playback = nullptr;
    engine::ClipPlayer* counter = nullptr;
};

TEST_F(Candies, ACandyCountsOnlyWhenItReachesTheCounterWhichBumps) {
    const Vec3 home{8, 4, 0};
    C_CandyEF* kept = candy();
    C_CandyEF* lost = candy();
    ASSERT_TRUE(kept && lost);
    const engine::ObjRef<C_CandyEF> keptRef = kept;
    kept->Launch({0, 0, 0}, home);
    lost->Launch({0, 0, 0}, home);
    engine.runFor(1.0);
    engine::Destroy(lost->gameObject());
    EXPECT_EQ(playback->totalCandy, 0);
    EXPECT_FALSE(counter->isPlaying(C_IconCandy::kIncrease)) << "nothing arrived yet";
    bool bumped = false;
    ASSERT_TRUE(runUntil(
        [&] {
            bumped = bumped || counter->isPlaying(C_IconCandy::kIncrease);
            return !keptRef.alive();
        },
        10.0));
    EXPECT_EQ(playback->totalCandy, 1);
    EXPECT_EQ(playback->txtTotalCandy->text(), "1");
    EXPECT_TRUE(bumped || counter->isPlaying(C_IconCandy::kIncrease));
    engine.runFor(3.0);
    EXPECT_EQ(playback->totalCandy, 1) << "the removed candy never counts";
}

class CandyHang : public Candies, public ::testing::WithParamInterface<float> {};

TEST_P(CandyHang, TheCandyHangsTimeEUnscaledBetweenBurstAndFlight) {
    manager->myTimeScale = GetParam();
    C_CandyEF* flying = candy();
    ASSERT_NE(flying, nullptr);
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
    ASSERT_NE(flying, nullptr);
    flying->offS = {0, 1, 0};
    flying->Launch({2, 2, 0}, {50, 50, 0});
    engine.runFor(1.0);
    const Vec3 at = flying->transform()->position();
    const float distance = std::hypot(at.x - 2, at.y - 3);
    EXPECT_GE(distance, flying->radius.x - 1e-4f);
    EXPECT_LE(distance, flying->radius.y + 1e-4f);
}

TEST_F(Candies, TheCounterIconPlaysItsIncreaseClipForEachCandyCounted) {
    playback->IncreaseCandy(1);
    EXPECT_TRUE(counter->isPlaying(C_IconCandy::kIncrease));
    EXPECT_EQ(playback->totalCandy, 1);
    ASSERT_TRUE(runUntil([&] { return !counter->isPlaying(C_IconCandy::kIncrease); }, 2.0))
        << "the bump is a short clip, not a loop";
    playback->IncreaseCandy(1);
    EXPECT_TRUE(counter->isPlaying(C_IconCandy::kIncrease)) << "each candy bumps again";
    EXPECT_EQ(playback->totalCandy, 2);
}

TEST_F(Candies, TheBattleStartupLaunchesCandiesThatPlayGameMakes) {
    ASSERT_TRUE(PlayGame::initCandy);
    C_CandyEF* flying = candy();
    ASSERT_NE(flying, nullptr);
    const engine::ObjRef<C_CandyEF> ref = flying;
    PlayGame::initCandy(*flying->gameObject(), {0, 0, 0}, {3, 0, 0});
    ASSERT_TRUE(runUntil([&] { return !ref.alive(); }, 10.0));
    EXPECT_EQ(playback->totalCandy, 1);
}

}  // namespace
