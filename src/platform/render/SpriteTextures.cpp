/*
 * Finds the texture for a sprite path, loading the image from a folder on first request and
 * answering later requests from a map. find() asks the map first and calls load() on a miss, then
 * stores the result even when it is null. The map owns the textures, so the raw pointers handed
 * out last only as long as this object.
 */
#include "platform/render/SpriteTextures.h"

#include <SDL_image.h>

#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/SafePath.h"

namespace engine::render {

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, std::filesystem::path folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

SDL_Texture* SpriteTextures::find(std::string_view spritePath) {
    if (auto found = textures_.find(spritePath); found != textures_.end())
        return found->second.get();
    TextureHandle texture = load(spritePath);
    // Once per path: a sprite nothing ships is drawn as its labelled stand-in.
    if (!texture)
        log::warn("render: no picture for sprite ", spritePath, ", drawn as a placeholder");
    return textures_.emplace(std::string(spritePath), std::move(texture)).first->second.get();
}

TextureHandle SpriteTextures::load(std::string_view spritePath) const {
    std::error_code error;
    if (folder_.empty() || !std::filesystem::is_directory(folder_, error)) return nullptr;
    // Sprite paths come from tables and templates: they only ever name files below the folder.
    for (const std::string& candidate :
         {std::string(spritePath), std::string(spritePath) + ".png"}) {
        const auto file = storage::resolveUnder(folder_, candidate, storage::Kind::RelativePath);
        if (!file || !std::filesystem::is_regular_file(*file, error)) continue;
        SurfaceHandle surface(IMG_Load(file->string().c_str()));
        // A file that exists but does not decode ends the search, so the .png candidate is not
        // tried after it.
        if (!surface) {
            log::error("render: sprite ", candidate, " is not a readable image: ", IMG_GetError());
            return nullptr;
        }
        return textureFrom(renderer_, surface.get());
    }
    return nullptr;
}

}  // namespace engine::render
