#pragma once
// Hit-tests the graphics of the canvas on its object: those whose nearest enabled canvas is
// this one (a nested canvas needs its own raycaster). A graphic is hit when Graphic::raycastHit
// says so: active, a raycast target, not behind a canvas group that stops raycasts, inside its
// rectangle and every clipping mask. Transparent graphics are hit too (invisible blockers).
// Results carry the canvas's drawing order, so overlapping canvases sort as they are drawn.
//   Overlay canvases (and camera canvases without a camera) take the screen point as is and
//   sit in front of all camera content; camera canvases are at planeDistance from their
//   camera; world canvases are hit where their camera's ray (the main camera when none is
//   set) crosses the canvas plane.
// The 2D colliders of world objects placed with a screen canvas's interface (a model on an
// interface screen, see InterfacePlacement.h) are hit by that canvas's raycaster at the box
// they are drawn in, ordered by their place in the tree like the graphics around them.

#include "platform/ui/BaseRaycaster.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
public:
    void raycast(Vec2 screen, std::vector<RaycastResult>& out) override;

    /// Maps a screen point into the world space of a canvas's tree, as its raycaster does.
    /// False when the canvas cannot be reached there (no camera, the plane behind it).
    static bool screenToCanvasPoint(Canvas& canvas, Vec2 screen, Vec2& point, float& distance);
};

}  // namespace engine
