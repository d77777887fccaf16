#pragma once
// The "X" in the top right corner of a header popup, which hides it.

namespace engine {
class GameObject;
}

namespace shop_popup {

void addCloseButton(engine::GameObject& popup);

}  // namespace shop_popup
