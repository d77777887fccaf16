#pragma once
// The fighter templates "Prefabs/Hero/" + kind id, one for every kind of the fighter script
// settings table and of the character tables (a kind without settings of its own plays the
// fallback kind's script): the fighter view, its kind's skill script set up from the table, a model
// (state machine with idle "animation1" and the triggers "anim2".."anim7", skeleton, speed,
// renderer, and the hit area whose tap runs the fighter's tap), the bar panel above it and the
// muzzles the script shoots from. The model draws as the kind's standing figure
// ("Skeletons/" + kind), or as a box labelled with the kind without art.
// Main thread only.

#include <string_view>

namespace engine {
class GameObject;
class Template;
}  // namespace engine

struct FighterTemplate {
    static constexpr const char* kFolder = "Prefabs/Hero";

    /// Registers a template for every kind of the table that has none yet, with the effects
    /// and bullets they name, the panel's labels, icons and markers and the status-effect
    /// objects; a later call adds only what is missing. Reads the table on its first
    /// call.
    static void registerAll();
    /// Builds the fighter of the kind named by the template's path ("Prefabs/Hero/T1009").
    static engine::GameObject* build(const engine::Template& source);
    /// The kind a template path names: its last component.
    static std::string_view kindOf(std::string_view path);
};
