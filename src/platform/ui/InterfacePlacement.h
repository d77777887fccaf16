#pragma once
// World objects inside a UI tree: a model standing on an interface screen. An object whose
// nearest enabled canvas draws in a screen-space batch is placed with the interface, in canvas
// pixels, unless the world view's camera sits in that batch (that screen frames a world of its
// own). A world-space canvas that sits on a world object (a model's bar panel) goes where that
// object goes; one straight in a screen's tree of rectangles stays in the world. The renderer draws
// such an object there and the pointer hit tests find it there, through the same boxes.
//
// The world object hangs on the interface at its island root: the topmost transform that is
// not a RectTransform between the object and that canvas (the model's root). Offsets inside
// the island are world units, pixelsPerUnit canvas pixels each (the size the object has in the
// world at the default view), around the island root's canvas position. Main thread only.

#include "platform/core/Geometry.h"
#include "platform/core/Vector.h"

namespace engine {

class Canvas;
class Transform;

namespace interface_placement {

/// Canvas pixels per world unit inside an island. Default 100; the renderer sets its own.
float pixelsPerUnit();
void setPixelsPerUnit(float pixels);

/// The screen-space canvas the object is placed with; null when it is not placed with the
/// interface (in the world, or framed by `worldView`, the world camera's transform; null:
/// none).
Canvas* hostCanvas(const Transform& object, const Transform* worldView);
bool drawsWithInterface(const Transform& object, const Transform* worldView);

/// The island root of an object placed with the interface (itself when no transform of its
/// own kind lies between it and the canvas).
const Transform& islandRoot(const Transform& object);
/// A world point of the object's island in canvas pixels.
Vec2 toCanvas(const Transform& object, Vec3 world);
/// The canvas box of a `size` rectangle centred at `offset`, both in the object's local units
/// (a collider's, a figure's unit square), scaled by the object's scale.
Rect boxOf(const Transform& object, Vec2 size, Vec2 offset = {});
/// A world rectangle of the island (a world canvas's graphic) in canvas pixels.
Rect rectOf(const Transform& object, const Rect& world);

}  // namespace interface_placement
}  // namespace engine
