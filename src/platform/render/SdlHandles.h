#pragma once
// Owning handles for SDL objects, and a guard for the SDL subsystems the front end uses.
// Private to the render module.

#include <cstdint>
#include <memory>

// SDL's types as SDL declares them; the .cpp files include SDL itself.
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_FRect;
struct SDL_Color;
struct SDL_Rect;
struct SDL_Vertex;
struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine::render {

struct SdlDeleter {
    void operator()(SDL_Window* p) const;
    void operator()(SDL_Renderer* p) const;
    void operator()(SDL_Texture* p) const;
    void operator()(SDL_Surface* p) const;
    void operator()(TTF_Font* p) const;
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
    std::uint32_t subsystems_ = 0;
    bool ttf_ = false;
    bool ok_ = false;
};

/// A texture made from a surface; null (logged) on failure.
TextureHandle textureFrom(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace engine::render
