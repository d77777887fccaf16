#include "platform/ui/Physics2DRaycaster.h"

#include <gtest/gtest.h>

#include "EventSystemFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"

namespace {

using namespace event_fixtures;
using engine::BoxCollider2D;
using engine::GameObject;

// An orthographic main camera of size 5 on 1920 x 1080: 108 pixels a world unit, the world
// origin at the screen's centre.
class Physics2DRaycasterTest : public EventSystemTestBase {
protected:
    Physics2DRaycasterTest() {
        GameObject* eye = GameObject::create("Main Camera");
        eye->setTag(engine::Camera::kMainCameraTag);
        eye->transform()->setPosition({0.0f, 0.0f, -10.0f});
        camera = eye->addComponent<engine::Camera>();
        eye->addComponent<engine::Physics2DRaycaster>();
    }

    static BoxCollider2D* makeSprite(const char* name, engine::Vec3 position, int sortingOrder) {
        GameObject* object = GameObject::create(name);
        object->transform()->setPosition(position);
        object->addComponent<engine::SpriteRenderer>()->setSortingOrder(sortingOrder);
        object->addComponent<Tapper>();
        return object->addComponent<BoxCollider2D>();
    }

    /// The object that took the press of a tap at `screen`, or "" when none did.
    std::string pressedBy(Vec2 screen) {
        tap(0, screen);
        for (const std::string& event : takeEvents()) {
            const auto colon = event.find(':');
            if (event.substr(colon + 1) == "Down") return event.substr(0, colon);
        }
        return "";
    }

    engine::Camera* camera = nullptr;
};

TEST_F(Physics2DRaycasterTest, SpritesTakeTapsBySortingThenDistance) {
    makeSprite("Gem", {0.0f, 0.0f, 0.0f}, 32);
    BoxCollider2D* cover = makeSprite("Cover", {0.2f, 0.0f, 0.0f}, 31);
    engine.step();
    EXPECT_EQ(pressedBy(kCentre), "Gem");
    EXPECT_EQ(pressedBy(kCentre + Vec2{108.0f * 0.6f, 0.0f}), "Cover")
        << "only the cover reaches 0.6 units right";
    EXPECT_EQ(pressedBy(kCentre + Vec2{0.0f, 108.0f}), "") << "one unit up is outside both";

    cover->getComponent<engine::SpriteRenderer>()->setSortingOrder(34);
    EXPECT_EQ(pressedBy(kCentre), "Cover");
    cover->setEnabled(false);
    EXPECT_EQ(pressedBy(kCentre), "Gem") << "a switched-off collider takes no touch";

    cover->setEnabled(true);
    cover->getComponent<engine::SpriteRenderer>()->setSortingOrder(32);
    cover->transform()->setPosition({0.2f, 0.0f, -1.0f});  // same sorting, nearer the camera
    EXPECT_EQ(pressedBy(kCentre), "Cover");
}

TEST_F(Physics2DRaycasterTest, ScreenOverlayIsInFrontOfTheWorld) {
    makeSprite("Gem", {}, 1000);
    engine::RectTransform* canvas = makeCanvas("Canvas", -50);
    engine::Image* panel = makeImage("Panel", canvas);
    panel->gameObject()->addComponent<Tapper>();
    engine.step();
    EXPECT_EQ(pressedBy(kCentre), "Panel");
    panel->setRaycastTarget(false);
    EXPECT_EQ(pressedBy(kCentre), "Gem");
}

TEST_F(Physics2DRaycasterTest, CanvasGroupAboveAColliderHidesItFromPointers) {
    GameObject* holder = GameObject::create("Holder");
    auto* group = holder->addComponent<engine::CanvasGroup>();
    BoxCollider2D* fighter = makeSprite("Fighter", {}, 5);
    fighter->transform()->setParent(holder->transform());
    makeSprite("Zone", {0.0f, 0.0f, 1.0f}, 0)->setSize({3.0f, 3.0f});
    engine.step();
    EXPECT_EQ(pressedBy(kCentre), "Fighter");
    group->setBlocksRaycasts(false);
    EXPECT_EQ(pressedBy(kCentre), "Zone")
        << "a dragged holder lets the zone under it take the drop";
}

TEST_F(Physics2DRaycasterTest, RaycasterNeedsAnEnabledCamera) {
    makeSprite("Gem", {}, 0);
    engine.step();
    camera->setEnabled(false);
    EXPECT_EQ(pressedBy(kCentre), "");
    camera->setEnabled(true);
    camera->getComponent<engine::Physics2DRaycaster>()->setEnabled(false);
    EXPECT_EQ(pressedBy(kCentre), "");
}

}  // namespace
