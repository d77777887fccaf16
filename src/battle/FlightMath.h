#pragma once
// Vector helpers shared by the battle's moving steps and flying effects.

#include "platform/core/Vector.h"

namespace engine {
class Transform;
}

namespace flight {

float distance(engine::Vec3 a, engine::Vec3 b);
/// Distance over x and y only.
float distance2D(engine::Vec3 a, engine::Vec3 b);
/// From `from` toward `to` by at most maxStep, landing on `to` when it is closer (an infinite
/// or NaN step lands too).
engine::Vec3 moveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep);
/// Within the arrival tolerance (0.001) of `to`.
bool arrived(engine::Vec3 at, engine::Vec3 to);

/// Turns `object` to face back along its last movement: currPoint = its world position,
/// currDir = normalised (prevPoint - currPoint), the z angle of currDir in degrees plus
/// rotateOffset with x and y angles 0; prevPoint = currPoint. An object that has not moved
/// keeps its rotation (there is no direction to face).
void turnAlongPath(engine::Transform& object, engine::Vec3& prevPoint, engine::Vec3& currPoint,
                   engine::Vec3& currDir, float rotateOffset);

}  // namespace flight
