#pragma once
// The beast models of the celestial screen, "Prefabs/Celestial/" + beast id: one standing
// figure per beast of the celestial table, named after the beast so that its picture is
// "Skeletons/" + id. Main thread only.

#include <string_view>

struct CelestialModelTemplates {
    static constexpr std::string_view kFolder = "Prefabs/Celestial";
    /// A unit-wide figure grown to fill most of the 300-unit model holder.
    static constexpr float kScale = 2.6f;

    /// Registers a model for every beast of the loaded tables that has none yet.
    static void registerAll();
};
