/*
 * Measures, steps and turns objects in flight without keeping state of its own: turnAlongPath
 * rewrites the points it is handed, so a caller passes the same variables each time.
 */
#include "battle/FlightMath.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace flight {

namespace {

constexpr float kArrivalTolerance = 0.001f;
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

float distance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

float distance2D(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

engine::Vec3 moveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
    const float length = distance(from, to);
    // The comparison is negated because a NaN step fails it and so lands; the zero test keeps a
    // negative step from dividing by zero.
    if (!(maxStep < length) || length == 0.0f) return to;
    return from + (to - from) * (maxStep / length);
}

bool arrived(engine::Vec3 at, engine::Vec3 to) {
    return distance(at, to) <= kArrivalTolerance;
}

void turnAlongPath(engine::Transform& object, engine::Vec3& prevPoint, engine::Vec3& currPoint,
                   engine::Vec3& currDir, float rotateOffset) {
    currPoint = object.position();
    const float length = distance(prevPoint, currPoint);
    const engine::Vec3 back = prevPoint - currPoint;
    prevPoint = currPoint;
    if (length == 0.0f) return;
    currDir = back * (1.0f / length);
    // Flight toward +x gives currDir (-1, 0), so about 180 degrees before rotateOffset is added.
    const float angle = std::atan2(currDir.y, currDir.x) * kDegreesPerRadian + rotateOffset;
    object.setEulerAngles({0.0f, 0.0f, angle});
}

}  // namespace flight
