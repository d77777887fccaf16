#pragma once
// The screen description written beside a screenshot ("0042-shop.screen.json"): every UI
// graphic of the frame with its box in canvas pixels from the top left, whether it takes
// input, and its visible text. scripts/check-screens reads it for the layout and raw-text
// checks.

#include <filesystem>

namespace engine::render {
class Renderer;
}

/// Writes the description of the renderer's last draw; false (printed) when it cannot.
bool writeScreenLayout(const engine::render::Renderer& renderer, const std::filesystem::path& file);
