#include "platform/world/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Redraw.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

std::vector<Camera*>& registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

/// The object's scale, with zero components read as 1 so that dividing by it is safe.
Vec3 usableScale(const Transform& transform) {
    const Vec3 scale = transform.lossyScale();
    const auto safe = [](float s) { return s == 0.0f ? 1.0f : s; };
    return {safe(scale.x), safe(scale.y), safe(scale.z)};
}

}  // namespace

Camera::Camera() {
    registry().push_back(this);
}

Camera::~Camera() {
    std::erase(registry(), this);
}

const std::vector<Camera*>& Camera::all() {
    return registry();
}

Camera* Camera::main() {
    for (Camera* camera : registry()) {
        if (camera->isActiveAndEnabled() && camera->compareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

void Camera::setOrthographicSize(float halfHeight) {
    DATA_FAIL_IF_VOID(!std::isfinite(halfHeight) || halfHeight <= 0.0f, "camera '", name(),
                      "' orthographic size ", halfHeight, " refused");
    orthographicSize_ = halfHeight;
    redraw::mark();
}

void Camera::setFieldOfView(float degrees) {
    DATA_FAIL_IF_VOID(!std::isfinite(degrees), "camera '", name(),
                      "' field of view is not a number");
    fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
    redraw::mark();
}

float Camera::pixelWidth() const {
    return Screen::size().x;
}

float Camera::pixelHeight() const {
    return Screen::size().y;
}

float Camera::aspect() const {
    const float height = pixelHeight();
    return height > 0.0f ? pixelWidth() / height : 1.0f;
}

Vec2 Camera::halfExtentsAt(float depth) const {
    const float halfHeight =
        orthographic_ ? orthographicSize_
                      : depth * std::tan(fieldOfView_ * 0.5f * std::numbers::pi_v<float> / 180.0f);
    return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::cameraToWorld(Vec3 local) const {
    // transformPoint applies the object's scale; dividing it out first keeps the view unscaled.
    const Vec3 scale = usableScale(*transform());
    return transform()->transformPoint({local.x / scale.x, local.y / scale.y, local.z / scale.z});
}

Vec3 Camera::worldToCamera(Vec3 world) const {
    const Vec3 scale = usableScale(*transform());
    const Vec3 local = transform()->inverseTransformPoint(world);
    return {local.x * scale.x, local.y * scale.y, local.z * scale.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const float width = pixelWidth(), height = pixelHeight();
    if (width <= 0.0f || height <= 0.0f) return cameraToWorld({0.0f, 0.0f, screen.z});
    const Vec2 half = halfExtentsAt(screen.z);
    const float nx = screen.x / width * 2.0f - 1.0f;  // -1 at the left edge, 1 at the right
    const float ny = screen.y / height * 2.0f - 1.0f;
    return cameraToWorld({nx * half.x, ny * half.y, screen.z});
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 local = worldToCamera(world);
    const Vec2 half = halfExtentsAt(local.z);
    // A perspective point on the camera's own plane has no screen position; it maps to the
    // centre rather than dividing by zero.
    const float nx = half.x != 0.0f ? local.x / half.x : 0.0f;
    const float ny = half.y != 0.0f ? local.y / half.y : 0.0f;
    return {(nx + 1.0f) * 0.5f * pixelWidth(), (ny + 1.0f) * 0.5f * pixelHeight(), local.z};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    if (orthographic_) {
        const Vec3 start = screenToWorldPoint({screen.x, screen.y, nearClipPlane_});
        const Vec3 further = screenToWorldPoint({screen.x, screen.y, nearClipPlane_ + 1.0f});
        return {start, normalized(further - start)};
    }
    const Vec3 eye = cameraToWorld({});
    return {eye, normalized(screenToWorldPoint({screen.x, screen.y, 1.0f}) - eye)};
}

}  // namespace engine
