#pragma once
// A canvas is the root of a UI tree: everything below it draws and takes touches through it.
//   render mode: ScreenSpaceOverlay (default) lays the tree over the screen in screen pixels,
//   origin lower left; ScreenSpaceCamera does the same through a camera (worldCamera) at
//   planeDistance; WorldSpace keeps the canvas's own RectTransform size and place. A root canvas
//   in a screen-space mode is sized to the screen and centred on it at each frame's layout step.
//   sorting: root canvases draw (and are hit-tested) by sortingOrder, ties by creation order;
//   a nested canvas is part of its parent's batch unless it sets overrideSorting, when it
//   forms its own batch with its own sortingOrder. A WorldSpace canvas is always a root, also
//   under a screen-space canvas: it draws in the world with its own batch and sortingOrder,
//   so a panel can ride on a world object whose ancestors belong to a screen canvas.
// Graphics drawn are walked with collectVisibleGraphics in drawing order (back to front).

#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Redraw.h"
#include "platform/ui/UiBehaviour.h"

namespace engine {

class Camera;
class Graphic;
class Mask;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public UiBehaviour {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) {
        sortingOrder_ = order;
        redraw::mark();
    }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool value) {
        overrideSorting_ = value;
        redraw::mark();
    }
    /// The camera of ScreenSpaceCamera and WorldSpace canvases; empty: drawn without one.
    const ObjRef<Camera>& worldCamera() const { return worldCamera_; }
    void setWorldCamera(ObjRef<Camera> camera) {
        worldCamera_ = camera;
        redraw::mark();
    }
    /// World units from the camera to a ScreenSpaceCamera canvas. Default 100.
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float distance) {
        planeDistance_ = distance;
        redraw::mark();
    }

    /// No enabled canvas above it.
    bool isRootCanvas() const;
    /// The outermost enabled canvas of this tree (itself when root).
    Canvas* rootCanvas();
    /// The canvas whose batch this one draws in: itself when root or overriding sorting.
    Canvas* sortingCanvas();
    /// Draws as a batch of its own: a root, or a nested canvas with override sorting.
    bool formsOwnBatch() const { return overrideSorting_ || isRootCanvas(); }
    /// The nearest enabled canvas on or above `at`; null outside any canvas.
    static Canvas* nearest(const Transform& at);
    /// The sorting order that takes effect: the sorting canvas's.
    int effectiveSortingOrder();
    /// Creation sequence, the tie-break between equal sorting orders.
    std::uint64_t sequence() const { return sequence_; }

    /// The screen size in pixels that screen-space root canvases take (Screen::size).
    static Vec2 screenSize();
    static void setScreenSize(Vec2 pixels);

    /// Sizes and centres screen-space root canvases on the screen (the frame pass does this).
    static void fitScreenCanvases();
    /// Runs the layout work queued for this frame now, so rectangles read right after are
    /// final (the frame pass would do it at step 12).
    static void forceUpdateCanvases();

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float planeDistance_ = 100.0f;
    ObjRef<Camera> worldCamera_;
    std::uint64_t sequence_;
};

/// Every graphic that would be drawn now, back to front: batches by (sorting order, canvas
/// creation), each batch in tree order (parents before children, siblings in order). Skipped:
/// inactive or disabled graphics, those whose canvas groups bring alpha to 0, zero-sized ones
/// and those wholly outside a clipping Mask. Also stamps each graphic's drawingOrder (its
/// index here; -1 for the rest). `out` is cleared first; reuse it so nothing allocates once
/// it has grown. `masks`, when given, is cleared and gets the enabled masks of the same walk in
/// tree order: a mask clips whether or not it draws a graphic of its own.
void collectVisibleGraphics(std::vector<Graphic*>& out, std::vector<const Mask*>* masks = nullptr);

}  // namespace engine
