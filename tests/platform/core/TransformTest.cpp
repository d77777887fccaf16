#include <gtest/gtest.h>

#include <vector>

#include "Probe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

namespace {

using TransformTest = testing_support::EngineTest;

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 2e-3f);
    EXPECT_NEAR(actual.y, expected.y, 2e-3f);
    EXPECT_NEAR(actual.z, expected.z, 2e-3f);
}

Transform* make(const char* name, Transform* parent = nullptr) {
    Transform* t = GameObject::create(name)->transform();
    if (parent) t->setParent(parent, false);
    return t;
}

TEST_F(TransformTest, WorldValuesComposeTranslationRotationAndScaleOfTheParents) {
    Transform* parent = make("Parent");
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalEulerAngles({0, 0, 90});
    parent->setLocalScale({2, 2, 1});
    Transform* kid = make("Kid", parent);
    kid->setLocalPosition({1, 0, 0});
    kid->setLocalEulerAngles({0, 0, 30});

    expectNear(kid->position(), {10, 2, 0});  // (1,0) scaled by 2, turned 90 degrees
    expectNear(kid->eulerAngles(), {0, 0, 120});
    expectNear(kid->lossyScale(), {2, 2, 1});
    expectNear(kid->inverseTransformPoint(kid->transformPoint({3, -4, 0})), {3, -4, 0});

    kid->setPosition({10, 6, 0});
    expectNear(kid->localPosition(), {3, 0, 0});
    kid->setEulerAngles({0, 0, 45});
    expectNear(kid->localEulerAngles(), {0, 0, 315});
}

TEST_F(TransformTest, EulerAnglesRoundTripAboutEveryAxis) {
    const Vec3 cases[] = {{30, 0, 0}, {0, 45, 0}, {0, 0, 270}, {20, 40, 60}, {350, 10, 200}};
    for (const Vec3 degrees : cases) {
        Transform* turned = make("Turned");
        turned->setLocalEulerAngles({10, 20, 90});
        Transform* t = make("T", turned);
        t->setEulerAngles(degrees);
        expectNear(t->eulerAngles(), degrees);
        t->setParent(nullptr, true);
        expectNear(t->localEulerAngles(), degrees);
    }
}

TEST_F(TransformTest, ReparentingKeepsWorldValuesOrLocalValuesAsAsked) {
    Transform* left = make("Left");
    left->setLocalPosition({5, 5, 0});
    Transform* right = make("Right");
    right->setLocalPosition({-5, 0, 0});
    right->setLocalScale({2, 4, 1});
    Transform* moving = make("Moving", left);
    moving->setLocalPosition({1, 1, 0});

    moving->setParent(right, true);
    expectNear(moving->position(), {6, 6, 0});
    expectNear(moving->localPosition(), {5.5f, 1.5f, 0});
    expectNear(moving->lossyScale(), {1, 1, 1});

    moving->setParent(left, false);
    expectNear(moving->localPosition(), {5.5f, 1.5f, 0});
    expectNear(moving->position(), {10.5f, 6.5f, 0});

    moving->setParent(nullptr);
    expectNear(moving->position(), {10.5f, 6.5f, 0});
    EXPECT_EQ(moving->parent(), nullptr);
}

