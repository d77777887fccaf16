#pragma once
// The long-list form of ui_build::scrollList, apart so that its few users alone see it.

#include <cstddef>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Templates.h"
#include "platform/ui/RecyclingList.h"
#include "shell/UiBuild.h"

namespace ui_build {

/// A vertical scroll view that keeps only the rows in sight as objects: its recycling list
/// places rows `spacing` apart on the content and sizes it, so the content has no layout group.
/// The screen gives it its row factory and binder.
engine::RecyclingList* recyclingList(engine::Transform* parent, const char* name,
                                     const Placement& at, float spacing = 8.0f);

/// Gives `list` rows made from the screen's `rowTemplate` and kept in its `made` list, each
/// bound by `bind` to an item of its `items`; once the screen is gone the calls do nothing.
template <class Screen, class Row, class Item>
void setTemplateRows(engine::RecyclingList& list, Screen& screen,
                     std::vector<engine::ObjRef<Row>> Screen::*made,
                     std::vector<Item> Screen::*items, void (Screen::*bind)(Row&, std::size_t)) {
    const engine::ObjRef<Screen> self(&screen);
    list.setRowFactory([self, made](engine::Transform& parent) -> engine::GameObject* {
        Screen* node = self.get();
        if (!node) return nullptr;
        engine::GameObject* object = engine::Instantiate(node->rowTemplate, &parent);
        auto* row = object ? object->template getComponent<Row>() : nullptr;
        if (!row) return nullptr;  // logged by the list
        (node->*made).emplace_back(row);
        return object;
    });
    list.setRowBinder([self, items, bind](engine::GameObject& object, int index) {
        Screen* node = self.get();
        auto* row = object.template getComponent<Row>();
        if (node && row && index >= 0 && static_cast<std::size_t>(index) < (node->*items).size())
            (node->*bind)(*row, static_cast<std::size_t>(index));
    });
}

}  // namespace ui_build
