#pragma once
// The battle screen's status-effect popup: a shade over the fight, a panel with the glossary
// (C_NodeStatusEffect, one row per configured effect: icon, name, description) in a scroll
// list, and a close button. Built hidden; the glossary fills itself the first time it shows.
// Main thread only.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct StatusEffectGlossaryTemplate {
    static constexpr const char* kRow = "Prefabs/Battle/StatusEffectRow";

    /// Registers the row template when it is missing.
    static void registerAll();
    /// Builds the hidden popup under the battle screen's `hud`; returns its root.
    static engine::GameObject* build(engine::Transform& hud);
};
