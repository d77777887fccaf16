// Effects that remove themselves and the components that follow the battle speed.
#include <gtest/gtest.h>

#include <functional>

#include "ShellFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Scheduler.h"
#include "platform/world/ParticleSystem.h"
#include "shell/C_ParticleSystemAutoDestroy.h"
#include "shell/C_TimeScaleAnim.h"
#include "shell/C_TimeScalePS.h"
#include "shell/C_TimeScaleSpineAnim.h"

namespace {

class EffectWidgetsTest : public shell_test::ShellFixture {
protected:
    /// An inactive effect of duration 2 s and start delay 0.5 s with its auto-destroy.
    C_ParticleSystemAutoDestroy* effect(float time, C_ParticleSystemAutoDestroy::finish action) {
        engine::GameObject* object = engine::GameObject::create("Fx");
        object->setActive(false);
        auto* system = object->addComponent<engine::ParticleSystem>();
        system->setDuration(2.0f);
        system->setStartDelay(0.5f);
        auto* destroy = object->addComponent<C_ParticleSystemAutoDestroy>();
        destroy->time = time;
        destroy->action = action;
        return destroy;
    }
    /// Runs until just before `seconds`, reports whether the effect was still there, then
    /// runs past it.
    bool lastsUntil(double seconds, const std::function<bool()>& gone) {
        engine.runFor(seconds - 0.03);
        const bool there = !gone();
        engine.runFor(0.06);
        return there && gone();
    }
};

TEST_F(EffectWidgetsTest, TheEffectLastsItsLifetimeOverTheBattleSpeed) {
    using F = C_ParticleSystemAutoDestroy::finish;
    const struct {
        float factor;
        float time;
        double seconds;
    } cases[] = {{1.75f, 0.0f, 2.5 / 1.75},
                 {2.5f, 0.0f, 1.0},
                 {1.75f, 3.0f, 3.0 / 1.75},
                 {1.75f, 1.0f, 2.5 / 1.75}};
    for (const auto& c : cases) {
        manager->myTimeScale = c.factor;
        C_ParticleSystemAutoDestroy* destroy = effect(c.time, F::Destroy);
        const engine::ObjRef<engine::GameObject> object(destroy->gameObject());
        object->setActive(true);
        EXPECT_TRUE(lastsUntil(c.seconds, [&] { return !object.valid(); }))
            << c.factor << " " << c.time;
    }
}

TEST_F(EffectWidgetsTest, AHiddenEffectCountsAfreshWhenShownAgainAndAVideoHoldsIt) {
    using F = C_ParticleSystemAutoDestroy::finish;
    manager->myTimeScale = 2.5f;
    engine::GameObject* object = effect(0.0f, F::Hide)->gameObject();
    object->setActive(true);
    EXPECT_TRUE(lastsUntil(1.0, [&] { return !object->activeSelf(); }));

    object->setActive(true);
    engine.runFor(0.5);
    object->setActive(false);  // the pool takes it back early and shows it again
    object->setActive(true);
    EXPECT_TRUE(lastsUntil(1.0, [&] { return !object->activeSelf(); }));

    object->setActive(true);
    engine::scheduler().pauseAll();  // a skill video starts
    engine.runFor(2.0);
    EXPECT_TRUE(object->activeSelf());
    engine::scheduler().resumeAll();
    engine.runFor(1.1);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(EffectWidgetsTest, WithoutAGameManagerNoCountdownStarts) {
    engine::DestroyImmediate(manager->gameObject());
    engine::GameObject* object =
        effect(0.0f, C_ParticleSystemAutoDestroy::finish::Destroy)->gameObject();
    const engine::ObjRef<engine::GameObject> ref(object);
    object->setActive(true);
    engine.runFor(5.0);
    EXPECT_TRUE(ref.valid());
}

TEST_F(EffectWidgetsTest, TheTimeScaleFamilyFollowsTheBattleSpeedWhenShownAndEachFrameOnlyIfAsked) {
    engine::GameObject* object = engine::GameObject::create("Hero");
    object->setActive(false);
    auto* clips = object->addComponent<engine::ClipPlayer>();
    clips->setClips({{.name = "idle", .length = 1'000'000}, {.name = "hit", .length = 500'000}});
    auto* machine = object->addComponent<engine::Animator>();
    auto* system = object->addComponent<engine::ParticleSystem>();
    system->setSimulationSpeed(0.5f);
    auto* skeleton = object->addComponent<engine::SkeletonAnimation>();
    auto* animScale = object->addComponent<C_TimeScaleAnim>();
    auto* psScale = object->addComponent<C_TimeScalePS>();
    auto* spineScale = object->addComponent<C_TimeScaleSpineAnim>();
    manager->myTimeScale = 1.75f;
    object->setActive(true);
    const auto expectSpeeds = [&](float factor, const char* when) {
        EXPECT_FLOAT_EQ(clips->speed("idle"), factor) << when;
        EXPECT_FLOAT_EQ(clips->speed("hit"), factor) << when;
        EXPECT_FLOAT_EQ(machine->speed(), factor) << when;
        EXPECT_FLOAT_EQ(system->simulationSpeed(), 0.5f * factor) << when;
        EXPECT_FLOAT_EQ(skeleton->timeScale(), factor) << when;
    };
    expectSpeeds(1.75f, "shown");

    manager->myTimeScale = 2.5f;
    engine.step(2);
    expectSpeeds(1.75f, "without isUpdate");
    for (BattleSpeedFollower* follower :
         std::initializer_list<BattleSpeedFollower*>{animScale, psScale, spineScale})
        follower->isUpdate = true;
    engine.step(2);
    expectSpeeds(2.5f, "with isUpdate");

    spineScale->isStop = true;
    engine.step();
    EXPECT_EQ(skeleton->timeScale(), 0.0f);
    manager->myTimeScale = 1.75f;
    object->setActive(false);
    object->setActive(true);  // a showing applies the factor, the next frame freezes again
    engine.step();
    EXPECT_EQ(skeleton->timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(system->simulationSpeed(), 0.5f * 1.75f);  // the authored speed is kept
}

}  // namespace
