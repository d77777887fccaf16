// The move channel: binding takes the reference (and displaces a MoveIn element at once), the
// play slides between the two places, and writes to a destroyed element are skipped.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/RectTransform.h"
#include "shell/CMove.h"
#include "support/EngineHarness.h"

namespace {

class CMoveTest : public testing_support::EngineTest {
protected:
    engine::GameObject* element = engine::GameObject::create<engine::RectTransform>("Element");
    std::shared_ptr<CMove> move = [] {
        auto channel = std::make_shared<CMove>();
        channel->localPosition = true;
        channel->enable = true;
        channel->Duration_AnimationIn = 0.1f;
        channel->Duration_AnimationOut = 0.1f;
        return channel;
    }();

    engine::Vec3 at() const { return element->transform()->localPosition(); }
    void play() { engine::tasks().run(move->PlayAnimation(true), {}); }
};

TEST_F(CMoveTest, BindingMoveInDisplacesTheElementAndThePlayBringsItBackToRest) {
    move->setTransform(element->transform());
    EXPECT_EQ(at(), (engine::Vec3{0, 300, 0}));
    EXPECT_EQ(move->targetPosition, (engine::Vec3{}));
    play();
    EXPECT_EQ(at(), (engine::Vec3{0, 300, 0}));  // the first frame writes the recorded start
    engine.runFor(0.5);
    EXPECT_EQ(at(), (engine::Vec3{}));
}

TEST_F(CMoveTest, BindingTwiceTakesTheDisplacedPlaceAsRest) {
    move->setTransform(element->transform());
    move->setTransform(element->transform());
    EXPECT_EQ(at(), (engine::Vec3{0, 600, 0}));
    play();
    engine.runFor(0.5);
    EXPECT_EQ(at(), (engine::Vec3{0, 300, 0}));
}

TEST_F(CMoveTest, ADisabledChannelBindsNothingAndAnEventPlaySlidesToTheUnchangedTarget) {
    move->enable = false;
    element->transform()->setLocalPosition({5, 5, 0});
    move->setTransform(element->transform());
    EXPECT_EQ(at(), (engine::Vec3{5, 5, 0}));
    play();
    engine.runFor(0.5);
    EXPECT_EQ(at(), (engine::Vec3{}));
}

TEST_F(CMoveTest, MoveOutWithTurnBackAndLoopShuttlesBetweenRestAndTheOffset) {
    move->movetype = CMove::Movetype::MoveOut;
    move->turnBack = true;
    move->Loop = true;
    move->setTransform(element->transform());
    EXPECT_EQ(move->targetPosition, (engine::Vec3{0, 300, 0}));
    play();
    float highest = 0.0f, lowest = 1000.0f;
    for (int frame = 0; frame < 40; ++frame) {
        engine.step();
        highest = std::max(highest, at().y);
        lowest = std::min(lowest, at().y);
    }
    EXPECT_FLOAT_EQ(highest, 300.0f);
    EXPECT_FLOAT_EQ(lowest, 0.0f);
    EXPECT_TRUE(move->IsAnimRunning);
}

TEST_F(CMoveTest, WorldPositionsAndADestroyedElementLetThePlayRunToItsEnd) {
    move->localPosition = false;
    engine::GameObject* parent = engine::GameObject::create<engine::RectTransform>("Parent");
    parent->transform()->setPosition({100, 0, 0});
    element->transform()->setParent(parent->transform(), false);
    move->setTransform(element->transform());
    EXPECT_EQ(element->transform()->position(), (engine::Vec3{100, 300, 0}));
    const engine::TaskHandle handle = engine::tasks().run(move->PlayAnimation(true), {});
    engine::Destroy(element);
    engine.runFor(0.5);
    EXPECT_EQ(handle.result(), engine::TaskResult::Finished);
    EXPECT_FALSE(move->IsAnimRunning);
}

TEST_F(CMoveTest, TheShortFormTurnsBackAtOnceAndEndsAtItsStart) {
    move->movetype = CMove::Movetype::MoveOut;
    move->turnBack = true;
    move->delay_animation_out = 1.0f;  // the short form ignores it
    move->setTransform(element->transform());
    engine::scheduler().start(move->Mec_PlayAnimShortVer());
    engine.runFor(0.3);
    EXPECT_FALSE(move->IsAnimRunning);
    EXPECT_EQ(at(), (engine::Vec3{}));
}

}  // namespace
