// The energy orb: straight and parabolic flights by speed and by time, the unscaled callback
// delay, what carries over between pooled flights, the height draw, and an orb lost in flight.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/C_EFE.h"
#include "battle/EffectRandom.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec3;

// The fixture gives each test a game manager, one orb template and a pool that builds from it, so
// orbs are taken and released through the same pool calls as repeated flights need.
class EnergyOrbs : public testing_support::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        manager->myTimeScale = 1.75f;
        engine::Templates::add("Orb/Fire", [](const engine::Template&) {
            engine::GameObject* object = engine::GameObject::create("orb");
            object->addComponent<C_EFE>();
            return object;
        });
        pool.Set("Orb/Fire");
    }

    C_EFE* orb() { return C_EFE::TakeFrom(pool); }
    float x(const C_EFE* flying) const { return flying->transform()->position().x; }

    /// Game seconds from now until the orb stands on `finish`, and until its callback ran.
    std::pair<double, double> arrivalAndCallback(C_EFE* flying, Vec3 finish, const bool& called) {
        // Both readings are differences of engine time, so the caller multiplies an arrival by the
        // battle speed to compare it with a game duration.
        const double from = engine::Time::time();
        double arrived = -1;
        // The flag is read through a reference, so the loop ends on the frame whose step ran the
        // callback. With no callback it stops after 2000 frames, and an orb never seen on the
        // finish reports -1.
        for (int frame = 0; frame < 2000 && !called; ++frame) {
            const Vec3 d = flying->transform()->position() - finish;
            if (arrived < 0 && std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= 0.001f)
                arrived = engine::Time::time() - from;
            engine.step();
        }
        return {arrived, engine::Time::time() - from};
    }

    GameManager* manager = nullptr;
    Pooling<C_EFE> pool;
};

// At speed 1.75 a 0.02 second frame moves the orb 3.5 units, at 2.5 it moves 5. The first step is
// left out of the measurement, and the finish is far enough away that neither measured frame
// reaches it.
TEST_F(EnergyOrbs, AStraightOrbOfSpeed10Moves100UnitsAGameSecond) {
    for (const float speed : {1.75f, 2.5f}) {
        manager->myTimeScale = speed;
        C_EFE* flying = orb();
        flying->Init({0, 0, 0}, {1000, 0, 0});
        engine.step();
        const float before = x(flying);
        engine.step();
        EXPECT_NEAR(x(flying) - before, 100.0f * 0.02f * speed, 1e-3f) << "speed " << speed;
        pool.Release(flying);
    }
}

TEST_F(EnergyOrbs, FlightTimesFollowTheTypeAndTheCallbackComesHalfASecondAfterArrival) {
    struct Case {
        C_EFE::Type type;
        bool isParabol;
        float value;
        Vec3 finish;
        double gameSeconds;
        float speed;
    };
    // A parabola at speed 10 covers 20 units in 2 game seconds and 12 units in 1.2. By time, the
    // distance has no influence, and the straight flight takes a tenth of the value: 1.5 gives
    // 0.15.
    const Case cases[] = {
        {C_EFE::Type::Speed, true, 10, {20, 0, 0}, 2.0, 1.75f},
        {C_EFE::Type::Speed, true, 10, {0, 12, 0}, 1.2, 2.5f},
        {C_EFE::Type::Time, true, 1.5f, {3, 0, 0}, 1.5, 1.75f},
        {C_EFE::Type::Time, true, 1.5f, {30, 0, 0}, 1.5, 2.5f},
        {C_EFE::Type::Time, false, 1.5f, {30, 0, 0}, 0.15, 1.75f},
    };
    for (const Case& c : cases) {
        manager->myTimeScale = c.speed;
        C_EFE* flying = orb();
        flying->type = c.type;
        flying->isParabol = c.isParabol;
        bool called = false;
        flying->Init({0, 0, 0}, c.finish, c.value, [&called] { called = true; });
        const auto [arrived, callback] = arrivalAndCallback(flying, c.finish, called);
        const double frame = 0.02;
        // 2 game seconds at speed 1.75 are about 1.14 engine seconds, so the arrival is scaled
        // back up and the two-frame tolerance with it.
        EXPECT_NEAR(arrived * c.speed, c.gameSeconds, 2 * frame * c.speed)
            << "finish x " << c.finish.x << " parabola " << c.isParabol;
        // This gap is compared without the speed factor, because the delay after arrival lasts
        // equally long at 1.75 and 2.5.
        EXPECT_NEAR(callback - arrived, C_EFE::kCallbackDelay, 2 * frame) << "unscaled";
        pool.Release(flying);
    }
}

