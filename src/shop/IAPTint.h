#pragma once
// The store's button tints: a button and its child images tinted over a time through the
// app's colour tween (labels keep their colour); 0 seconds tints at once.

#include "platform/core/Geometry.h"

namespace engine {
class GameObject;
}

namespace iap_tint {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void to(engine::GameObject* target, engine::Color color, float seconds);

}  // namespace iap_tint
