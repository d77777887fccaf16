#pragma once
// A camera looking along its object's forward axis (+z with no rotation) at the world, over
// the whole screen (Screen::size, origin lower left, y up).
//   orthographic (default): the view is 2 * orthographicSize world units high and
//   aspect() times that wide, whatever the depth.
//   perspective: fieldOfView degrees high (vertical), widening with the distance.
// Screen points carry a depth as z: world units in front of the camera along its forward
// axis. screenToWorldPoint and worldToScreenPoint are inverses of each other for points in
// front of the camera (z > 0 in perspective). The object's scale does not change the view.
//
// Camera::main() is the first enabled camera (creation order) on an active object tagged
// "MainCamera"; null when there is none.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Redraw.h"
#include "platform/core/Vector.h"
#include "platform/world/Ray.h"

namespace engine {

class Camera : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();
    ~Camera() override;

    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool value) {
        orthographic_ = value;
        redraw::mark();
    }
    /// Half the view's height in world units. Default 5; a value <= 0 or not finite is
    /// refused (logged).
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float halfHeight);
    /// Vertical view angle in degrees, 1 to 179 (clamped). Default 60.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    /// Distance of the near plane, where rays of an orthographic camera start. Default 0.3.
    float nearClipPlane() const { return nearClipPlane_; }
    void setNearClipPlane(float distance) {
        nearClipPlane_ = distance;
        redraw::mark();
    }
    /// Cameras with a higher depth draw later (over lower ones). Default 0.
    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }

    /// Screen width over height.
    float aspect() const;
    float pixelWidth() const;
    float pixelHeight() const;

    /// Screen pixels (x, y) and depth z to a world point.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    /// A world point to screen pixels, z the depth in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    /// The ray from the camera through a screen point (from the near plane when orthographic).
    Ray screenPointToRay(Vec2 screen) const;

    static Camera* main();
    /// Every live camera in creation order (enabled or not).
    static const std::vector<Camera*>& all();

private:
    /// The view's half extents (x, y) at a depth in front of the camera.
    Vec2 halfExtentsAt(float depth) const;
    Vec3 cameraToWorld(Vec3 local) const;
    Vec3 worldToCamera(Vec3 world) const;

    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float depth_ = 0.0f;
};

}  // namespace engine
