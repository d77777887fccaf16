#pragma once
// Owning handles for SDL objects, and a guard for the SDL subsystems the front end uses.
// Private to the render module.

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace engine::render {

struct SdlDeleter {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontHandle = std::unique_ptr<TTF_Font, SdlDeleter>;

/// Holds SDL's event subsystem (plus video for a window) and SDL_ttf for its lifetime; both
/// are reference counted by SDL, so several renderers may live at once.
class SdlSession {
public:
    /// Check ok() afterwards; the reason is logged.
    explicit SdlSession(bool withVideo);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok() const { return ok_; }

private:
    Uint32 subsystems_ = 0;
    bool ttf_ = false;
    bool ok_ = false;
};

/// A texture made from a surface; null (logged) on failure.
TextureHandle textureFrom(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace engine::render
