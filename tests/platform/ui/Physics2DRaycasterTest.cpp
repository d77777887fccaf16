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

// A model standing on an interface screen: a world object under a slot of an overlay canvas,
// drawn at its canvas place (100 canvas pixels a unit of its scale), is hit there and in the
// order of its place in the tree, not where the camera's ray meets its world position.
TEST_F(Physics2DRaycasterTest, AColliderPlacedOnAnInterfaceIsHitWhereItIsDrawn) {
    engine::RectTransform* canvas = makeCanvas("Screen");
    engine::Image* slot = makeImage("Slot", canvas, {300.0f, 0.0f}, {400.0f, 400.0f});
    slot->gameObject()->addComponent<Tapper>();
    GameObject* fighter = GameObject::create("Fighter");
    fighter->transform()->setParent(slot->transform(), false);
    fighter->transform()->setLocalPosition({0.0f, 50.0f, 0.0f});
    BoxCollider2D* model = makeSprite("Model", {}, 0);
    model->transform()->setParent(fighter->transform(), false);
    model->transform()->setLocalPosition({});
    model->transform()->setLocalScale({-1.4f, 1.4f, 1.0f});  // mirrored, 140 pixels square
    engine::Image* cover = makeImage("Cover", canvas, {300.0f, 110.0f}, {60.0f, 60.0f});
    cover->gameObject()->addComponent<Tapper>();
    engine.step();

    const Vec2 drawn = kCentre + Vec2{300.0f, 50.0f};
    EXPECT_EQ(pressedBy(drawn), "Model");
    EXPECT_EQ(pressedBy(drawn + Vec2{-65.0f, 65.0f}), "Model") << "inside its 140-pixel box";
    EXPECT_EQ(pressedBy(drawn + Vec2{0.0f, -80.0f}), "Slot") << "below the box, on the slot";
    EXPECT_EQ(pressedBy(drawn + Vec2{0.0f, 60.0f}), "Cover") << "a graphic after it in the tree";
    EXPECT_EQ(pressedBy(kCentre), "") << "its world position is not where it is drawn";

    fighter->transform()->setLocalScale({0.5f, 0.5f, 1.0f});
    fighter->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(pressedBy(kCentre + Vec2{300.0f, 30.0f}), "Model") << "70 pixels square now";
    EXPECT_EQ(pressedBy(kCentre + Vec2{300.0f, 40.0f}), "Slot");

    fighter->addComponent<engine::CanvasGroup>()->setBlocksRaycasts(false);
    EXPECT_EQ(pressedBy(kCentre + Vec2{300.0f, 0.0f}), "Slot") << "a dragged holder lets go";
}

}  // namespace
