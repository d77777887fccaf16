#pragma once
// The input state the game reads each frame: touches, the mouse and the keyboard.
//
// The front end (or a test) pushes raw events at any time on the main thread; they are queued
// and applied together at the input step of the next frame (frame step 2, before the UI
// events), so everything the game reads stays the same for the whole frame:
//   - a touch reads Began on its first frame, Moved on frames it moved (delta = the move),
//     Stationary otherwise, Ended or Canceled on its last frame, and is gone the frame after;
//   - getMouseButtonDown / Up and getKeyDown / Up are true only in the frame of the change.
// At most one change per touch, button or key is applied per frame: an event that would make
// a second one (a press and its release pushed between two frames) waits for the next frame,
// and so does every event after it, so order is kept and no tap is lost.
// Touches are listed in the order they began. Bad events (a second press of a finger already
// down, a move or release of an unknown finger, a key or button out of range) are logged and
// dropped. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Vector.h"
#include "platform/ui/KeyCode.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};       // screen pixels, origin lower left
    Vec2 deltaPosition{};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtonCount = 3;  // 0 left, 1 right, 2 middle

    // What the game reads.
    static int touchCount();
    /// The touch at `index` (0 .. touchCount-1); out of range asserts and gives a default.
    static const Touch& getTouch(int index);
    static Vec2 mousePosition();
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static bool getKey(KeyCode key);
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    /// The text typed this frame (UTF-8, in the order typed); empty when none.
    static const std::string& inputString();
    /// Whether a text field has focus, so the front end should deliver typed text.
    static bool textInputWanted();
    static void setTextInputWanted(bool wanted);

    // What the front end and tests push.
    static void pushTouchDown(int fingerId, Vec2 position);
    static void pushTouchMove(int fingerId, Vec2 position);
    static void pushTouchUp(int fingerId, Vec2 position);
    static void pushTouchCancel(int fingerId);
    static void pushMouseMove(Vec2 position);
    static void pushMouseButton(int button, bool down);
    static void pushKey(KeyCode key, bool down);
    /// Typed text (a character or a composed string); all of it reaches the next frame.
    static void pushText(std::string_view utf8);

    /// Frame step 2: ends last frame's finished touches and one-frame flags, then applies the
    /// queued events. Called by the input frame service.
    static void beginFrame();
    /// Forgets all state and queued events (tests, and the app between sessions).
    static void reset();
};

}  // namespace engine
