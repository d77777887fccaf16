#pragma once
// Where each UI graphic of a draw landed, in output pixels, and where its masks cut: the
// renderer's screen description for layout and text checks. Private to the render module.

#include <span>
#include <vector>

#include "platform/render/DrawContext.h"
#include "platform/render/Renderer.h"

namespace engine {
class Graphic;
class Mask;
}  // namespace engine

namespace engine::render {

std::vector<ScreenElement> describeGraphics(const DrawContext& context,
                                            std::span<Graphic* const> graphics,
                                            std::span<const Mask* const> masks);

}  // namespace engine::render
