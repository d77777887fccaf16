#include "platform/world/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;

class ParticleSystemTest : public testing_support::EngineTest {
protected:
    static ParticleSystem* makeSystem(float duration, float delay, float speed = 1.0f) {
        auto* system = GameObject::create("Effect")->addComponent<ParticleSystem>();
        system->setDuration(duration);
        system->setStartDelay(delay);
        system->setSimulationSpeed(speed);
        return system;
    }
    /// Frames stepped until the system stops playing (a cap keeps a broken one from hanging).
    int framesUntilStopped(const ParticleSystem& system) {
        int frames = 0;
        while (system.isPlaying() && frames < 1000) {
            engine.step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ParticleSystemTest, RunLastsDelayPlusDurationOnScaledTimeTimesSpeed) {
    // 20 ms frames; the run is 2.5 s of simulated time.
    struct Case {
        float timeScale;
        float speed;
        int frames;  // ceil(2.5 s / (0.02 s * scale * speed))
    };
    const Case cases[] = {{1.0f, 1.0f, 125},
                          {1.75f, 1.0f, 72},
                          {2.0f, 1.5f, 42},
                          {1.0f, 0.5f, 250},
                          {0.5f, 2.0f, 125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " speed " << c.speed);
        engine::Time::setTimeScale(c.timeScale);
        ParticleSystem* system = makeSystem(2.0f, 0.5f, c.speed);
        EXPECT_TRUE(system->isPlaying()) << "plays on awake";
        EXPECT_EQ(framesUntilStopped(*system), c.frames);
        engine::Destroy(system->gameObject());
    }
}

TEST_F(ParticleSystemTest, ZeroTimeScaleFreezesIt) {
    ParticleSystem* system = makeSystem(0.1f, 0.0f);
    engine::Time::setTimeScale(0.0f);
    engine.step(50);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->time(), 0.0f);
    engine::Time::setTimeScale(1.0f);
    engine.step(5);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleSystemTest, StopPlayAndLoop) {
    ParticleSystem* system = makeSystem(1.0f, 0.25f);
    system->advance(500'000);
    EXPECT_NEAR(system->time(), 0.5f, 1e-6f);
    system->play();
    EXPECT_NEAR(system->time(), 0.5f, 1e-6f) << "play while playing keeps the run";
    system->stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->time(), 0.0f);
    system->advance(500'000);
    EXPECT_EQ(system->time(), 0.0f) << "a stopped system does not advance";

    system->setLoop(true);
    system->play();
    system->advance(1'400'000);  // past the 1.25 s run: 0.15 s into the next loop
    EXPECT_TRUE(system->isPlaying());
    EXPECT_NEAR(system->time(), 0.25f + 0.15f, 1e-6f);
}

TEST_F(ParticleSystemTest, HidingStopsTheRunAndShowingReplaysItWithPlayOnAwake) {
    for (const bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake ? "play on awake" : "played by hand");
        ParticleSystem* system = makeSystem(1.0f, 0.0f);
        system->setPlayOnAwake(playOnAwake);
        system->play();
        engine.step(10);
        system->gameObject()->setActive(false);
        EXPECT_FALSE(system->isPlaying());
        EXPECT_EQ(system->time(), 0.0f);
        engine.step(5);
        system->gameObject()->setActive(true);  // a pooled effect shown again
        EXPECT_EQ(system->isPlaying(), playOnAwake);
        EXPECT_EQ(system->time(), 0.0f) << "a replay starts from the beginning";
    }
}

TEST_F(ParticleSystemTest, RefusesNegativeAndNonFiniteValues) {
    ParticleSystem* system = makeSystem(2.0f, 0.5f, 1.5f);
    testing_support::ScopedLogCapture log;
    system->setDuration(-1.0f);
    system->setStartDelay(std::numeric_limits<float>::quiet_NaN());
    system->setSimulationSpeed(-2.0f);
    EXPECT_EQ(system->duration(), 2.0f);
    EXPECT_EQ(system->startDelay(), 0.5f);
    EXPECT_EQ(system->simulationSpeed(), 1.5f);
    EXPECT_EQ(log.errors(), 3);
}

}  // namespace
