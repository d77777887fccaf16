#include "platform/world/Physics2D.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Vec2;
using engine::Vec3;

class Physics2DTest : public testing_support::EngineTest {
protected:
    static BoxCollider2D* makeBox(const char* name, Vec3 position, Vec2 size = {1.0f, 1.0f},
                                  engine::Transform* parent = nullptr) {
        GameObject* object = GameObject::create(name);
        if (parent) object->transform()->setParent(parent, false);
        object->transform()->setPosition(position);
        auto* box = object->addComponent<BoxCollider2D>();
        box->setSize(size);
        return box;
    }
};

TEST_F(Physics2DTest, OverlapPointSkipsWhatCannotBeHit) {
    GameObject* group = GameObject::create("Group");
    BoxCollider2D* under = makeBox("Under", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f});
    BoxCollider2D* disabled = makeBox("Disabled", {0.0f, 0.0f, 0.0f});
    BoxCollider2D* hidden = makeBox("Hidden", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, group->transform());
    disabled->setEnabled(false);
    group->setActive(false);

    std::vector<BoxCollider2D*> all;
    Physics2D::overlapPointAll({0.2f, 0.2f}, all);
    EXPECT_EQ(all, std::vector<BoxCollider2D*>{under});
    EXPECT_EQ(Physics2D::overlapPoint({0.2f, 0.2f}), under);

    under->setEnabled(false);
    EXPECT_EQ(Physics2D::overlapPoint({0.2f, 0.2f}), nullptr) << "every collider there is off";
    disabled->setEnabled(true);
    group->setActive(true);
    Physics2D::overlapPointAll({0.2f, 0.2f}, all);
    EXPECT_EQ(all, (std::vector<BoxCollider2D*>{disabled, hidden})) << "creation order";
}

TEST_F(Physics2DTest, BoxFollowsOffsetScaleAndRotation) {
    BoxCollider2D* box = makeBox("Box", {10.0f, 0.0f, 0.0f}, {2.0f, 1.0f});
    box->setOffset({1.0f, 0.0f});
    box->transform()->setLocalScale({2.0f, 2.0f, 1.0f});
    // Local x spans 0..2, so world x spans 10..14; local y spans -0.5..0.5, world y -1..1.
    struct Case {
        Vec2 point;
        bool inside;
    };
    const Case straight[] = {{{10.0f, 0.0f}, true},
                             {{14.0f, 1.0f}, true},
                             {{9.9f, 0.0f}, false},
                             {{14.1f, 0.0f}, false},
                             {{12.0f, 1.1f}, false}};
    for (const Case& c : straight)
        EXPECT_EQ(box->overlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;

    box->transform()->setEulerAngles({0.0f, 0.0f, 90.0f});  // now it reaches up the y axis
    const Case turned[] = {{{10.0f, 3.9f}, true},
                           {{10.0f, 0.1f}, true},
                           {{13.0f, 0.0f}, false},
                           {{10.0f, -0.5f}, false}};
    for (const Case& c : turned)
        EXPECT_EQ(box->overlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST_F(Physics2DTest, RaycastFindsTheNearestHittableBox) {
    BoxCollider2D* far = makeBox("Far", {10.0f, 0.0f, 0.0f});
    BoxCollider2D* near = makeBox("Near", {5.0f, 0.0f, 0.0f});
    BoxCollider2D* aside = makeBox("Aside", {3.0f, 5.0f, 0.0f});

    engine::RaycastHit2D hit = Physics2D::raycast({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);

    EXPECT_FALSE(Physics2D::raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 4.0f)) << "out of reach";
    near->setEnabled(false);
    hit = Physics2D::raycast({0.0f, 0.0f}, {2.0f, 0.0f});
    EXPECT_EQ(hit.collider, far) << "a disabled box lets the ray through";

    hit = Physics2D::raycast({3.0f, 5.2f}, {1.0f, 0.0f});
    EXPECT_EQ(hit.collider, aside) << "an origin inside a box hits it at once";
    EXPECT_EQ(hit.distance, 0.0f);

    // The board's tap: a zero direction tests the point alone.
    EXPECT_EQ(Physics2D::raycast({10.2f, 0.3f}, {}).collider, far);
    EXPECT_FALSE(Physics2D::raycast({7.0f, 0.0f}, {}));
}

TEST_F(Physics2DTest, CameraRayHitsTheNearestPlaneFirst) {
    engine::Canvas::setScreenSize({1000.0f, 1000.0f});
    GameObject* eye = GameObject::create("Camera");
    eye->transform()->setPosition({0.0f, 0.0f, -10.0f});
    auto* camera = eye->addComponent<engine::Camera>();
    BoxCollider2D* back = makeBox("Back", {0.0f, 0.0f, 5.0f});
    BoxCollider2D* front = makeBox("Front", {0.0f, 0.0f, 1.0f});
    makeBox("Behind", {0.0f, 0.0f, -20.0f});

    std::vector<engine::RaycastHit2D> hits;
    Physics2D::getRayIntersectionAll(camera->screenPointToRay({500.0f, 500.0f}), hits);
    ASSERT_EQ(hits.size(), 2u) << "nothing behind the camera";
    EXPECT_EQ(hits[0].collider, front);
    EXPECT_EQ(hits[1].collider, back);
    EXPECT_EQ(Physics2D::getRayIntersection(camera->screenPointToRay({500.0f, 500.0f})).collider,
              front);
    // A screen point off to the side misses both unit boxes (the view is 10 units high).
    EXPECT_FALSE(Physics2D::getRayIntersection(camera->screenPointToRay({900.0f, 500.0f})));
    engine::Canvas::setScreenSize({1920.0f, 1080.0f});
}

TEST_F(Physics2DTest, RefusesANegativeSize) {
    BoxCollider2D* box = makeBox("Box", {});
    testing_support::ScopedLogCapture log;
    box->setSize({-1.0f, 2.0f});
    EXPECT_EQ(box->size(), (Vec2{1.0f, 1.0f}));
    EXPECT_EQ(log.errors(), 1);
}

}  // namespace
