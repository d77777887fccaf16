/*
 * Mirrors an effect by negating its x-scale, so a second call turns it back.
 */
#include "battle/C_Effect.h"

#include "platform/core/Transform.h"

void C_Effect::NoScale() {
    if (!isScale) return;
    engine::Transform* placement = transform();
    engine::Vec3 scale = placement->localScale();
    scale.x = -scale.x;
    placement->setLocalScale(scale);
}
