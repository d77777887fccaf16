#pragma once
// Draws one UI graphic (image or text, with its shadow and outline copies) where its
// rectangle is, cut to the masks above it. Private to the render module.

#include <vector>

#include "platform/render/DrawContext.h"

namespace engine {
class Graphic;
class Shadow;
}  // namespace engine

namespace engine::render {

class UiPainter {
public:
    void draw(DrawContext& context, const Graphic& graphic);

private:
    std::vector<Shadow*> shadows_;  // reused, so drawing does not allocate
};

}  // namespace engine::render
