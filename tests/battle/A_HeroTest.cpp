// The skill-animation base: the busy window of the tail at both battle speeds, the speed read
// when a wait starts, the numbers it ignores, and the shield registration.

#include <gtest/gtest.h>

#include <functional>

#include "battle/A_Hero.h"
#include "battle/BattleTime.h"
#include "support/LogCapture.h"

#include "SkillFixture.h"

namespace {

/// A script whose bodies wait `bodyWait` game seconds (0: end at once).
class WaitingScript : public A_Hero {
public:
    float bodyWait = 0;
    engine::GameObject* shield = nullptr;
    void Tanked() override { A_Hero::Tanked(shield); }

protected:
    engine::Routine _Anim2() override { return wait(bodyWait); }
    engine::Routine _Anim3() override { return wait(bodyWait); }
    engine::Routine _Anim4() override { return wait(bodyWait); }
    engine::Routine _Anim5() override { return wait(bodyWait); }

private:
    static engine::Routine wait(float seconds) {
        if (seconds > 0) co_await BattleTime::wait(seconds);
    }
};

class SkillBase : public skill_test::SkillFixture {
protected:
    WaitingScript* makeScript() {
        const auto view = fighter("hero1", 0, {0, 0, 0});
        return view.get()->gameObject()->addComponent<WaitingScript>();
    }

    /// Game time from Play(anim) until the script is idle again.
    double busyTime(WaitingScript& script, int anim, const std::function<void()>& each = {}) {
        const double start = engine::Time::time();
        script.Play(anim);
        EXPECT_FALSE(script.IsPlay());
        EXPECT_TRUE(runUntil([&] {
            if (each) each();
            return script.IsPlay();
        }));
        return engine::Time::time() - start;
    }

    static constexpr double kFrame = 0.021;  // one frame of the harness, and a little
};

TEST_F(SkillBase, TheTailLastsItsGameSecondsOverTheBattleSpeed) {
    struct Case {
        float speed;
        double seconds;
    };
    for (const Case c : {Case{1.75f, 0.571}, Case{2.5f, 0.4}}) {
        manager->myTimeScale = c.speed;
        WaitingScript* script = makeScript();
        script->timeAn4 = 1.0f;
        EXPECT_NEAR(busyTime(*script, 4), c.seconds, kFrame) << "speed " << c.speed;
    }
}

TEST_F(SkillBase, TheSpeedIsReadWhenTheTailStarts) {
    WaitingScript* script = makeScript();
    script->bodyWait = 0.35f;  // 0.2 s at 1.75
    script->timeAn3 = 1.0f;
    // Changed during the body: the tail runs at 2.5.
    const double start = engine::Time::time();
    bool changed = false;
    const double during = busyTime(*script, 3, [&] {
        if (!changed && engine::Time::time() - start > 0.1) {
            manager->myTimeScale = 2.5f;
            changed = true;
        }
    });
    // The body's own wait began at 1.75 and keeps it: 0.2 s, then the tail 1.0 / 2.5.
    EXPECT_NEAR(during, 0.2 + 0.4, 2 * kFrame);

    // Changed during the tail: the tail keeps the speed it started with.
    manager->myTimeScale = 1.75f;
    script->bodyWait = 0;
    const double tailStart = engine::Time::time();
    changed = false;
    const double tail = busyTime(*script, 3, [&] {
        if (!changed && engine::Time::time() - tailStart > 0.1) {
            manager->myTimeScale = 2.5f;
            changed = true;
        }
    });
    EXPECT_NEAR(tail, 0.571, kFrame);
}

TEST_F(SkillBase, ABodyThatWaitsAddsItsWaitToTheTail) {
    WaitingScript* script = makeScript();
    script->bodyWait = 0.7f;
    script->timeAn5 = 0.35f;
    EXPECT_NEAR(busyTime(*script, 5), (0.7 + 0.35) / 1.75, 2 * kFrame);
}

TEST_F(SkillBase, WithoutATailTheScriptIsIdleAtTheNextStep) {
    WaitingScript* script = makeScript();
    script->Play(3);
    EXPECT_FALSE(script->IsPlay());
    engine.step();
    EXPECT_TRUE(script->IsPlay());
}

TEST_F(SkillBase, NumbersOutsideTwoToFiveLeaveTheScriptIdleAndSayNothing) {
    WaitingScript* script = makeScript();
    testing_support::ScopedLogCapture log;
    for (const int anim : {0, 6, 7, 8}) {
        script->Play(anim);
        EXPECT_TRUE(script->IsPlay()) << anim;
    }
    engine.step(3);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SkillBase, EachPlayLogsItsActorAndNumber) {
    WaitingScript* script = makeScript();
    testing_support::ScopedLogCapture log;
    script->Play(2);
    EXPECT_TRUE(log.contains("hero1 Anim 2"));
}

TEST_F(SkillBase, AShieldIsRegisteredUnderTheActorAndNoneWarnsOncePerCall) {
    WaitingScript* script = makeScript();
    {
        testing_support::ScopedLogCapture log;
        script->Tanked();
        script->Tanked();
        int warnings = 0;
        for (const auto& line : log.lines())
            if (line.message == "===========================Not Exit Shield") ++warnings;
        EXPECT_EQ(warnings, 2);
        EXPECT_TRUE(playback->shields.empty());
    }
    engine::GameObject* shield = engine::GameObject::create("shield");
    script->shield = shield;
    script->Tanked();
    script->Tanked();
    ASSERT_EQ(playback->shields.size(), 1u);
    EXPECT_EQ(playback->shields.at("hero1").get(), shield);
}

}  // namespace
