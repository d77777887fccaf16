#include "platform/render/PointerTranslation.h"

namespace engine::render {

Vec2 mouseToCanvas(int x, int y, Vec2 windowSize) {
    return {static_cast<float>(x), windowSize.y - static_cast<float>(y)};
}

Vec2 touchToCanvas(float x, float y, Vec2 windowSize) {
    return {x * windowSize.x, (1.0f - y) * windowSize.y};
}

}  // namespace engine::render
