#pragma once
// Widgets the blacksmith's screen templates share: a captioned button calling a screen's
// method, and a scroll list in a panel's colour whose content is a grid of tiles.

#include "platform/core/ObjRef.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace blacksmith_widgets {

/// A button showing the term `term` that calls `press` on the screen while it lives.
template <class Screen>
engine::Button* captioned(engine::Transform* parent, const char* name, const char* term,
                          const ui_build::Placement& where, engine::ObjRef<Screen> self,
                          void (Screen::*press)()) {
    const auto made = ui_build::button(parent, name, where);
    made.text->setText(GameManager::Translate(term));
    made.button->onClick().add([self, press] {
        if (Screen* shown = self.get()) (shown->*press)();
    });
    return made.button;
}

/// The list in the panel's colour, so the tiles stand out.
inline void paint(engine::ScrollRect& list, engine::Color color) {
    list.gameObject()->getComponent<engine::Image>()->setColor(color);
}

struct GridList {
    engine::ScrollRect* list;
    engine::Transform* grid;
};

/// A scroll list whose content is a top-anchored grid of `columns` cells, as tall as its rows.
inline GridList gridList(engine::Transform* parent, const ui_build::Placement& where,
                         engine::Vec2 cell, int columns, engine::Color color) {
    engine::ScrollRect* list = ui_build::scrollList(parent, "Scroll", where);
    paint(*list, color);
    engine::GameObject* grid =
        ui_build::child(ui_build::contentOf(*list)->transform(), "Grid",
                        {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    static_cast<engine::RectTransform*>(grid->transform())->setPivot({0.5f, 1.0f});
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    layout->setCellSize(cell);
    layout->setSpacing({12.0f, 12.0f});
    layout->setConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->setConstraintCount(columns);
    grid->addComponent<engine::ContentSizeFitter>()->setVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    return {list, grid->transform()};
}

}  // namespace blacksmith_widgets
