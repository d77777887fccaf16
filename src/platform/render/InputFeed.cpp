#include "platform/render/InputFeed.h"

#include "platform/core/Log.h"

namespace engine::render {

void InputFeed::mouseMove(Vec2 position) {
    Input::pushMouseMove(position);
}

void InputFeed::mouseButton(int sdlButton, bool down, Vec2 position) {
    static constexpr int kInputButton[] = {-1, 0, 2, 1};  // by SDL number: left, middle, right
    if (sdlButton < 1 || sdlButton > 3) return;
    Input::pushMouseMove(position);
    Input::pushMouseButton(kInputButton[sdlButton], down);
}

int InputFeed::slotOf(std::int64_t finger) const {
    for (int slot = 0; slot < Input::kMaxTouches; ++slot) {
        if (used_[slot] && fingers_[slot] == finger) return slot;
    }
    return -1;
}

void InputFeed::fingerDown(std::int64_t finger, Vec2 position) {
    if (slotOf(finger) >= 0) return;  // a repeated press of a finger already down
    for (int slot = 0; slot < Input::kMaxTouches; ++slot) {
        if (used_[slot]) continue;
        used_[slot] = true;
        fingers_[slot] = finger;
        Input::pushTouchDown(slot, position);
        return;
    }
    log::error("render: more than ", Input::kMaxTouches, " fingers down; one more is ignored");
}

void InputFeed::fingerMove(std::int64_t finger, Vec2 position) {
    if (const int slot = slotOf(finger); slot >= 0) Input::pushTouchMove(slot, position);
}

void InputFeed::fingerUp(std::int64_t finger, Vec2 position) {
    const int slot = slotOf(finger);
    if (slot < 0) return;
    used_[slot] = false;
    Input::pushTouchUp(slot, position);
}

void InputFeed::key(KeyCode key, bool down) {
    if (key != KeyCode::None) Input::pushKey(key, down);
}

void InputFeed::text(std::string_view utf8) {
    if (!utf8.empty()) Input::pushText(utf8);
}

}  // namespace engine::render
