/*
 * Builds two bare layout containers and hands back the transform that callers parent their own
 * cells or buttons to. The scrolling strip nests a shaded view, a masked viewport and a content
 * object, and the layout components on the content place and size everything added later. The
 * filter row is a single object with a horizontal layout. Neither keeps state between calls.
 */
#include "battle/SetupTemplateParts.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "shell/UiBuild.h"

namespace setup_ui {

namespace {
constexpr engine::Color kShade{0.05f, 0.05f, 0.1f, 0.85f};
constexpr engine::Vec2 kCell{100.0f, 100.0f};
}  // namespace

engine::Transform* cellStrip(engine::Transform* parent, const char* name,
                             const ui_build::Placement& where, engine::ScrollRect** scrollOut) {
    engine::GameObject* view = ui_build::child(parent, name, where);
    view->addComponent<engine::Image>()->setColor(kShade);
    auto* scroll = view->addComponent<engine::ScrollRect>();
    engine::GameObject* viewport = ui_build::child(view->transform(), "Viewport");
    viewport->addComponent<engine::Mask>();
    engine::GameObject* content = ui_build::child(
        viewport->transform(), "Content", {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    // The pivot sits on the left edge, so the strip grows to the right as cells are added and its
    // first cell keeps its place.
    static_cast<engine::RectTransform*>(content->transform())->setPivot({0.0f, 0.5f});
    auto* grid = content->addComponent<engine::GridLayoutGroup>();
    grid->setCellSize(kCell);
    grid->setSpacing({8.0f, 0.0f});
    grid->setConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
    grid->setConstraintCount(1);
    grid->setPadding({8, 8, 6, 6});
    // The width follows the cells: three give 8 + 3 * 100 + 2 * 8 + 8 = 332. Without this the
    // scroll range would not grow with the list.
    content->addComponent<engine::ContentSizeFitter>()->setHorizontalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->setViewport(static_cast<engine::RectTransform*>(viewport->transform()));
    scroll->setContent(static_cast<engine::RectTransform*>(content->transform()));
    scroll->setVertical(false);
    // Callers that don't need the scroll view may pass null.
    if (scrollOut) *scrollOut = scroll;
    return content->transform();
}

engine::Transform* filterRow(engine::Transform* parent, const char* name,
                             const ui_build::Placement& where) {
    engine::GameObject* row = ui_build::child(parent, name, where);
    auto* layout = row->addComponent<engine::HorizontalLayoutGroup>();
    layout->setSpacing(4.0f);
    // With size control and forced expansion off, buttons keep their own size and sit 4 apart
    // instead of stretching over the row.
    layout->setChildControlWidth(false);
    layout->setChildControlHeight(false);
    layout->setChildForceExpandWidth(false);
    layout->setChildForceExpandHeight(false);
    return row->transform();
}

}  // namespace setup_ui
