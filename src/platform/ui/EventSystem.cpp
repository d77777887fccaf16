#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/Selectable.h"

namespace engine {
namespace {

using Kind = PointerEventKind;

struct PointerState {
    PointerEventData data;
    std::vector<ObjRef<GameObject>> hovered;  // the hovered object, then its ancestors
    bool pressed = false;
    bool seen = false;   // reported by the input this frame
    bool inUse = false;  // free slots are reused, keeping their capacity
};

// Pointer state lives with the module, not the component, so a handler that frees the event
// system cannot pull the state from under the running pump.
struct Pipeline {
    std::vector<EventSystem*> systems;  // creation order
    std::vector<PointerState> pointers;
    std::vector<RaycastResult> hits;
    std::vector<ObjRef<GameObject>> path;
};

Pipeline& pipeline() {
    static Pipeline instance;
    return instance;
}

bool contains(const std::vector<ObjRef<GameObject>>& path, const ObjRef<GameObject>& object) {
    return std::find(path.begin(), path.end(), object) != path.end();
}

void updateHover(PointerState& state, GameObject* target) {
    std::vector<ObjRef<GameObject>>& next = pipeline().path;
    next.clear();
    for (const Transform* at = target ? target->transform() : nullptr; at; at = at->parent())
        next.emplace_back(at->gameObject());
    if (next == state.hovered) return;
    state.data.pointerEnter = target;
    for (const ObjRef<GameObject>& old : state.hovered) {
        if (!contains(next, old)) sendPointerEvent(old, Kind::Exit, state.data);
    }
    for (const ObjRef<GameObject>& entered : next) {
        if (!contains(state.hovered, entered)) sendPointerEvent(entered, Kind::Enter, state.data);
    }
    state.hovered = next;
}

/// What is under the pointer now, into the event data.
GameObject* castAt(PointerState& state) {
    std::vector<RaycastResult>& hits = pipeline().hits;
    EventSystem::raycastAll(state.data.position, hits);
    state.data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    return state.data.pointerCurrentRaycast.gameObject.get();
}

void press(const ObjRef<EventSystem>& system, PointerState& state, Vec2 position) {
    PointerEventData& data = state.data;
    data.delta = position - data.position;
    data.position = position;
    data.pressPosition = position;
    data.dragging = false;
    data.canceled = false;
    data.eligibleForClick = true;
    GameObject* hit = castAt(state);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    updateHover(state, hit);

    hit = data.pointerCurrentRaycast.gameObject.get();  // an enter handler may have removed it
    GameObject* selectable = findPointerHandler(hit, Kind::Select);
    if (EventSystem* events = system.get();
        events && events->currentSelectedGameObject() != selectable)
        events->setSelectedGameObject(nullptr);

    GameObject* pressed = findPointerHandler(hit, Kind::Down);
    if (!pressed) pressed = findPointerHandler(hit, Kind::Click);
    data.pointerPress = pressed;
    data.pointerDrag = findPointerHandler(hit, Kind::Drag);
    state.pressed = true;
    sendPointerEvent(data.pointerPress, Kind::Down, data);

    GameObject* pressedNow = data.pointerPress.get();
    const Selectable* widget = pressedNow ? pressedNow->getComponent<Selectable>() : nullptr;
    if (EventSystem* events = system.get(); events && widget && widget->canRespond())
        events->setSelectedGameObject(pressedNow);
}

void move(const ObjRef<EventSystem>& system, PointerState& state, Vec2 position) {
    PointerEventData& data = state.data;
    data.delta = position - data.position;
    data.position = position;
    updateHover(state, castAt(state));
    if (!state.pressed) return;

    const EventSystem* events = system.get();
    const float threshold = events ? static_cast<float>(events->pixelDragThreshold()) : 0.0f;
    const Vec2 travel = position - data.pressPosition;
    if (!data.dragging && data.pointerDrag.alive() && std::hypot(travel.x, travel.y) >= threshold) {
        data.dragging = true;
        sendPointerEvent(data.pointerDrag, Kind::BeginDrag, data);
        if (data.pointerPress.valid() && data.pointerPress.id() != data.pointerDrag.id()) {
            // The drag object takes the pointer over from the pressed one.
            data.canceled = true;
            sendPointerEvent(data.pointerPress, Kind::Up, data);
            data.canceled = false;
            data.eligibleForClick = false;
            data.pointerPress.reset();
        }
    }
    if (data.dragging) sendPointerEvent(data.pointerDrag, Kind::Drag, data);
}

void release(PointerState& state, Vec2 position, bool canceled, bool leaves) {
    PointerEventData& data = state.data;
    if (!canceled) {
        data.delta = position - data.position;
        data.position = position;
        castAt(state);
    }
    data.canceled = canceled;
    sendPointerEvent(data.pointerPress, Kind::Up, data);
    if (!canceled) {
        GameObject* clickHandler =
            findPointerHandler(data.pointerCurrentRaycast.gameObject.get(), Kind::Click);
        if (data.eligibleForClick && clickHandler && data.pointerPress == clickHandler) {
            sendPointerEvent(data.pointerPress, Kind::Click, data);
        } else if (data.dragging) {
            GameObject* dropHandler =
                findPointerHandler(data.pointerCurrentRaycast.gameObject.get(), Kind::Drop);
            if (dropHandler) sendPointerEvent(ObjRef<GameObject>(dropHandler), Kind::Drop, data);
        }
    }
    if (data.dragging) sendPointerEvent(data.pointerDrag, Kind::EndDrag, data);
    data.pointerPress.reset();
    data.pointerDrag.reset();
    data.dragging = false;
    data.eligibleForClick = false;
    data.canceled = false;
    state.pressed = false;
    updateHover(state, leaves ? nullptr : data.pointerCurrentRaycast.gameObject.get());
}

PointerState* findState(int pointerId) {
    for (PointerState& state : pipeline().pointers) {
        if (state.inUse && state.data.pointerId == pointerId) return &state;
    }
    return nullptr;
}

PointerState& acquireState(int pointerId) {
    if (PointerState* known = findState(pointerId)) return *known;
    auto& pointers = pipeline().pointers;
    auto free = std::find_if(pointers.begin(), pointers.end(),
                             [](const PointerState& s) { return !s.inUse; });
    PointerState& state = free != pointers.end() ? *free : pointers.emplace_back();
    state.data = PointerEventData{};
    state.data.pointerId = pointerId;
    state.hovered.clear();
    state.pressed = false;
    state.inUse = true;
    return state;
}

void processTouch(const ObjRef<EventSystem>& system, const Touch& touch) {
    // A touch that began before the pipeline was on is not followed.
    if (touch.phase != TouchPhase::Began && !findState(touch.fingerId)) return;
    PointerState& state = acquireState(touch.fingerId);
    state.seen = true;
    switch (touch.phase) {
        case TouchPhase::Began:
            state.data.position = touch.position;
            press(system, state, touch.position);
            break;
        case TouchPhase::Moved:
            move(system, state, touch.position);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            release(state, touch.position, false, true);
            break;
        case TouchPhase::Canceled:
            release(state, touch.position, true, true);
            break;
    }
}

void processMouse(const ObjRef<EventSystem>& system) {
    PointerState& state = acquireState(PointerEventData::kMousePointerId);
    state.seen = true;
    const Vec2 position = Input::mousePosition();
    if (!(position == state.data.position)) move(system, state, position);
    if (Input::getMouseButtonDown(0) && !state.pressed) press(system, state, position);
    if (Input::getMouseButtonUp(0) && state.pressed) release(state, position, false, false);
}

/// Cancels every open press and hover (no event system any more, or a pointer that vanished).
void cancelPointers(bool onlyUnseen) {
    for (PointerState& state : pipeline().pointers) {
        if (!state.inUse || (onlyUnseen && state.seen)) continue;
        if (state.pressed)
            release(state, state.data.position, true, true);
        else
            updateHover(state, nullptr);
        state.inUse = false;
    }
}

void forgetEndedTouches() {
    for (PointerState& state : pipeline().pointers) {
        if (state.data.pointerId != PointerEventData::kMousePointerId && !state.pressed)
            state.inUse = false;
    }
}

}  // namespace

EventSystem::EventSystem() {
    pipeline().systems.push_back(this);
}

EventSystem::~EventSystem() {
    std::erase(pipeline().systems, this);
}

EventSystem* EventSystem::current() {
    for (EventSystem* system : pipeline().systems) {
        if (system->isActiveAndEnabled()) return system;
    }
    return nullptr;
}

void EventSystem::setSelectedGameObject(GameObject* object) {
    GameObject* previous = selected_.get();
    if (previous == object) return;
    selected_ = object;
    if (previous) {
        if (auto* field = previous->getComponent<InputField>(); field && field->isFocused())
            field->deactivateInputField();
    }
}

void EventSystem::setPixelDragThreshold(int pixels) {
    pixelDragThreshold_ = std::max(pixels, 0);
}

void EventSystem::raycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    const auto& raycasters = BaseRaycaster::all();
    for (std::size_t i = 0; i < raycasters.size(); ++i) {
        if (raycasters[i]->isActiveAndEnabled()) raycasters[i]->raycast(screen, out);
    }
    // Not stable_sort: it allocates a buffer on every call. The input order (raycasters in
    // creation order) is fixed, so the result is the same every run.
    std::sort(out.begin(), out.end(), isInFront);
}

void EventSystem::feedFocusedField() const {
    GameObject* selected = selected_.get();
    InputField* field = selected ? selected->getComponent<InputField>() : nullptr;
    if (!field || !field->isFocused()) return;
    if (!Input::inputString().empty()) field->type(Input::inputString());
    if (Input::getKeyDown(KeyCode::Backspace)) field->backspace();
    if (Input::getKeyDown(KeyCode::Return)) field->submit();
}

void EventSystem::processFrame() {
    const ObjRef<EventSystem> system = current();
    if (!system) {
        cancelPointers(false);
        return;
    }
    for (PointerState& state : pipeline().pointers) state.seen = false;
    for (int i = 0; i < Input::touchCount(); ++i) processTouch(system, Input::getTouch(i));
    processMouse(system);
    cancelPointers(true);
    forgetEndedTouches();
    if (system) system->feedFocusedField();
}

}  // namespace engine
