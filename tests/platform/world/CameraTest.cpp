#include "platform/world/Camera.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class CameraTest : public testing_support::EngineTest {
protected:
    CameraTest() { engine::Canvas::setScreenSize({1920.0f, 1080.0f}); }
    ~CameraTest() override { engine::Canvas::setScreenSize({1920.0f, 1080.0f}); }

    static Camera* makeCamera(Vec3 position, bool orthographic = true,
                              const char* tag = Camera::kMainCameraTag) {
        GameObject* object = GameObject::create("Camera");
        object->setTag(tag);
        object->transform()->setPosition(position);
        auto* camera = object->addComponent<Camera>();
        camera->setOrthographic(orthographic);
        return camera;
    }
};

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, OrthographicMapsScreenEdgesToTheViewBox) {
    Camera* camera = makeCamera({2.0f, 1.0f, -10.0f});
    camera->setOrthographicSize(5.0f);
    const float halfWidth = 5.0f * 1920.0f / 1080.0f;
    EXPECT_NEAR(camera->aspect(), 1920.0f / 1080.0f, 1e-6f);
    struct Case {
        Vec3 screen;
        Vec3 world;
    };
    const Case cases[] = {
        {{960.0f, 540.0f, 10.0f}, {2.0f, 1.0f, 0.0f}},
        {{0.0f, 0.0f, 10.0f}, {2.0f - halfWidth, -4.0f, 0.0f}},
        {{1920.0f, 1080.0f, 4.0f}, {2.0f + halfWidth, 6.0f, -6.0f}},
        {{480.0f, 810.0f, 0.0f}, {2.0f - halfWidth * 0.5f, 3.5f, -10.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        expectNear(camera->screenToWorldPoint(c.screen), c.world);
        expectNear(camera->worldToScreenPoint(c.world), c.screen, 1e-2f);
    }
}

TEST_F(CameraTest, PerspectiveWidensWithDepthAndRoundTrips) {
    Camera* camera = makeCamera({0.0f, 0.0f, -10.0f}, false);
    camera->setFieldOfView(90.0f);  // half height equals the depth
    expectNear(camera->screenToWorldPoint({960.0f, 1080.0f, 3.0f}), {0.0f, 3.0f, -7.0f});
    expectNear(camera->screenToWorldPoint({960.0f, 1080.0f, 6.0f}), {0.0f, 6.0f, -4.0f});

    camera->transform()->setEulerAngles({0.0f, 0.0f, 30.0f});
    camera->transform()->setLocalScale({2.0f, 2.0f, 2.0f});  // must not change the view
    const Vec3 screens[] = {
        {100.0f, 50.0f, 1.0f}, {1900.0f, 1000.0f, 25.0f}, {960.0f, 540.0f, 0.5f}};
    for (Vec3 screen : screens) {
        expectNear(camera->worldToScreenPoint(camera->screenToWorldPoint(screen)), screen, 2e-2f);
    }
}

TEST_F(CameraTest, SwitchingProjectionKeepsTheCentreRay) {
    Camera* camera = makeCamera({1.0f, 2.0f, -10.0f});
    const engine::Ray ortho = camera->screenPointToRay({960.0f, 540.0f});
    expectNear(ortho.origin, {1.0f, 2.0f, -10.0f + camera->nearClipPlane()});
    expectNear(ortho.direction, {0.0f, 0.0f, 1.0f});
    camera->setOrthographic(false);
    const engine::Ray perspective = camera->screenPointToRay({960.0f, 540.0f});
    expectNear(perspective.origin, {1.0f, 2.0f, -10.0f});
    expectNear(perspective.direction, {0.0f, 0.0f, 1.0f});
    const engine::Ray corner = camera->screenPointToRay({0.0f, 0.0f});
    EXPECT_LT(corner.direction.x, 0.0f);
    EXPECT_LT(corner.direction.y, 0.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    Camera* untagged = makeCamera({}, true, "Untagged");
    Camera* first = makeCamera({});
    Camera* second = makeCamera({});
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), second);
    second->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_NE(untagged, nullptr);
    first->gameObject()->setActive(true);
    engine::Destroy(first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr) << "a destroyed camera is not the main one";
}

TEST_F(CameraTest, RefusesAnUnusableSize) {
    Camera* camera = makeCamera({});
    testing_support::ScopedLogCapture log;
    camera->setOrthographicSize(0.0f);
    camera->setOrthographicSize(-3.0f);
    EXPECT_EQ(camera->orthographicSize(), 5.0f);
    EXPECT_EQ(log.errors(), 2);
    camera->setFieldOfView(500.0f);
    EXPECT_EQ(camera->fieldOfView(), 179.0f);
}

}  // namespace
