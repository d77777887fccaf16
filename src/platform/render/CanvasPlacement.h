#pragma once
// Where things are drawn in the interface pass. A graphic draws at its canvas rectangle, or
// through the world view when its batch is a world canvas, or, when that world canvas rides on
// a world object placed with the interface (a model's bar panel on an interface screen), at
// its island place (platform/ui/InterfacePlacement.h) right after the graphic before that
// canvas in tree order, like the model it rides on. Private to the render module.

#include "platform/render/DrawContext.h"

namespace engine {
class Canvas;
class Graphic;
class Transform;
}  // namespace engine

namespace engine::render {

/// The drawing order (of the last collectVisibleGraphics walk) of the last graphic drawn
/// before the object in tree order: in its earlier siblings' subtrees, else on its parent,
/// and so on up; -1 when none is drawn before it. Graphics of world canvases placed with the
/// interface are drawn with their island, so they do not count here.
int lastGraphicDrawnBefore(const Transform& object);

/// The world canvas the graphic draws in when that canvas is placed with the interface (see
/// above; `worldView`: the world camera's transform, null: none), else null.
Canvas* interfaceWorldCanvas(const Graphic& graphic, const Transform* worldView);

/// The graphic's rectangle on the output, y down.
SDL_FRect screenBoxOf(const DrawContext& context, const Graphic& graphic);

}  // namespace engine::render
