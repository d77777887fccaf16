#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/ui/Canvas.h"
#include "shell/TutorialFixture.h"

namespace {

using shell_test::TutorialFixture;

class TutorialHandLoopTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        tut = &startTutorial("0,1,0,1", {-1, 12, 11});
    }
    static int liftedOrder(const engine::GameObject* object) {
        const auto* canvas = object->getComponent<engine::Canvas>();
        if (canvas) return canvas->overrideSorting() ? canvas->sortingOrder() : -1;
        const auto* skeleton = object->getComponent<engine::SkeletonAnimation>();
        return skeleton ? skeleton->sortingOrder() : 0;
    }
    TutorialManage* tut = nullptr;
};

TEST_F(TutorialHandLoopTest, ParentAndChildLiftsRaiseOnlyWhatDrawsOnItsOwnLayer) {
    struct Case {
        const char* name;
        bool rootIsChild;
        bool rootHasCanvas;
        int rootOrder;  // 0: left alone
        int plainOrder;
        int ownLayerOrder;
    };
    const Case cases[] = {
        {"child, root with a canvas", true, true, 108, 107, 107},
        {"child, plain root", true, false, 0, 107, 107},
        {"parent, plain root", false, false, 107, 0, 108},
    };
    for (const Case& c : cases) {
        engine::GameObject* root = child(homeGame, "Root", true);
        if (c.rootHasCanvas) root->addComponent<engine::Canvas>()->setSortingOrder(4);
        engine::GameObject* plain = child(root, "Plain", true);
        engine::GameObject* skeletonObject = child(root, "Skeleton", true);
        skeletonObject->addComponent<engine::SkeletonAnimation>()->setSortingOrder(2);
        engine::GameObject* const objs[] = {plain, skeletonObject};

        if (c.rootIsChild) {
            tut->ShowHandTut_RootIsChild(root, objs);
        } else {
            tut->ShowHandTut_RootIsParent(root, objs);
        }
        EXPECT_EQ(handParent(*tut), root) << c.name;
        EXPECT_TRUE(shown(tut->blockingRay)) << c.name;
        EXPECT_EQ(liftedOrder(root), c.rootOrder) << c.name;
        EXPECT_EQ(liftedOrder(plain), c.plainOrder) << c.name;
        EXPECT_EQ(liftedOrder(skeletonObject), c.ownLayerOrder) << c.name;

        tut->Hand_Hide();
        EXPECT_EQ(plain->getComponent<engine::Canvas>(), nullptr) << c.name;
        EXPECT_EQ(skeletonObject->getComponent<engine::SkeletonAnimation>()->sortingOrder(), 2)
            << c.name;
        if (c.rootHasCanvas) {
            EXPECT_EQ(root->getComponent<engine::Canvas>()->sortingOrder(), 4) << c.name;
        } else {
            EXPECT_EQ(root->getComponent<engine::Canvas>(), nullptr) << c.name;
        }
        engine::Destroy(root);
        engine.step();
    }
}

TEST_F(TutorialHandLoopTest, DragHintTakesOneSecondPerLegUntilTheHandIsHidden) {
    engine::GameObject* from = child(homeGame, "From", true);
    engine::GameObject* to = child(homeGame, "To", true);
    from->transform()->setPosition({0.0f, 0.0f, 0.0f});
    to->transform()->setPosition({200.0f, 100.0f, 0.0f});

    tut->StartCoroutine(tut->Hand_MoveLoop(from, to, false));
    ASSERT_TRUE(tut->hand_tut.alive());
    EXPECT_TRUE(tut->isLoopAnim_Hand);
    EXPECT_EQ(handParent(*tut), from);
    const auto handX = [this] { return tut->hand_tut->transform()->position().x; };

    engine.runFor(0.5);
    EXPECT_NEAR(handX(), 100.0f, 10.0f);  // half way along the first leg
    // Each leg ends at the end point and the next starts again from the start.
    std::vector<double> restarts;
    float previous = handX();
    float furthest = previous;
    for (double t = 0.5; t < 3.0; t += 0.02) {
        engine.step();
        const float x = handX();
        if (x + 50.0f < previous) restarts.push_back(t);
        furthest = std::max(furthest, x);
        previous = x;
    }
    ASSERT_EQ(restarts.size(), 2u);
    EXPECT_NEAR(restarts[1] - restarts[0], TutorialManage::kHandMoveSeconds, 0.15);
    EXPECT_NEAR(furthest, 200.0f, 5.0f);

    tut->Hand_Hide();
    EXPECT_FALSE(tut->isLoopAnim_Hand);
    engine.step();
    EXPECT_FALSE(tut->hand_tut.alive());
    EXPECT_FALSE(tut->loopCoroutine.isRunning());
    engine.runFor(1.5);  // the loop has ended: no hand comes back
    EXPECT_FALSE(tut->hand_tut.alive());
}

TEST_F(TutorialHandLoopTest, WorldSpaceTargetsGetASmallHandAndANewHintReplacesTheOld) {
    engine::GameObject* gemA = child(homeGame, "GemA", true);
    engine::GameObject* gemB = child(homeGame, "GemB", true);
    tut->StartCoroutine(tut->Hand_MoveLoop(gemA, gemB, true));
    const engine::ObjRef<engine::GameObject> first = tut->hand_tut;
    EXPECT_FLOAT_EQ(first->transform()->localScale().x, 0.01f);
    EXPECT_FLOAT_EQ(first->transform()->localScale().z, 1.0f);
    // It draws in the world through a canvas of its own.
    const engine::Canvas* canvas = first->getComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::WorldSpace);
    EXPECT_TRUE(canvas->overrideSorting());

    tut->StartCoroutine(tut->Hand_MoveLoop(gemB, gemA, false));
    engine.step();
    EXPECT_FALSE(first.alive());
    EXPECT_EQ(handParent(*tut), gemB);
    EXPECT_FLOAT_EQ(tut->hand_tut->transform()->localScale().x, 1.0f);
}

}  // namespace
