/*
 * Checks which objects a raycast finds and in what order, without sending any pointer events. The
 * fixture adds a main camera with a physics raycaster, so canvases and sprites with colliders can
 * compete for the same point. Each test calls frontAt(), which runs the raycast, returns the name
 * of the front hit and leaves the full list in a member for closer checks. Together they cover
 * world, camera and overlay canvases, and children that lie outside their parents.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <gtest/gtest.h>

#include "EventSystemFixture.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Physics2DRaycaster.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"

namespace {

using namespace event_fixtures;
using engine::GameObject;
using engine::RaycastResult;

class GraphicRaycasterTest : public EventSystemTestBase {
protected:
    // The base constructor has already made the event system. This camera looks from z = -10 at
    // the plane z = 0, where the tests place their world objects, and the default camera settings
    // are what make one unit 108 pixels.
    GraphicRaycasterTest() {
        GameObject* eye = GameObject::create("Main Camera");
        eye->setTag(engine::Camera::kMainCameraTag);
        eye->transform()->setPosition({0.0f, 0.0f, -10.0f});
        camera = eye->addComponent<engine::Camera>();
        // Lets 2D colliders be hit as well, so a sprite can appear in the same result list as UI
        // graphics.
        eye->addComponent<engine::Physics2DRaycaster>();
    }

    // Replaces the contents of `hits` on each call, so look at that list before asking about
    // another point. A miss gives an empty name.
    std::string frontAt(Vec2 screen) {
        engine::EventSystem::raycastAll(screen, hits);
        return hits.empty() ? std::string() : hits.front().gameObject->name();
    }

    engine::Camera* camera = nullptr;
    std::vector<RaycastResult> hits;
};

// Sign is 4 units wide and centred on x = 3. An offset of 216 pixels is 216 / 108 = 2 units, which
// lies within 1 to 5, while the screen centre is x = 0 and misses.
TEST_F(GraphicRaycasterTest, WorldCanvasIsHitWhereTheCameraRayCrossesIt) {
    engine::RectTransform* canvas = makeCanvas("WorldCanvas");
    canvas->gameObject()->getComponent<engine::Canvas>()->setRenderMode(
        engine::RenderMode::WorldSpace);
    canvas->setSizeDelta({4.0f, 2.0f});  // world units
    canvas->transform()->setPosition({3.0f, 0.0f, 0.0f});
    makeImage("Sign", canvas, {}, {4.0f, 2.0f});
    engine.step();
    // 108 pixels a world unit: the sign spans x 1..5, y -1..1.
    EXPECT_EQ(frontAt(kCentre + Vec2{108.0f * 2.0f, 0.0f}), "Sign");
    // The distance counts from the near clip plane, not from the camera itself, so it falls short
    // of the full 10 units.
    EXPECT_NEAR(hits.front().distance, 10.0f - camera->nearClipPlane(), 1e-3f);
    EXPECT_EQ(frontAt(kCentre), "") << "left of the sign";
    camera->setOrthographic(false);
    // Half of 20 units over 540 pixels gives 54 pixels a unit. An offset of 540 * 0.3 = 162 pixels
    // is therefore x = 3, the middle of the sign.
    camera->setFieldOfView(90.0f);  // 10 units from the camera the view is 20 units high
    EXPECT_EQ(frontAt(kCentre + Vec2{540.0f * 0.3f, 0.0f}), "Sign");
    EXPECT_EQ(frontAt(kCentre + Vec2{540.0f * 0.6f, 0.0f}), "") << "x = 6 is past the sign";
}

TEST_F(GraphicRaycasterTest, CameraCanvasSortsWithSpritesAndOverlayStaysInFront) {
    // Panel starts with order 10 against Gem's 5, so it is in front. Lowering it to 0 puts Gem in
    // front, which shows that a camera canvas and sprites are sorted by the same order.
    engine::RectTransform* canvas = makeCanvas("CameraCanvas", 10);
    auto* cameraCanvas = canvas->gameObject()->getComponent<engine::Canvas>();
    cameraCanvas->setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    cameraCanvas->setWorldCamera(camera);
    makeImage("Panel", canvas);
    GameObject* gem = GameObject::create("Gem");
    gem->addComponent<engine::SpriteRenderer>()->setSortingOrder(5);
    gem->addComponent<engine::BoxCollider2D>();
    engine.step();

    EXPECT_EQ(frontAt(kCentre), "Panel");
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].gameObject->name(), "Gem");
    cameraCanvas->setSortingOrder(0);
    EXPECT_EQ(frontAt(kCentre), "Gem");

    // The order is still 0, below Gem's 5, but an overlay comes before the sprites whatever its
    // order.
    cameraCanvas->setWorldCamera({});  // no camera: drawn as an overlay
    EXPECT_EQ(frontAt(kCentre), "Panel");
}

// The walk passes over objects whose rectangle misses the point: what sits outside its
// parent's rectangle must still be found, unless a mask above cuts it off.
TEST_F(GraphicRaycasterTest, ChildrenOutsideTheirParentAreHitUnlessAMaskCutsThem) {
    engine::RectTransform* canvas = makeCanvas("Canvas");
    makeImage("Back", canvas, {}, {1000.0f, 1000.0f});
    engine::RectTransform* group = ui_fixtures::makeRect("Group", canvas, {100.0f, 100.0f});
    // Group reaches 50 pixels from the centre and Inner 25, while Far covers x 250 to 350. A
    // search that gave up at a parent the point misses would never get to Far.
    engine::RectTransform* inner = ui_fixtures::makeRect("Inner", group, {50.0f, 50.0f});
    makeImage("Far", inner, {300.0f, 0.0f}, {100.0f, 100.0f});  // beyond Group and Inner
    engine::RectTransform* viewport = ui_fixtures::makeRect("Viewport", canvas, {100.0f, 100.0f});
    viewport->setAnchoredPosition({-300.0f, 0.0f});
    // Relative to the centre of the viewport, Clipped covers y 10 to 110 and the viewport -50 to
    // 50. The point at 80 is inside Clipped only, and the point at 30 is inside both.
    makeImage("Clipped", viewport, {0.0f, 60.0f}, {100.0f, 100.0f});  // half above the viewport
    engine.step();

    EXPECT_EQ(frontAt(kCentre + Vec2{300.0f, 0.0f}), "Far");
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].gameObject->name(), "Back") << "hits keep their drawing order";
    EXPECT_EQ(frontAt(kCentre + Vec2{-300.0f, 80.0f}), "Clipped") << "no mask yet";
    // No frame is run after adding the mask, so it has to affect the very next raycast.
    viewport->gameObject()->addComponent<engine::Mask>();
    EXPECT_EQ(frontAt(kCentre + Vec2{-300.0f, 80.0f}), "Back");
    EXPECT_EQ(frontAt(kCentre + Vec2{-300.0f, 30.0f}), "Clipped") << "inside the viewport";
}

}  // namespace
