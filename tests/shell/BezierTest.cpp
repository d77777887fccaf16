// The reward fly effect: the path, the staggered copies, the end of a run and the slots added
// at run time.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/RectTransform.h"
#include "shell/Bezier.h"
#include "support/EngineHarness.h"

namespace {

class BezierTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::Templates::add("Prefabs/Icon", [](const engine::Template&) {
            return engine::GameObject::create<engine::RectTransform>("Icon");
        });
        icon = engine::Templates::find("Prefabs/Icon");
        effect =
            engine::GameObject::create<engine::RectTransform>("Effect")->addComponent<Bezier>();
        effect->onBeginAnimation.add([this] { ++begins; });
        effect->onEndAnimation.add([this] { ++ends; });
        effect->onEndEach.add([this] { ++landed; });
    }

    engine::GameObject* anchor(const char* name, engine::Vec3 at) {
        engine::GameObject* object = engine::GameObject::create<engine::RectTransform>(name);
        object->transform()->setPosition(at);
        return object;
    }
    void addSlot() {
        effect->pointStart.emplace_back(anchor("start", {0, 0, 0}));
        effect->pointMid.emplace_back(anchor("mid", {3, 2, 5}));
        effect->pointEnd.emplace_back(anchor("end", {10, 10, 0}));
        effect->prf.push_back(icon);
        ++effect->prfTypeNum;
    }
    int flying() const {
        const engine::GameObject* node = effect->bezierNode.get();
        return node ? node->transform()->childCount() : 0;
    }

    const engine::Template* icon = nullptr;
    Bezier* effect = nullptr;
    int begins = 0;
    int ends = 0;
    int landed = 0;
};

TEST_F(BezierTest, ThePathPointMixesTheThreeAnchorsQuadratically) {
    const engine::Vec3 start{0, 0, 0}, middle{4, 8, 0}, end{8, 0, 2};
    const struct {
        float t;
        engine::Vec3 point;
    } cases[] = {{0.0f, start}, {1.0f, end}, {0.5f, {4, 4, 0.5f}}, {0.25f, {2, 3, 0.125f}}};
    for (const auto& c : cases) {
        const engine::Vec3 p = Bezier::calculateBezier3PointPath(c.t, start, middle, end);
        EXPECT_FLOAT_EQ(p.x, c.point.x) << c.t;
        EXPECT_FLOAT_EQ(p.y, c.point.y) << c.t;
        EXPECT_FLOAT_EQ(p.z, c.point.z) << c.t;
    }
    effect->softness = 4;
    const auto samples = effect->bezier3Points(start, middle, end);
    ASSERT_EQ(samples.size(), 4u);  // t = 0, 1/4, 2/4, 3/4: the last is short of the end
    EXPECT_FLOAT_EQ(samples[3].x, 6.0f);
}

TEST_F(BezierTest, WithoutSlotsARunBeginsAndEndsAtTheNextFrame) {
    effect->bezierAnim();
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 0);
    engine.step();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(effect->bezierNode.valid());
}

TEST_F(BezierTest, TwoSlotsOfThreeCopiesLeaveStaggeredAndEndOnceAllLanded) {
    addSlot();
    addSlot();
    effect->numpfr = 3;
    engine.step();  // Start records the designed slot count
    effect->bezierAnim();
    EXPECT_EQ(flying(), 6);
    engine.runFor(2.0);
    EXPECT_EQ(landed, 6);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(effect->bezierNode.valid());
    EXPECT_EQ(effect->prfTypeNum, 2);
}

