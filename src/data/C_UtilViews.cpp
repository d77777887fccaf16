#include "data/C_Util.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

void C_Util::ActiveGO(bool active, std::span<const engine::ObjRef<engine::GameObject>> objects) {
    for (const auto& object : objects) {
        if (engine::GameObject* target = object.get()) target->setActive(active);
    }
}

float C_Util::FloatLerp(float a, float b, float t) {
    return t > 0.9999f ? b : a + (b - a) * t;
}

std::shared_ptr<const engine::Texture2D> C_Util::textureFromSprite(const engine::Sprite& sprite) {
    DATA_FAIL_IF(!sprite.texture, nullptr, "a sprite without a texture has no pixels to copy");
    if (sprite.rect.width == sprite.texture->width()) return sprite.texture;
    auto copy = std::make_shared<engine::Texture2D>(sprite.rect.width, sprite.rect.height);
    copy->setPixels({0, 0, sprite.rect.width, sprite.rect.height},
                    sprite.texture->getPixels(sprite.rect));
    return copy;
}
