#pragma once
// Turns the frame's input into pointer events for the objects under the pointers, and keeps
// the selected object. One EventSystem in the scene switches the pipeline on; with none,
// presses still open are cancelled and no events are sent.
//
// One system at a time: current() (the first active, enabled one in creation order) runs the
// pipeline and keeps the selection; any other waits unused. The client makes one persistent
// system at start-up and keeps it across scene changes, so a scene needs only raycasters to
// take input: a GraphicRaycaster on every canvas that takes touches (a nested canvas too, see
// GraphicRaycaster.h). The raycasters of every loaded scene answer, and persistent ones; while
// scenes are loaded side by side, the game gives the input to one of them by disabling the
// raycasters of the others.
//
// Each frame (the input step, frame step 2) every touch (pointer id = finger id) and the left
// mouse button (PointerEventData::kMousePointerId) go through the same steps:
//   press    the raycasters are asked once for what lies under the point (raycastAll: the
//            front-most result wins); the pressed object is the first one up from the hit
//            that takes a down event (else a click), the drag object the first one that takes
//            drags; both are stored as handles. The selected object becomes the pressed one
//            when it is an interactable Selectable, else nothing is selected.
//   move     hover (enter / exit) follows the object under the pointer; once the pointer is
//            pixelDragThreshold away from the press, the drag object begins dragging, and if
//            it is not the pressed object it takes over: the pressed one gets an up event with
//            `canceled` and no click. Drag events go to the stored drag object, wherever the
//            tree has moved it.
//   release  up goes to the stored pressed object; then a click when the release is over the
//            same click handler, or else a drop on the drop handler under the pointer when
//            dragging; then end-drag. A cancelled touch gets up (canceled) and end-drag only.
// Every stored handle is checked before use: a handler may destroy anything, itself included.
// The order of the results is recomputed from the tree at every press, so reorders count.
// After the pointers, the frame's typed text, Backspace and Return go to the selected object's
// input field when it has focus.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/RaycastResult.h"

namespace engine {

class EventSystem : public Behaviour {
public:
    EventSystem();
    ~EventSystem() override;

    /// The first active, enabled event system in creation order; null when none.
    static EventSystem* current();

    /// The selected object, or null (also when it was destroyed).
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Selects an object (null for none). A focused input field that loses the selection
    /// ends its edit.
    void setSelectedGameObject(GameObject* object);

    /// Screen pixels a press must move before a drag begins. Default 10; at least 0.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void setPixelDragThreshold(int pixels);

    /// Everything under a screen point from every active raycaster, front-most first: screen
    /// overlays first (by sorting order, then drawing order), then what cameras draw (higher
    /// camera depth first, then sorting layer, sorting order, nearer, drawing order). `out` is
    /// cleared first; reuse it so nothing allocates once it has grown.
    static void raycastAll(Vec2 screen, std::vector<RaycastResult>& out);

    /// Frame step 2, after Input::beginFrame (the input frame service calls it).
    static void processFrame();

private:
    void feedFocusedField() const;

    ObjRef<GameObject> selected_;
    int pixelDragThreshold_ = 10;
};

}  // namespace engine
