#pragma once
// Put on an object with a Camera: the 2D colliders that camera sees take pointer events like
// graphics do. A hit sorts by the sprite renderer on the collider's object (sorting layer,
// then order; 0 without one), then by distance from the camera. A canvas group above a
// collider that stops raycasts hides it from pointers too, so a dragged object can let the
// pointer through to what lies under it. A collider placed with an interface (see
// InterfacePlacement.h) is hit there, by its canvas's raycaster, not through the camera.

#include "platform/ui/BaseRaycaster.h"

namespace engine {

class Physics2DRaycaster : public BaseRaycaster {
public:
    void raycast(Vec2 screen, std::vector<RaycastResult>& out) override;
};

}  // namespace engine
