#include "social/EmptySpaceTouch.h"

#include "platform/ui/Input.h"
#include "platform/world/Camera.h"
#include "platform/world/Physics2D.h"

namespace empty_space_touch {

std::optional<engine::Vec2> beganThisFrame() {
    if (engine::Input::touchCount() > 0) {
        const engine::Touch& touch = engine::Input::getTouch(0);
        if (touch.phase == engine::TouchPhase::Began) return touch.position;
        return std::nullopt;
    }
    if (engine::Input::getMouseButtonDown(0)) return engine::Input::mousePosition();
    return std::nullopt;
}

bool hitsNoCollider(engine::Vec2 screenPoint) {
    // The home has no main camera outside a fight: its screens are overlay canvases laid out in
    // screen pixels, so the touch point is where their boxes' colliders are.
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vec3 world =
        camera ? camera->screenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f})
               : engine::Vec3{screenPoint.x, screenPoint.y, 0.0f};
    return !engine::Physics2D::raycast({world.x, world.y}, {});
}

}  // namespace empty_space_touch
