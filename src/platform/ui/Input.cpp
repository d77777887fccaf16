#include "platform/ui/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

enum class EventKind : std::uint8_t {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseMove,
    MouseButton,
    Key
};

struct RawEvent {
    EventKind kind;
    int id;  // finger, button or key code
    Vec2 position;
    bool down;
};

enum class Outcome { Applied, Dropped, Wait };

/// A held flag plus the two one-frame edges, for buttons and keys alike.
template <std::size_t N>
struct Switches {
    std::bitset<N> held, pressed, released;

    void beginFrame() {
        pressed.reset();
        released.reset();
    }
    Outcome apply(std::size_t index, bool down) {
        if (pressed[index] || released[index])
            return Outcome::Wait;                          // a second change in one frame
        if (held[index] == down) return Outcome::Dropped;  // repeats change nothing
        held[index] = down;
        (down ? pressed : released)[index] = true;
        return Outcome::Applied;
    }
};

struct InputState {
    std::array<Touch, Input::kMaxTouches> touches{};
    int touchCount = 0;
    Vec2 mouse{};
    Switches<Input::kMouseButtonCount> buttons;
    Switches<kKeyCodeCount> keys;
    std::vector<RawEvent> queue;  // keeps its capacity, so a steady stream allocates nothing
    std::string typedPending;
    std::string typedThisFrame;
    bool textInputWanted = false;
};

InputState& state() {
    static InputState instance;
    return instance;
}

bool isFinished(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

Touch* findTouch(int fingerId) {
    InputState& s = state();
    for (int i = 0; i < s.touchCount; ++i) {
        if (s.touches[i].fingerId == fingerId) return &s.touches[i];
    }
    return nullptr;
}

Outcome touchDown(const RawEvent& event) {
    InputState& s = state();
    if (Touch* existing = findTouch(event.id)) {
        if (isFinished(*existing)) return Outcome::Wait;  // the finger comes back next frame
        log::error("input: finger ", event.id, " pressed while already down");
        return Outcome::Dropped;
    }
    if (s.touchCount == Input::kMaxTouches) {
        log::error("input: more than ", Input::kMaxTouches, " touches; finger ", event.id,
                   " ignored");
        return Outcome::Dropped;
    }
    s.touches[s.touchCount++] = Touch{event.id, event.position, {}, TouchPhase::Began};
    return Outcome::Applied;
}

Outcome touchMoveOrEnd(const RawEvent& event) {
    Touch* touch = findTouch(event.id);
    if (!touch) {
        log::error("input: finger ", event.id, " is not down");
        return Outcome::Dropped;
    }
    if (isFinished(*touch)) return Outcome::Wait;
    const bool ends = event.kind != EventKind::TouchMove;
    if (ends && touch->phase == TouchPhase::Began)
        return Outcome::Wait;  // the press shows for a frame first
    if (event.kind != EventKind::TouchCancel) {
        touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
        touch->position = event.position;
    }
    if (event.kind == EventKind::TouchUp)
        touch->phase = TouchPhase::Ended;
    else if (event.kind == EventKind::TouchCancel)
        touch->phase = TouchPhase::Canceled;
    else if (touch->phase != TouchPhase::Began)
        touch->phase = TouchPhase::Moved;
    return Outcome::Applied;
}

Outcome apply(const RawEvent& event) {
    InputState& s = state();
    switch (event.kind) {
        case EventKind::TouchDown:
            return touchDown(event);
        case EventKind::TouchMove:
        case EventKind::TouchUp:
        case EventKind::TouchCancel:
            return touchMoveOrEnd(event);
        case EventKind::MouseMove:
            s.mouse = event.position;
            return Outcome::Applied;
        case EventKind::MouseButton:
            return s.buttons.apply(static_cast<std::size_t>(event.id), event.down);
        case EventKind::Key:
            return s.keys.apply(static_cast<std::size_t>(event.id), event.down);
    }
    return Outcome::Dropped;
}

void push(RawEvent event) {
    state().queue.push_back(event);
}

bool validButton(int button) {
    return button >= 0 && button < Input::kMouseButtonCount;
}

bool validKey(KeyCode key) {
    return key != KeyCode::None && static_cast<std::uint16_t>(key) < kKeyCodeCount;
}

}  // namespace

