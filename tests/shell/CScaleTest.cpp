// The scale channel: ScaleIn jumps to the set scale and grows back, z is always 1, every pass
// records again, and a destroyed element fails the play.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/RectTransform.h"
#include "shell/CScale.h"
#include "support/EngineHarness.h"

namespace {

class CScaleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        scale->Duration_AnimationIn = 0.1f;
        scale->Duration_AnimationOut = 0.1f;
        scale->setTransform(element->transform());
    }
    engine::Vec3 size() const { return element->transform()->localScale(); }
    engine::TaskHandle play() { return engine::tasks().run(scale->PlayAnimation(true), {}); }

    engine::GameObject* element = engine::GameObject::create<engine::RectTransform>("Element");
    std::shared_ptr<CScale> scale = std::make_shared<CScale>();
};

TEST_F(CScaleTest, ScaleInJumpsToTheSetScaleAndGrowsBack) {
    play();
    EXPECT_EQ(size(), (engine::Vec3{0.5f, 0.5f, 1}));
    engine.runFor(0.5);
    EXPECT_EQ(size(), (engine::Vec3{1, 1, 1}));
}

TEST_F(CScaleTest, ScaleOutWritesZAsOne) {
    element->transform()->setLocalScale({1, 1, 2});
    scale->scaletype = CScale::Scaletype::ScaleOut;
    scale->TargetScale = {2, 3};
    play();
    EXPECT_FLOAT_EQ(size().z, 1.0f);
    engine.runFor(0.5);
    EXPECT_EQ(size(), (engine::Vec3{2, 3, 1}));
}

TEST_F(CScaleTest, ScaleInRecordsAgainOnEveryPass) {
    // A looping ScaleIn without turn back: each pass starts again from the set scale.
    scale->Loop = true;
    play();
    int jumps = 0;
    for (int frame = 0; frame < 30; ++frame) {
        engine.step();
        jumps += size().x == 0.5f;
    }
    EXPECT_GE(jumps, 2);

    // With turn back every later pass records start and end equal, so the scale stands still.
    auto still = std::make_shared<CScale>();
    engine::GameObject* other = engine::GameObject::create<engine::RectTransform>("Other");
    still->setTransform(other->transform());
    still->Duration_AnimationIn = still->Duration_AnimationOut = 0.1f;
    still->turnBack = true;
    still->Loop = true;
    engine::tasks().run(still->PlayAnimation(true), {});
    engine.runFor(0.3);  // past the first pass, which ends back at the set scale
    const engine::Vec3 held = other->transform()->localScale();
    engine.runFor(0.3);
    EXPECT_EQ(other->transform()->localScale(), held);
}

TEST_F(CScaleTest, ADestroyedElementFailsThePlayAndLeavesItMarkedRunning) {
    const engine::TaskHandle handle = play();
    engine::Destroy(element);
    engine.step();
    EXPECT_EQ(handle.result(), engine::TaskResult::Failed);
    EXPECT_TRUE(scale->IsAnimRunning);
    scale->enable = true;
    const engine::TaskHandle ignored = play();
    EXPECT_TRUE(scale->IsAnimRunning);
    (void)ignored;
}

TEST_F(CScaleTest, TheShortFormPlaysInGameSeconds) {
    scale->scaletype = CScale::Scaletype::ScaleOut;
    scale->TargetScale = {0, 0};
    const engine::RoutineHandle handle = engine::scheduler().start(scale->Mec_PlayAnimShortVer());
    engine.runFor(0.3);
    EXPECT_FALSE(handle.isRunning());
    EXPECT_EQ(size(), (engine::Vec3{0, 0, 1}));
}

}  // namespace
