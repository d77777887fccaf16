#include "shell/FlightIcon.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace FlightIcon {

namespace {
/// The copy's size when the source measures nothing (a picture whose sprite is missing).
constexpr engine::Vec2 kFallbackSize{48.0f, 48.0f};
}  // namespace

std::unique_ptr<engine::Template> templateOf(const engine::GameObject& source) {
    std::string sprite;
    engine::Color colour = engine::Color::white();
    engine::Vec2 size{};
    if (const auto* image = source.getComponentInChildren<engine::Image>(true)) {
        sprite = image->sprite();
        colour = image->color();
        if (const auto* rect =
                dynamic_cast<const engine::RectTransform*>(image->gameObject()->transform()))
            size = rect->size();
    }
    if (size.x <= 0.0f || size.y <= 0.0f) size = kFallbackSize;
    return std::make_unique<engine::Template>(
        "FlightIcon/" + source.name(),
        [sprite, colour, size](const engine::Template&) {
            engine::GameObject* icon =
                engine::GameObject::create<engine::RectTransform>("FlightIcon");
            static_cast<engine::RectTransform*>(icon->transform())->setSizeDelta(size);
            auto* image = icon->addComponent<engine::Image>();
            image->setSprite(sprite);
            image->setColor(colour);
            image->setRaycastTarget(false);
            return icon;
        },
        std::string());
}

}  // namespace FlightIcon