int Input::touchCount() {
    return state().touchCount;
}

const Touch& Input::getTouch(int index) {
    static const Touch none{};
    ENGINE_ASSERT(index >= 0 && index < state().touchCount, "touch index out of range");
    if (index < 0 || index >= state().touchCount) return none;
    return state().touches[index];
}

Vec2 Input::mousePosition() {
    return state().mouse;
}

bool Input::getMouseButton(int button) {
    return validButton(button) && state().buttons.held[button];
}
bool Input::getMouseButtonDown(int button) {
    return validButton(button) && state().buttons.pressed[button];
}
bool Input::getMouseButtonUp(int button) {
    return validButton(button) && state().buttons.released[button];
}

bool Input::getKey(KeyCode key) {
    return validKey(key) && state().keys.held[static_cast<std::size_t>(key)];
}
bool Input::getKeyDown(KeyCode key) {
    return validKey(key) && state().keys.pressed[static_cast<std::size_t>(key)];
}
bool Input::getKeyUp(KeyCode key) {
    return validKey(key) && state().keys.released[static_cast<std::size_t>(key)];
}

void Input::pushTouchDown(int fingerId, Vec2 position) {
    push({EventKind::TouchDown, fingerId, position, true});
}
void Input::pushTouchMove(int fingerId, Vec2 position) {
    push({EventKind::TouchMove, fingerId, position, true});
}
void Input::pushTouchUp(int fingerId, Vec2 position) {
    push({EventKind::TouchUp, fingerId, position, false});
}
void Input::pushTouchCancel(int fingerId) {
    push({EventKind::TouchCancel, fingerId, {}, false});
}
void Input::pushMouseMove(Vec2 position) {
    push({EventKind::MouseMove, 0, position, false});
}

void Input::pushMouseButton(int button, bool down) {
    DATA_FAIL_IF_VOID(!validButton(button), "input: mouse button ", button, " out of range");
    push({EventKind::MouseButton, button, {}, down});
}

void Input::pushKey(KeyCode key, bool down) {
    DATA_FAIL_IF_VOID(!validKey(key), "input: key code ", static_cast<int>(key), " out of range");
    push({EventKind::Key, static_cast<int>(key), {}, down});
}

void Input::pushText(std::string_view utf8) {
    state().typedPending.append(utf8);
}

const std::string& Input::inputString() {
    return state().typedThisFrame;
}

bool Input::textInputWanted() {
    return state().textInputWanted;
}

void Input::setTextInputWanted(bool wanted) {
    state().textInputWanted = wanted;
}

void Input::beginFrame() {
    InputState& s = state();
    s.typedThisFrame.swap(s.typedPending);
    s.typedPending.clear();
    const auto kept =
        std::remove_if(s.touches.begin(), s.touches.begin() + s.touchCount, isFinished);
    s.touchCount = static_cast<int>(kept - s.touches.begin());
    for (int i = 0; i < s.touchCount; ++i) {
        s.touches[i].phase = TouchPhase::Stationary;
        s.touches[i].deltaPosition = {};
    }
    s.buttons.beginFrame();
    s.keys.beginFrame();

    std::size_t used = 0;
    while (used < s.queue.size() && apply(s.queue[used]) != Outcome::Wait) ++used;
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(used));
}

void Input::reset() {
    InputState& s = state();
    s.touchCount = 0;
    s.mouse = {};
    s.buttons = {};
    s.keys = {};
    s.queue.clear();
    s.typedPending.clear();
    s.typedThisFrame.clear();
    s.textInputWanted = false;
}

}  // namespace engine
