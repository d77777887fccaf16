#include "platform/ui/Shadow.h"

#include "platform/core/Assert.h"

namespace engine {

Vec2 Shadow::copyOffset(int index) const {
    ENGINE_ASSERT(index == 0, "a shadow has one copy");
    return effectDistance_;
}

Vec2 Outline::copyOffset(int index) const {
    ENGINE_ASSERT(index >= 0 && index < 4, "an outline has four copies");
    const Vec2 d = effectDistance();
    const float sx = index < 2 ? 1.0f : -1.0f;
    const float sy = index % 2 == 0 ? 1.0f : -1.0f;
    return {d.x * sx, d.y * sy};
}

}  // namespace engine
