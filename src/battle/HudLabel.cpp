#include "battle/HudLabel.h"

#include <algorithm>
#include <cmath>

namespace hud_label {

float step(float shown, float target, float speed, float frameTime) {
    const float battleSpeed = GameManager::instance ? GameManager::instance->myTimeScale : 1.0f;
    const float s = frameTime * speed * battleSpeed;
    const float distance = std::abs(target - shown);
    if (distance <= s || distance == 0.0f) return target;
    return shown + (target - shown) * std::min(1.0f, s / distance);
}

engine::GameObject* create(const std::string& prefab, engine::Transform* parent,
                           const std::string& str) {
    if (!parent || prefab.empty() || !engine::Templates::has(prefab)) return nullptr;
    engine::GameObject* label = engine::Instantiate(prefab, parent);
    if (!label) return nullptr;
    if (auto* text = label->getComponentInChildren<engine::Text>(true)) text->setText(str);
    return label;
}

engine::Routine gatedLabel(GateAccess access, std::string prefab, std::string str) {
    while (true) {
        bool* gate = access.gate();
        if (!gate) co_return;
        if (!*gate) break;
        co_await engine::NextFrame();
    }
    *access.gate() = true;
    create(prefab, access.parent(), str);
    co_await engine::WaitForSeconds(holdSeconds());
    if (bool* gate = access.gate()) *gate = false;
}

}  // namespace hud_label
