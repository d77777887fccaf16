#pragma once
// The status-effect objects a fighter shows: "Prefabs/HardEffect/" + id on the model for every
// hard effect of the table, and "Prefabs/SoftEffect/" + id on the bar panel for every soft
// effect displayed on the hero. Without art each is a stand-in picture named after its id.
// Main thread only.

struct StatusEffectTemplates {
    static constexpr const char* kHardFolder = "Prefabs/HardEffect";
    static constexpr const char* kSoftFolder = "Prefabs/SoftEffect";

    /// Registers the templates that are not registered yet.
    static void registerAll();
};
