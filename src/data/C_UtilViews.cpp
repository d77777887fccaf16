#include "data/C_Util.h"
#include "platform/core/GameObject.h"

void C_Util::ActiveGO(bool active, std::span<const engine::ObjRef<engine::GameObject>> objects) {
    for (const auto& object : objects) {
        if (engine::GameObject* target = object.get()) target->setActive(active);
    }
}

float C_Util::FloatLerp(float a, float b, float t) { return t > 0.9999f ? b : a + (b - a) * t; }
