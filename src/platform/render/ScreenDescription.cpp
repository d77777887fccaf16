#include "platform/render/ScreenDescription.h"

#include <SDL.h>

#include "platform/core/GameObject.h"
#include "platform/render/CanvasPlacement.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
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

bool drawnInWorld(const Canvas* canvas) {
    const Canvas* root = canvas ? const_cast<Canvas*>(canvas)->rootCanvas() : nullptr;
    return root && root->renderMode() == RenderMode::WorldSpace;
}

/// A mask's place and batch: it bounds what its rows show and where they take touches.
ScreenElement maskElement(const DrawContext& context, const RectTransform& rect) {
    Canvas* canvas = Canvas::nearest(rect);
    const SDL_FRect box =
        toScreen(context, rect.worldRect(), drawnInWorld(canvas), rect.position().z);
    Canvas* batch = canvas ? canvas->sortingCanvas() : nullptr;
    return {.path = pathOf(rect),
            .box = {box.x, box.y, box.w, box.h},
            .alpha = 0.0f,
            .batch = batch ? static_cast<std::int64_t>(batch->sequence()) : 0,
            .mask = true};
}

}  // namespace

std::vector<ScreenElement> describeGraphics(const DrawContext& context,
                                            std::span<Graphic* const> graphics,
                                            std::span<const Mask* const> masks) {
    std::vector<ScreenElement> out;
    out.reserve(graphics.size() + masks.size());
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
    // A mask that draws nothing still bounds what its rows show and where they take touches.
    for (const Mask* mask : masks) {
        if (const RectTransform* rect = mask->rectTransform())
            out.push_back(maskElement(context, *rect));
    }
    return out;
}

}  // namespace engine::render
