#pragma once
// A handle to a loaded (or once loaded) scene. Handles are never reused, so a handle kept
// past an unload reads as not loaded. Handle 0 is no scene.

#include <string>

namespace engine {

struct Scene {
    int handle = 0;

    bool isValid() const { return handle != 0; }
    bool isLoaded() const;
    /// The registered name; empty for an invalid handle.
    const std::string& name() const;
    bool operator==(const Scene&) const = default;
};

}  // namespace engine
