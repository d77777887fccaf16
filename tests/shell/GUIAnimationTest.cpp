// The animation sequencer built from a template: the stable priority order of a sequential
// play, a looping channel that holds the later ones back, completion events and self-removal,
// the click trigger with its re-bound move, and a failed play that frees the trigger again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/GUIAnimation.h"
#include "support/EngineHarness.h"

namespace {

using Configure = std::function<void(GUIAnimation&)>;

class GUIAnimationTest : public testing_support::EngineTest {
protected:
    /// An element with an image, its sequencer configured before setup runs.
    GUIAnimation* build(Configure configure) {
        engine::Templates::add("Test/Animated", [configure](const engine::Template&) {
            engine::GameObject* root =
                engine::GameObject::create<engine::RectTransform>("Animated");
            root->addComponent<engine::Image>();
            configure(*root->addComponent<GUIAnimation>());
            return root;
        });
        engine::GameObject* element = engine::Instantiate("Test/Animated");
        return element->getComponent<GUIAnimation>();
    }
    static void enableAll(GUIAnimation& animation, float duration) {
        for (Abs_Anim* channel : channels(animation)) {
            channel->enable = true;
            channel->Duration_AnimationIn = duration;
        }
    }
    static std::vector<Abs_Anim*> channels(GUIAnimation& animation) {
        return {animation.Fade.get(), animation.Scale.get(), animation.Rotation.get(),
                animation.Move.get(), animation._Color.get()};
    }
    static std::string nameOf(const GUIAnimation& animation, const Abs_Anim* channel) {
        if (channel == animation.Fade.get()) return "fade";
        if (channel == animation.Scale.get()) return "scale";
        if (channel == animation.Rotation.get()) return "rotation";
        if (channel == animation.Move.get()) return "move";
        return "colour";
    }
    /// The channels running now, by name.
    static std::string running(GUIAnimation& animation) {
        std::string names;
        for (Abs_Anim* channel : channels(animation))
            if (channel->IsAnimRunning) names += nameOf(animation, channel) + " ";
        return names;
    }
};

TEST_F(GUIAnimationTest, ASequentialPlayFollowsTheStablePriorityOrder) {
    GUIAnimation* animation = build([](GUIAnimation& a) {
        a.loadType = LoadType::EMPTY;
        a.isParallel = false;
        enableAll(a, 0.1f);
        a.Fade->priority = 2;
        a._Color->priority = 1;
    });
    engine.step();
    animation->PlayAnim();
    std::vector<std::string> order;
    for (int frame = 0; frame < 60 && animation->isAnim; ++frame) {
        const std::string now = running(*animation);
        if (!now.empty() && (order.empty() || order.back() != now)) order.push_back(now);
        engine.step();
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"scale ", "rotation ", "move ", "colour ", "fade "}));
    EXPECT_FALSE(animation->isAnim);

    std::vector<std::string> sorted;
    for (const auto& channel : animation->listAnim)
        sorted.push_back(nameOf(*animation, channel.get()));
    EXPECT_EQ(sorted, (std::vector<std::string>{"scale", "rotation", "move", "colour", "fade"}));
}

TEST_F(GUIAnimationTest, NegativePrioritiesGoFirstAndALoopingChannelHoldsBackTheRest) {
    GUIAnimation* animation = build([](GUIAnimation& a) {
        a.loadType = LoadType::EMPTY;
        a.isParallel = false;
        a.Scale->enable = true;
        a.Scale->Loop = true;
        a.Scale->Duration_AnimationIn = 0.1f;
        a.Fade->enable = true;
        a.Fade->priority = 1;
        a.Rotation->enable = true;
        a.Rotation->priority = -1;
        a.Rotation->Duration_AnimationIn = 0.1f;
    });
    engine.step();
    animation->PlayAnim();
    EXPECT_EQ(running(*animation), "rotation ");
    engine.runFor(1.0);
    EXPECT_EQ(running(*animation), "scale ");
    EXPECT_TRUE(animation->isAnim);
}

TEST_F(GUIAnimationTest, WithEveryChannelOffAFirstFramePlayCompletesAtOnceAndCanRemoveItself) {
    int completions = 0;
    GUIAnimation* animation = build([&](GUIAnimation& a) {
        a.DestroyScriptWhenDone = true;
        a.completionEvent.add([&] { ++completions; });
    });
    engine::ObjRef<GUIAnimation> ref = animation;
    engine.step();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ref.alive());
}

TEST_F(GUIAnimationTest, ClicksAreIgnoredDuringAPlayAndRebindTheMoveAfterIt) {
    GUIAnimation* animation = build([](GUIAnimation& a) {
        a.loadType = LoadType::OnButtonClick;
        a.DestroyScriptWhenDone = true;
        a.Move->enable = true;
        a.Move->localPosition = true;
        a.Move->Distance = {0, 100, 0};
        a.Move->Duration_AnimationIn = 0.1f;
    });
    engine.step();
    engine::Button* button = animation->button.get();
    ASSERT_NE(button, nullptr);
    engine::Transform* element = animation->transform();
    EXPECT_EQ(element->localPosition(), (engine::Vec3{}));  // not bound before the click
    button->click();
    EXPECT_TRUE(animation->isAnim);
    EXPECT_EQ(element->localPosition(), (engine::Vec3{0, 100, 0}));
    button->click();  // ignored: no second displacement
    engine.runFor(0.3);
    EXPECT_EQ(element->localPosition(), (engine::Vec3{}));
    EXPECT_FALSE(animation->isAnim);

    element->setLocalPosition({50, 0, 0});
    button->click();
    EXPECT_EQ(element->localPosition(), (engine::Vec3{50, 100, 0}));
    engine.runFor(0.3);
    EXPECT_EQ(element->localPosition(), (engine::Vec3{50, 0, 0}));
    EXPECT_TRUE(engine::ObjRef<GUIAnimation>(animation).alive());  // kept for OnButtonClick
}

TEST_F(GUIAnimationTest, AFailedPlayClearsIsAnimSoTheNextClickPlays) {
    int completions = 0;
    GUIAnimation* animation = build([&](GUIAnimation& a) {
        a.completionEvent.add([&] { ++completions; });
        a.loadType = LoadType::OnButtonClick;
        a.Scale->enable = true;
        a.Scale->Duration_AnimationIn = 0.1f;
    });
    engine.step();
    animation->button->click();
    engine::GameObject* other = engine::GameObject::create<engine::RectTransform>("Other");
    animation->Scale->setTransform(other->transform());
    engine::Destroy(other);  // the scale's next write fails the play
    engine.step();
    EXPECT_FALSE(animation->isAnim);
    EXPECT_EQ(completions, 0);
    animation->button->click();  // the failed scale stays marked running and is skipped
    EXPECT_EQ(completions, 1);
}

}  // namespace
