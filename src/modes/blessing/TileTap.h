#pragma once
// A transparent full-size button over a hero tile, running `action` when tapped.

#include <functional>

#include "platform/core/GameObject.h"

namespace mirage {

void addTileTap(engine::GameObject& tile, std::function<void()> action);

}  // namespace mirage
