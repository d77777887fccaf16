#include "platform/render/SdlHandles.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"

namespace engine::render {

void SdlDeleter::operator()(SDL_Window* p) const {
    SDL_DestroyWindow(p);
}
void SdlDeleter::operator()(SDL_Renderer* p) const {
    SDL_DestroyRenderer(p);
}
void SdlDeleter::operator()(SDL_Texture* p) const {
    SDL_DestroyTexture(p);
}
void SdlDeleter::operator()(SDL_Surface* p) const {
    SDL_FreeSurface(p);
}
void SdlDeleter::operator()(TTF_Font* p) const {
    TTF_CloseFont(p);
}

SdlSession::SdlSession(bool withVideo) {
    const Uint32 wanted = SDL_INIT_EVENTS | (withVideo ? SDL_INIT_VIDEO : 0u);
    if (SDL_InitSubSystem(wanted) != 0) {
        log::error("render: SDL could not start: ", SDL_GetError());
        return;
    }
    subsystems_ = wanted;
    if (TTF_Init() != 0) {
        log::error("render: SDL_ttf could not start: ", TTF_GetError());
        return;
    }
    ttf_ = true;
    ok_ = true;
}

SdlSession::~SdlSession() {
    if (ttf_) TTF_Quit();
    if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
}

TextureHandle textureFrom(SDL_Renderer* renderer, SDL_Surface* surface) {
    TextureHandle texture(SDL_CreateTextureFromSurface(renderer, surface));
    if (!texture)
        log::error("render: texture creation failed: ", SDL_GetError());
    else
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace engine::render
