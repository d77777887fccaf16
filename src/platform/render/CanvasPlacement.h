#pragma once
// Where a world object that sits inside a UI tree is drawn: an object under a screen-space
// canvas (its nearest enabled canvas draws in a screen-space batch) belongs to the interface
// pass, in canvas pixels, drawn right after the last graphic that comes before it in tree
// order, so the panels under it stay below and the ones after it (popups) cover it; unless
// the world view's camera sits in the same batch: that screen frames a world of its own.
// Private to the render module.

namespace engine {
class Transform;
}

namespace engine::render {

/// True when the object's nearest enabled canvas draws in a screen-space batch that does not
/// hold `worldView` (the camera's transform; null: none).
bool drawsWithInterface(const Transform& object, const Transform* worldView);

/// The drawing order (of the last collectVisibleGraphics walk) of the last graphic drawn
/// before the object in tree order: in its earlier siblings' subtrees, else on its parent,
/// and so on up; -1 when none is drawn before it.
int lastGraphicDrawnBefore(const Transform& object);

}  // namespace engine::render