TEST_F(TransformTest, WorldValuesFollowEveryChangeAboveOnceTheyWereRead) {
    Transform* root = make("Root");
    Transform* middle = make("Middle", root);
    Transform* leaf = make("Leaf", middle);
    leaf->setLocalPosition({1, 0, 0});
    expectNear(leaf->position(), {1, 0, 0});  // read once, so cached all the way up
    expectNear(leaf->inverseTransformPoint({3, 0, 0}), {2, 0, 0});

    root->setLocalPosition({10, 0, 0});
    expectNear(leaf->position(), {11, 0, 0});
    middle->setLocalScale({2, 2, 2});
    expectNear(leaf->transformPoint({1, 0, 0}), {14, 0, 0});
    expectNear(leaf->inverseTransformPoint({14, 0, 0}), {1, 0, 0});
    root->setLocalEulerAngles({0, 0, 90});
    expectNear(leaf->position(), {10, 2, 0});
    middle->setPosition({0, 0, 0});
    expectNear(leaf->position(), {0, 2, 0});

    Transform* other = make("Other");
    other->setLocalPosition({0, -50, 0});
    expectNear(other->position(), {0, -50, 0});
    expectNear(middle->localPosition(), {0, 10, 0});
    middle->setParent(other, false);  // the local values stay, the world ones move
    expectNear(leaf->position(), {2, -40, 0});
    other->setEulerAngles({0, 0, 180});
    expectNear(leaf->position(), {-2, -60, 0});
    middle->setParent(nullptr, false);
    expectNear(leaf->position(), {2, 10, 0});
}

TEST_F(TransformTest, ParentingUnderItsOwnSubtreeIsRefused) {
    testing_support::ScopedLogCapture log;
    Transform* root = make("Root");
    Transform* kid = make("Kid", root);
    root->setParent(kid);
    root->setParent(root);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(kid->parent(), root);
    EXPECT_EQ(log.errors(), 2);
}

TEST_F(TransformTest, SiblingOrderChildLookupAndFindByPath) {
    Transform* root = make("Root");
    Transform* a = make("A", root);
    Transform* b = make("B", root);
    Transform* c = make("C", root);
    Transform* deep = make("Deep", b);

    c->setAsFirstSibling();
    EXPECT_EQ(std::vector<Transform*>(root->children().begin(), root->children().end()),
              (std::vector<Transform*>{c, a, b}));
    a->setSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(a->getSiblingIndex(), 2);
    b->setAsLastSibling();
    EXPECT_EQ(root->getChild(2), b);
    EXPECT_EQ(root->childCount(), 3);

    EXPECT_EQ(root->find("B"), b);
    EXPECT_EQ(root->find("B/Deep"), deep);
    EXPECT_EQ(root->find("Deep"), nullptr);  // only direct children by plain name
    EXPECT_EQ(root->find("B/Missing"), nullptr);
    EXPECT_EQ(deep->root(), root);
    EXPECT_TRUE(deep->isChildOf(*root));
    EXPECT_FALSE(root->isChildOf(*deep));

    testing_support::ScopedAssertCapture asserts;
    EXPECT_EQ(root->getChild(3), nullptr);
    EXPECT_EQ(asserts.count(), 1);
}

TEST_F(TransformTest, RootSiblingIndexCountsTheRootsOfTheSameScene) {
    Transform* first = make("First");
    Transform* second = make("Second");
    Transform* persistent = make("Persistent");
    engine::DontDestroyOnLoad(persistent->gameObject());
    Transform* third = make("Third");
    EXPECT_EQ(third->getSiblingIndex(), 2);
    third->setAsFirstSibling();
    EXPECT_EQ(third->getSiblingIndex(), 0);
    EXPECT_EQ(first->getSiblingIndex(), 1);
    EXPECT_EQ(second->getSiblingIndex(), 2);
    EXPECT_EQ(persistent->getSiblingIndex(), 0);
}

TEST_F(TransformTest, MovingUnderAnInactiveParentDisablesTheSubtree) {
    testing_support::TraceRecorder trace;
    Transform* hiddenParent = make("Hidden");
    hiddenParent->gameObject()->setActive(false);
    probe::Probe* probe = probe::makeProbe("Moving");
    probe->transform()->setParent(hiddenParent);
    EXPECT_FALSE(probe->gameObject()->activeInHierarchy());
    EXPECT_FALSE(probe->isActiveAndEnabled());
    probe->transform()->setParent(nullptr);
    EXPECT_TRUE(probe->isActiveAndEnabled());
    EXPECT_EQ(trace.hooks(), (std::vector<std::string>{"0 Awake Moving", "0 OnEnable Moving",
                                                       "0 OnDisable Moving", "0 OnEnable Moving"}));
}

}  // namespace
