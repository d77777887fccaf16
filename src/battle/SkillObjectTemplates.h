#pragma once
// The effect and bullet templates that the fighter script settings name
// ("Prefabs/Skill/T1009/fx3d0", "Prefabs/Skill/T1004/bl5d0"). An effect faces the other way on
// a right-side fighter and removes itself after kLifetime game seconds. A bullet flies at
// kBulletSpeed and gives its target the hit reaction exactly when the animation that fires it
// has no hit step of its own, so every target gets one reaction; a beam removes itself like an
// effect. Without art each draws as a box labelled with its name. Main thread only.

#include <string>

namespace engine {
class GameObject;
class Template;
}  // namespace engine

struct SkillObjectTemplates {
    static constexpr float kLifetime = 0.8f;      // game seconds
    static constexpr float kBulletSpeed = 25.0f;  // world units per game second
    static constexpr int kSortingOrder = 20;      // over the fighters

    enum class Kind { Effect, Bullet, HittingBullet, Beam, HittingBeam };

    /// Registers every effect and bullet of the settings table that has no template yet.
    static void registerAll();
    /// Registers (or replaces) one template of this kind at `path`.
    static void add(const std::string& path, Kind kind);
};
