#include "shell/UiBuild.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "shell/TermText.h"
#include "shell/UiRecyclingList.h"

namespace ui_build {
namespace {

engine::RectTransform* rectOf(engine::GameObject& object) {
    return static_cast<engine::RectTransform*>(object.transform());
}

}  // namespace

engine::Button* imageButton(engine::Transform* parent, const char* name, const Placement& at,
                            std::string_view caption) {
    engine::GameObject* object = child(parent, name, at);
    auto* face = object->addComponent<engine::Image>();
    auto* pressable = object->addComponent<engine::Button>();
    pressable->setTargetGraphic(face);
    if (!caption.empty()) TermText::show(label(object->transform(), "Text", {}, 22), caption);
    return pressable;
}

engine::Button* termButton(engine::Transform* parent, const char* name, const Placement& at,
                           std::string_view caption) {
    const LabelledButton made = button(parent, name, at);
    // A caption longer than its button (a long translation) shrinks instead of being cut.
    made.text->setResizeTextMaxSize(made.text->fontSize());
    made.text->setResizeTextForBestFit(true);
    TermText::show(made.text, caption);
    return made.button;
}

namespace {

/// A vertical scroll view with its viewport and an empty content hung from the viewport's top.
/// The view's image is clear: it takes the drags between rows, and a screen that wants a
/// background gives it a colour or a picture. The viewport only clips, so it draws nothing.
engine::ScrollRect* scrollView(engine::Transform* parent, const char* name, const Placement& at) {
    engine::GameObject* view = child(parent, name, at);
    view->addComponent<engine::Image>()->setColor(engine::Color::clear());
    auto* scroll = view->addComponent<engine::ScrollRect>();
    engine::GameObject* viewport = child(view->transform(), "Viewport");
    viewport->addComponent<engine::Mask>();
    // Anchored at the top; the rows give it its height.
    engine::GameObject* content = child(viewport->transform(), "Content",
                                        {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    rectOf(*content)->setPivot({0.5f, 1.0f});
    scroll->setViewport(rectOf(*viewport));
    scroll->setContent(rectOf(*content));
    scroll->setHorizontal(false);
    return scroll;
}

}  // namespace

engine::ScrollRect* scrollList(engine::Transform* parent, const char* name, const Placement& at,
                               float spacing) {
    engine::ScrollRect* scroll = scrollView(parent, name, at);
    engine::GameObject* content = contentOf(*scroll);
    auto* rows = content->addComponent<engine::VerticalLayoutGroup>();
    rows->setSpacing(spacing);
    rows->setChildControlHeight(false);
    rows->setChildForceExpandHeight(false);
    content->addComponent<engine::ContentSizeFitter>()->setVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    return scroll;
}

engine::RecyclingList* recyclingList(engine::Transform* parent, const char* name,
                                     const Placement& at, float spacing) {
    engine::ScrollRect* scroll = scrollView(parent, name, at);
    auto* list = scroll->gameObject()->addComponent<engine::RecyclingList>();
    list->setSpacing(spacing);
    return list;
}

engine::GameObject* contentOf(const engine::ScrollRect& list) {
    engine::RectTransform* content = list.content().get();
    return content ? content->gameObject() : nullptr;
}

}  // namespace ui_build
