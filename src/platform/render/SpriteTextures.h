#pragma once
// Sprite pictures by resource path: <folder>/<path> or <folder>/<path>.png, read once with
// SDL2_image. A path that names no readable file (or would leave the folder) is remembered as
// missing, so the disk is asked once per path. Private to the render module.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/render/SdlHandles.h"

namespace engine::render {

class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* renderer, std::filesystem::path folder);

    /// The sprite's texture, or null when it has no picture (draw a placeholder).
    SDL_Texture* find(std::string_view spritePath);

private:
    TextureHandle load(std::string_view spritePath) const;

    SDL_Renderer* renderer_;
    std::filesystem::path folder_;
    std::map<std::string, TextureHandle, std::less<>> textures_;  // null entries: missing
};

}  // namespace engine::render
