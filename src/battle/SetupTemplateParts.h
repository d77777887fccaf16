#pragma once
// Widget parts both setup screens build: the horizontal strip of hero cells and a filter row.

namespace engine {
class ScrollRect;
class Transform;
}  // namespace engine
namespace ui_build {
struct Placement;
}

namespace setup_ui {

/// A horizontal strip of cells in a masked scroll view; returns the strip's content.
engine::Transform* cellStrip(engine::Transform* parent, const char* name,
                             const ui_build::Placement& where, engine::ScrollRect** scrollOut);
/// A row that lays its filter buttons out from the left.
engine::Transform* filterRow(engine::Transform* parent, const char* name,
                             const ui_build::Placement& where);

}  // namespace setup_ui
