#pragma once
// PNG writing straight from an SDL surface. Private to the render module.

#include <filesystem>

struct SDL_Surface;

namespace engine::render {

/// Writes the surface's pixels as PNG; false (logged) when the file cannot be written.
bool writePng(SDL_Surface& surface, const std::filesystem::path& file);

}  // namespace engine::render
