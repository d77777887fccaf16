#include "shell/AutoRotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void AutoRotate::Update() {
    engine::Transform* shape = transform();
    const float dt = engine::Time::deltaTime();
    const engine::Vec3 angles = shape->localEulerAngles();
    shape->setLocalEulerAngles(
        {angles.x + speed.x * dt, angles.y + speed.y * dt, angles.z + speed.z * dt});
}
