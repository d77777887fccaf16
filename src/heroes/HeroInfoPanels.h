#pragma once
// The hero detail screen's two information panels: the stats index (shown on its button,
// refreshed each time) and the story (made fresh on its button, so it reads the mode again).

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace hero_info_panels {

/// The "Index" and "Story" buttons and the index panel, under the detail screen's panel.
/// Returns the index panel (hidden; null when its template failed).
engine::GameObject* build(engine::Transform* box);

}  // namespace hero_info_panels
