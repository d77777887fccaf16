#pragma once
// Private to the event system: which components take which pointer event, the walk up the
// tree that finds the handling object, and the guarded call into the handlers. Built-in
// widgets (buttons, toggles, input fields, sliders, scroll views) take their events here, so
// they need not know the event system.

#include <cstdint>

#include "platform/ui/PointerEvents.h"

namespace engine {

class Component;
class GameObject;

enum class PointerEventKind : std::uint8_t {
    Enter,
    Exit,
    Down,
    Up,
    Click,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Select
};

/// Whether the component (an active, enabled behaviour) takes events of this kind. Select:
/// the component can be the selected object (a Selectable).
bool takesPointerEvent(const Component& component, PointerEventKind kind);

/// The first object from `start` up to its root with a component that takes `kind`; null
/// when none does or `start` is null.
GameObject* findPointerHandler(GameObject* start, PointerEventKind kind);

/// Calls every component of `target` that takes `kind`, in component order. Each is checked
/// just before its call (a handler may destroy or disable the others) and a throwing handler
/// is logged without stopping the rest. False when `target` is gone or inactive.
bool sendPointerEvent(const ObjRef<GameObject>& target, PointerEventKind kind,
                      PointerEventData& data);

}  // namespace engine