TEST_F(BezierTest, ACopyShrinksOnItsWayAndTheLastCopyOfASlotLeavesLast) {
    addSlot();
    effect->numpfr = 3;
    effect->FlyRandom = false;
    engine.step();
    effect->bezierAnim();
    engine.step();
    const engine::Transform* first = effect->bezierNode->transform()->getChild(0);
    const engine::Transform* last = effect->bezierNode->transform()->getChild(2);
    EXPECT_LT(first->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(last->localScale().x, 1.0f);  // 0.18 s stagger: not yet off
}

TEST_F(BezierTest, SlotsAddedAtRunTimeAreRemovedWhenTheRunEnds) {
    addSlot();
    effect->numpfr = 1;
    engine.step();
    addSlot();
    addSlot();
    const engine::ObjRef<engine::GameObject> addedStart = effect->pointStart.back();
    effect->bezierAnim();
    engine.runFor(2.0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(effect->prfTypeNum, 1);
    EXPECT_EQ(effect->prf.size(), 1u);
    EXPECT_EQ(effect->pointStart.size(), 1u);
    EXPECT_EQ(effect->pointMid.size(), 1u);
    EXPECT_EQ(effect->pointEnd.size(), 1u);
    EXPECT_FALSE(addedStart.valid());
}

TEST_F(BezierTest, WithoutDestroyAtEndTheFirstLandingEndsTheRunAndDropsTheRest) {
    addSlot();
    effect->numpfr = 5;
    effect->DestroyAtEnd = false;
    engine.step();
    effect->bezierAnim();
    engine.runFor(1.0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(landed, 0);
    EXPECT_FALSE(effect->bezierNode.valid());
}

}  // namespace

namespace {

TEST_F(BezierTest, EditingTheSlotCountRebuildsTheSlotsFromTheTemplateFolder) {
    engine::Templates::add("Prefabs/Fly/Coin0", [](const engine::Template&) {
        return engine::GameObject::create<engine::RectTransform>("Coin");
    });
    addSlot();
    engine.step();  // Start takes the designed count
    engine::GameObject* old = engine::GameObject::create<engine::RectTransform>("old");
    old->transform()->setParent(effect->transform(), false);
    effect->prfFolderPath = "Prefabs/Fly/Coin";
    effect->prfTypeNum = 2;
    effect->OnValidate();
    EXPECT_EQ(effect->checkPrfTypeNum, 2);
    ASSERT_EQ(effect->prf.size(), 2u);
    EXPECT_EQ(effect->prf[0], engine::Templates::find("Prefabs/Fly/Coin0"));
    EXPECT_EQ(effect->prf[1], nullptr);  // not found: the slot stays empty
    EXPECT_TRUE(effect->pointStart.empty());
    engine::ObjRef<engine::GameObject> oldRef = old;
    engine.step();
    EXPECT_FALSE(oldRef.valid());
    ASSERT_EQ(effect->transform()->childCount(), 2);
    EXPECT_EQ(effect->transform()->getChild(1)->gameObject()->name(), "start_1");

    effect->OnValidate();  // the same count again changes nothing
    engine.step();
    EXPECT_EQ(effect->transform()->childCount(), 2);
}

TEST_F(BezierTest, PlayTestRunsOnceAndTheDesignPathsFollowEachSlotInItsColour) {
    addSlot();
    addSlot();
    engine.step();
    effect->PlayTest = true;
    effect->OnValidate();
    EXPECT_FALSE(effect->PlayTest);
    EXPECT_EQ(begins, 1);

    effect->softness = 4;
    const auto paths = effect->designPaths();
    ASSERT_EQ(paths.size(), 4u);  // FlyRandom: two a slot, through m and through (-m.x, m.y)
    EXPECT_EQ(paths[0].color, engine::Color::white());
    EXPECT_EQ(paths[2].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(paths[0].points[2].x, 4.0f);  // t = 0.5: 0.5 * 3 + 0.25 * 10
    EXPECT_FLOAT_EQ(paths[1].points[2].x, 1.0f);  // 0.5 * -3 + 0.25 * 10
}

}  // namespace

namespace {

TEST_F(BezierTest, ASecondRunLeavesTheFirstNodeBehindWhileItsCopiesStillLand) {
    addSlot();
    effect->numpfr = 2;
    engine.step();
    effect->bezierAnim();
    const engine::ObjRef<engine::GameObject> firstNode = effect->bezierNode;
    engine.step();
    effect->bezierAnim();
    EXPECT_NE(effect->bezierNode, firstNode);
    engine.runFor(2.0);
    EXPECT_EQ(landed, 4);
    EXPECT_TRUE(firstNode.alive());  // never destroyed by the effect, empty now
    EXPECT_EQ(firstNode->transform()->childCount(), 0);
}

}  // namespace