TEST_F(EnergyOrbs, AnInitWithoutValueOrCallbackKeepsThoseOfTheEarlierFlight) {
    C_EFE* flying = orb();
    int calls = 0;
    flying->Init({0, 0, 0}, {1, 0, 0}, 4, [&calls] { ++calls; });
    engine.runFor(1.0);
    // Only the two positions are given here, so the 4 and the counting callback must come from the
    // first Init; the second call raises the count to 2.
    flying->Init({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(flying->value, 4);
    engine.runFor(1.0);
    EXPECT_EQ(calls, 2);
}

TEST_F(EnergyOrbs, TheHeightsEntryIsDrawnBelowTheLengthAndTheHeightWithinItsBounds) {
    effectRandom().reseed(7);
    C_EFE* flying = orb();
    // Equal bounds make each drawn height name the entry it came from, so the set shows that both
    // entries are reached and no index past the end is used.
    flying->heights = {{1, 1}, {2, 2}};
    std::set<float> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(flying->PickHeight());
    EXPECT_EQ(drawn, (std::set<float>{1, 2}));
    flying->heights = {{3, 5}};
    for (int i = 0; i < 200; ++i) {
        const float height = flying->PickHeight();
        EXPECT_TRUE(height >= 3 && height <= 5) << height;
    }
    testing_support::ScopedLogCapture log;
    // With nothing to draw from, the result is 0 and exactly one error is logged.
    flying->heights.clear();
    EXPECT_EQ(flying->PickHeight(), 0.0f);
    EXPECT_EQ(log.errors(), 1);
}

TEST_F(EnergyOrbs, AnOrbDisabledInFlightRunsNoCallbackAndGoesBackToItsPool) {
    engine::GameObject* board = engine::GameObject::create("board");
    // Orbs now live under the board, so hiding the board disables a flying orb just as switching
    // off the orb itself does.
    pool.Set("Orb/Fire", board->transform());
    for (const bool hideBoard : {false, true}) {
        C_EFE* flying = orb();
        bool called = false;
        // A negative value leaves the orb's current one in force while still allowing a callback
        // to be passed.
        flying->Init({0, 0, 0}, {500, 0, 0}, -1, [&called] { called = true; });
        engine.step(2);
        (hideBoard ? board : flying->gameObject())->setActive(false);
        EXPECT_FALSE(flying->isFlying());
        // Flight ends at once, but the pool is only checked after a further step.
        engine.step();
        EXPECT_EQ(pool.Count(), 0) << "board hidden " << hideBoard;
        ASSERT_EQ(pool.unUse().size(), 1u);
        board->setActive(true);
        // Ten seconds outlast the rest of the 500 unit flight and the delay, so a callback that
        // survived the disabling would show.
        engine.runFor(10);
        EXPECT_FALSE(called);
        EXPECT_EQ(orb(), flying) << "reused";
        pool.Release(flying);
    }
}

TEST_F(EnergyOrbs, AnOrbReleasedByItsCallbackStaysOutOfFlightAndIsNotReleasedTwice) {
    C_EFE* flying = orb();
    // The callback hands its own orb back, so the orb must not return itself again afterwards; a
    // second release would show in the counts below.
    flying->Init({0, 0, 0}, {1, 0, 0}, -1, [this, flying] { pool.Release(flying); });
    engine.runFor(1.0);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.unUse().size(), 1u);
}

// Without a manager the speed factor is 1, so a frame moves 2 units. The 1000 units take 10
// seconds, and 12 more seconds cover the callback delay too.
TEST(EnergyOrbWithoutBattle, FliesAtItsSpeedWithoutAGameManager) {
    testing_support::EngineHarness engine;
    engine::GameObject* object = engine::GameObject::create("score orb");
    auto* flying = object->addComponent<C_EFE>();
    bool called = false;
    flying->Init({0, 0, 0}, {1000, 0, 0}, -1, [&called] { called = true; });
    engine.step();
    const float before = flying->transform()->position().x;
    engine.step();
    EXPECT_NEAR(flying->transform()->position().x - before, 100.0f * 0.02f, 1e-3f);
    engine.runFor(12);
    EXPECT_TRUE(called);
}

}  // namespace
