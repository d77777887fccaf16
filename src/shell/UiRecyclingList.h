#pragma once
// The long-list form of ui_build::scrollList, apart so that its few users alone see it.

#include "shell/UiBuild.h"

namespace engine {
class RecyclingList;
}

namespace ui_build {

/// A vertical scroll view that keeps only the rows in sight as objects: its recycling list
/// places rows `spacing` apart on the content and sizes it, so the content has no layout group.
/// The screen gives it its row factory and binder.
engine::RecyclingList* recyclingList(engine::Transform* parent, const char* name,
                                     const Placement& at, float spacing = 8.0f);

}  // namespace ui_build
