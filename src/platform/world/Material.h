#pragma once
// Named materials: a renderer or a UI graphic names the material it draws with, and the
// material's property values are its shader's defaults. A renderer's property block
// (MaterialProperties on the renderer) overrides them per renderer, as a hit flash does with
// "_FillColor" and "_FillPhase".
//
// The library is process-wide and main-thread only. Engine::reset does not clear it: call
// MaterialLibrary::clear in tests that register materials.

#include <memory>
#include <string>
#include <string_view>

#include "platform/world/MaterialProperties.h"

namespace engine {

class Material {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    MaterialProperties& properties() { return properties_; }
    const MaterialProperties& properties() const { return properties_; }

private:
    std::string name_;
    MaterialProperties properties_;
};

class MaterialLibrary {
public:
    /// The material of that name, made empty on first use. The reference stays valid until
    /// clear().
    static Material& get(std::string_view name);
    /// The material of that name, or null when none was made.
    static Material* find(std::string_view name);
    /// The value a renderer draws with: its block's when set there, else the material's, else
    /// `fallback`. An unknown material name reads as a material without values.
    static float resolveFloat(std::string_view material, const MaterialProperties& block,
                              std::string_view property, float fallback = 0.0f);
    static Color resolveColor(std::string_view material, const MaterialProperties& block,
                              std::string_view property, Color fallback = Color::clear());
    static void clear();
};

}  // namespace engine
