#pragma once
// Whether anything the front end draws may have changed since it last drew. The objects the
// renderer reads mark it when their drawn state changes (a transform, an activation, a
// graphic's content or colour, a world sprite, a camera, the screen size); the renderer takes
// the mark when it draws, and a frame with no mark is not drawn again. A mark costs one store.
// Main thread only.

namespace engine::redraw {

/// Something drawn may have changed.
void mark();
/// Whether a mark is waiting.
bool pending();
/// Whether a mark was waiting; clears it.
bool take();

}  // namespace engine::redraw
