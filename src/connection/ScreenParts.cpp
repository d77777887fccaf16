/*
 * Builds the rect objects and widgets of screens made in code. canvasRoot and rowRoot make the
 * parentless roots; node makes a placed child, and the label, picture, button and list builders
 * each add their components to such a child. The returned pointers let the caller go on setting up
 * the widget.
 */
#include "connection/ScreenParts.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace screen_parts {
namespace {

// The cast is unchecked, so the object must have been created with a RectTransform, as the
// builders here do.
engine::RectTransform* rectOf(engine::GameObject& object) {
    return static_cast<engine::RectTransform*>(object.transform());
}

}  // namespace

Placement at(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    // Both anchors are the same point, so the size delta is the whole size: {200, 60} stays 200 by
    // 60 whatever the parent measures. With anchors that span the parent, it would be added to the
    // parent's size.
    return {anchor, anchor, position, size};
}

engine::GameObject* canvasRoot(const std::string& name) {
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>(name);
    root->addComponent<engine::Canvas>();
    return root;
}

engine::GameObject* rowRoot(const std::string& name, engine::Vec2 size) {
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>(name);
    rectOf(*root)->setSizeDelta(size);
    return root;
}

engine::GameObject* node(engine::GameObject& parent, const std::string& name,
                         const Placement& place) {
    engine::GameObject* object = engine::GameObject::create<engine::RectTransform>(name);
    // Parented before it is placed, since anchors and position are relative to the parent's
    // rectangle.
    object->transform()->setParent(parent.transform(), false);
    engine::RectTransform* rect = rectOf(*object);
    rect->setAnchors(place.anchorMin, place.anchorMax);
    rect->setAnchoredPosition(place.position);
    rect->setSizeDelta(place.size);
    return object;
}

engine::Text* label(engine::GameObject& parent, const std::string& name, const Placement& place,
                    int fontSize) {
    auto* text = node(parent, name, place)->addComponent<engine::Text>();
    text->setFontSize(fontSize);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    return text;
}

engine::Image* picture(engine::GameObject& parent, const std::string& name, const Placement& place,
                       const std::string& sprite) {
    auto* image = node(parent, name, place)->addComponent<engine::Image>();
    // An empty name leaves the image without a sprite, as a plain box.
    if (!sprite.empty()) image->setSprite(sprite);
    return image;
}

engine::Button* button(engine::GameObject& parent, const std::string& name, const Placement& place,
                       const std::string& caption) {
    engine::GameObject* object = node(parent, name, place);
    auto* face = object->addComponent<engine::Image>();
    auto* pressable = object->addComponent<engine::Button>();
    pressable->setTargetGraphic(face);
    // The empty placement stretches the caption over the whole button, so its centred text sits in
    // the middle of the face. Without a caption no text child is made.
    if (!caption.empty()) label(*object, "Text", {})->setText(caption);
    return pressable;
}

engine::ScrollRect* scrollList(engine::GameObject& parent, const std::string& name,
                               const Placement& place, float spacing) {
    engine::GameObject* view = node(parent, name, place);
    view->addComponent<engine::Image>();
    auto* scroll = view->addComponent<engine::ScrollRect>();
    engine::GameObject* viewport = node(*view, "Viewport");
    viewport->addComponent<engine::Image>();
    // The mask clips rows to the shape of the image on the same object, so that image is needed
    // although it has no sprite.
    viewport->addComponent<engine::Mask>();
    // Anchored at the top and as tall as its rows.
    engine::GameObject* content =
        node(*viewport, "Content", {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    // With the pivot on the top edge, content that grows from 600 to 700 adds all 100 at the
    // bottom. A centred pivot would push 50 of it above the view.
    rectOf(*content)->setPivot({0.5f, 1.0f});
    auto* rows = content->addComponent<engine::VerticalLayoutGroup>();
    rows->setSpacing(spacing);
    // Rows keep the height they were built with, and spare height is not shared out among them.
    rows->setChildControlHeight(false);
    rows->setChildForceExpandHeight(false);
    // The content takes its height from its rows: three rows of 80 with a spacing of 8 make 3 * 80
    // + 2 * 8 = 256.
    content->addComponent<engine::ContentSizeFitter>()->setVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->setViewport(rectOf(*viewport));
    scroll->setContent(rectOf(*content));
    scroll->setHorizontal(false);
    return scroll;
}

// Gives null when the list has no content object, so callers must check before adding rows.
engine::GameObject* contentOf(const engine::ScrollRect& list) {
    engine::RectTransform* content = list.content().get();
    return content ? content->gameObject() : nullptr;
}

}  // namespace screen_parts
