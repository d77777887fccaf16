#pragma once
// A fighter's bar panel: a small world-space canvas riding above the model, with the health
// (armor behind it, overflow over it), energy and skill-charge bars, level, element, armor
// icon, the hero-skill anchor the target marker sits on, the status-icon row, the will-fight
// and full-energy markers, the test texts, the label parent and the small form of a display
// model. Also the templates the panel and the fight place on it: one label per kind (shown
// for one second of game time), the status icon and the two target markers. Without art every
// part draws as a coloured box. Main thread only.

namespace engine {
class Transform;
}
class C_UIHero;

struct FighterPanelTemplate {
    static constexpr const char* kHealLabel = "Prefabs/Battle/Text/Heal";
    static constexpr const char* kDameLabel = "Prefabs/Battle/Text/Dame";
    static constexpr const char* kCritLabel = "Prefabs/Battle/Text/Crit";
    static constexpr const char* kManaLabel = "Prefabs/Battle/Text/Mana";
    static constexpr const char* kAmLabel = "Prefabs/Battle/Text/Am";
    static constexpr const char* kDodgeLabel = "Prefabs/Battle/Text/Dodge";
    static constexpr const char* kMissLabel = "Prefabs/Battle/Text/Miss";
    static constexpr const char* kStatusIcon = "Prefabs/Battle/SoftEffectIcon";
    static constexpr const char* kTargetEnemy = "Prefabs/Battle/TargetEnemy";
    static constexpr const char* kTargetTeam = "Prefabs/Battle/TargetTeam";
    /// A label's lifetime in game seconds, as long as its gate holds.
    static constexpr float kLabelSeconds = 1.0f;

    /// Registers the label, status-icon and marker templates that are not registered yet.
    static void registerAll();
    /// Builds the panel above the fighter's model under `fighter`, every field bound.
    static C_UIHero* build(engine::Transform& fighter);
};
