#include "shell/LogGameObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

void LogGameObject::Start() {
    const engine::Vec3 at = transform()->position();
    engine::log::info(gameObject()->name(), " at (", at.x, ", ", at.y, ", ", at.z, ")");
}
