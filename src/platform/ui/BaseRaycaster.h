#pragma once
// The base of the components through which pointers find objects: a GraphicRaycaster on a
// canvas (its graphics), a Physics2DRaycaster on a camera (the 2D colliders it sees). Only
// active, enabled raycasters take part, so switching one off takes its objects out of input.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"
#include "platform/ui/RaycastResult.h"

namespace engine {

class BaseRaycaster : public Behaviour {
public:
    ~BaseRaycaster() override;

    /// Appends what lies under the screen point, in any order (the event system sorts).
    virtual void raycast(Vec2 screen, std::vector<RaycastResult>& out) = 0;

    /// Every live raycaster in creation order.
    static const std::vector<BaseRaycaster*>& all();

protected:
    BaseRaycaster();
};

}  // namespace engine
