#pragma once
// The pointer events a Behaviour can take: implement any of the handler interfaces below.
// The event system finds a handler by walking up from the object under the pointer to the
// first object with an active, enabled behaviour of that kind (events bubble up, never to
// siblings) and calls every such behaviour of that object, in component order. Enter and
// exit go to each object whose hover state changes, without bubbling: exits first, then
// enters, each from the deepest object upward.
//
// Order for one pointer: enter, down, [begin-drag, drag...], up, then click or drop, then
// end-drag, then exit (for touches; the mouse exits when it leaves). A drag handler above the
// pressed object that starts dragging takes the pointer over: the pressed object gets its up
// event with `canceled` set and no click.

#include "platform/core/ObjRef.h"
#include "platform/core/Vector.h"
#include "platform/ui/RaycastResult.h"

namespace engine {

class GameObject;

struct PointerEventData {
    static constexpr int kMousePointerId = -1;  // the left mouse button; touches use finger ids

    int pointerId = kMousePointerId;
    Vec2 position{};                      // screen pixels
    Vec2 delta{};                         // since the previous event of this pointer
    Vec2 pressPosition{};                 // where the press began
    RaycastResult pointerCurrentRaycast;  // what is under the pointer now
    RaycastResult pointerPressRaycast;    // what was under it at the press
    ObjRef<GameObject> pointerEnter;      // the object hovered
    ObjRef<GameObject> pointerPress;      // the object that took the press (down handler)
    ObjRef<GameObject> pointerDrag;       // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    /// Set on an up event that ends a press without a release (a drag took over, the pointer
    /// was cancelled): no click follows.
    bool canceled = false;
};

class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;

protected:
    ~IPointerEnterHandler() = default;
};
class IPointerExitHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;

protected:
    ~IPointerExitHandler() = default;
};
class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;

protected:
    ~IPointerDownHandler() = default;
};
class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;

protected:
    ~IPointerUpHandler() = default;
};
class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};
class IBeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;

protected:
    ~IBeginDragHandler() = default;
};
class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;

protected:
    ~IDragHandler() = default;
};
class IEndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;

protected:
    ~IEndDragHandler() = default;
};
class IDropHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;

protected:
    ~IDropHandler() = default;
};

}  // namespace engine
