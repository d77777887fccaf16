#include "shell/C_PlaneScale.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/world/Camera.h"

void C_PlaneScale::Awake() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const float height = 2.0f * camera->orthographicSize();
    const float width = height * camera->aspect();
    if (!(height > 0.0f)) return;
    engine::Transform* shape = transform();
    shape->setLocalScale({width / height, shape->localScale().y, 1.0f});
}
