#include "platform/render/ScreenDescription.h"

#include <SDL.h>

#include "platform/core/GameObject.h"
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

/// The place and batch of a rectangle of the tree; the rest is the caller's.
ScreenElement placed(const DrawContext& context, const RectTransform& rect) {
    Canvas* canvas = Canvas::nearest(rect);
    const SDL_FRect box =
        toScreen(context, rect.worldRect(), drawnInWorld(canvas), rect.position().z);
    Canvas* batch = canvas ? canvas->sortingCanvas() : nullptr;
    return {.path = pathOf(rect),
            .box = {box.x, box.y, box.w, box.h},
            .batch = batch ? static_cast<std::int64_t>(batch->sequence()) : 0};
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
        ScreenElement element = placed(context, *rect);
        element.control = takesInput(*graphic->gameObject());
        element.hitTarget = graphic->raycastTarget();
        element.text = visibleText(*graphic);
        element.alpha = graphic->color().a * CanvasGroup::groupAlpha(*rect);
        out.push_back(std::move(element));
    }
    // A mask that draws nothing still bounds what its rows show and where they take touches.
    for (const Mask* mask : masks) {
        const RectTransform* rect = mask->rectTransform();
        if (!rect) continue;
        ScreenElement element = placed(context, *rect);
        element.alpha = 0.0f;
        element.mask = true;
        out.push_back(std::move(element));
    }
    return out;
}

}  // namespace engine::render
