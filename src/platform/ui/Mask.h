#pragma once
// Clips everything below it to its own rectangle, without a stencil: drawing is cut to the
// intersection of the masks' world rectangles, and touches outside it miss. Rotation of a mask
// clips by its world bounding box. A disabled mask clips nothing.

#include "platform/core/Geometry.h"
#include "platform/ui/UiBehaviour.h"

namespace engine {

class Transform;

class Mask : public UiBehaviour {
public:
    /// The world rectangle that this mask lets through.
    Rect clipRect() const;

    /// The intersection of the clip rectangles of the enabled masks strictly above `at`;
    /// false when none clips.
    static bool clipRectAbove(const Transform& at, Rect& clip);
};

}  // namespace engine
