#pragma once
// Window input into the engine's input state (ui/Input.h), in canvas space. Kept apart from
// SDL's event types so tests can drive it: the renderer decodes SDL events and calls these.
//   Mouse buttons arrive numbered as SDL numbers them (1 left, 2 middle, 3 right) and go to
//   Input's 0 left, 1 right, 2 middle; other buttons are ignored. A button event first moves
//   the mouse to where it happened.
//   Fingers arrive with SDL's 64-bit ids and go to Input as small slot numbers, the lowest
//   free one, released when the finger lifts. A finger past Input::kMaxTouches is logged
//   and ignored until it lifts.
// Private to the render module.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/Vector.h"
#include "platform/ui/Input.h"

namespace engine::render {

class InputFeed {
public:
    void mouseMove(Vec2 position);
    void mouseButton(int sdlButton, bool down, Vec2 position);
    void fingerDown(std::int64_t finger, Vec2 position);
    void fingerMove(std::int64_t finger, Vec2 position);
    void fingerUp(std::int64_t finger, Vec2 position);
    /// KeyCode::None is ignored.
    void key(KeyCode key, bool down);
    /// Typed UTF-8 text; empty text is ignored.
    void text(std::string_view utf8);

private:
    /// The slot of a finger that is down, or -1.
    int slotOf(std::int64_t finger) const;

    std::array<std::int64_t, Input::kMaxTouches> fingers_{};
    std::array<bool, Input::kMaxTouches> used_{};
};

}  // namespace engine::render
