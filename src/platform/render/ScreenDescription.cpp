#include "platform/render/ScreenDescription.h"

#include <SDL.h>

#include "platform/core/GameObject.h"
#include "platform/render/CanvasPlacement.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine::render {
namespace {

std::string pathOf(const Transform& at) {
    std::vector<const Transform*> chain;
    for (const Transform* t = &at; t; t = t->parent()) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->gameObject()->name();
    }
    return path;
}

bool takesInput(const GameObject& object) {
    for (const auto& component : object.components()) {
        const auto* selectable = dynamic_cast<const Selectable*>(component.get());
        if (selectable && selectable->canRespond()) return true;
    }
    return false;
}

std::string visibleText(const Graphic& graphic) {
    const auto* text = dynamic_cast<const Text*>(&graphic);
    if (!text) return {};
    return text->supportRichText() ? parseRichText(text->text()).plainText() : text->text();
}

}  // namespace

std::vector<ScreenElement> describeGraphics(const DrawContext& context,
                                            std::span<Graphic* const> graphics) {
    std::vector<ScreenElement> out;
    out.reserve(graphics.size());
    for (const Graphic* graphic : graphics) {
        const RectTransform* rect = graphic->rectTransform();
        if (!rect) continue;
        const SDL_FRect box = screenBoxOf(context, *graphic);
        Canvas* canvas = graphic->canvas();
        Canvas* batch = canvas ? canvas->sortingCanvas() : nullptr;
        out.push_back({.path = pathOf(*rect),
                       .box = {box.x, box.y, box.w, box.h},
                       .control = takesInput(*graphic->gameObject()),
                       .hitTarget = graphic->raycastTarget(),
                       .text = visibleText(*graphic),
                       .alpha = graphic->color().a * CanvasGroup::groupAlpha(*rect),
                       .batch = batch ? static_cast<std::int64_t>(batch->sequence()) : 0});
    }
    return out;
}

}  // namespace engine::render
