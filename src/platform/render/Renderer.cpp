#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/DrawContext.h"
#include "platform/render/InputFeed.h"
#include "platform/render/PointerTranslation.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/UiPainter.h"
#include "platform/render/WorldPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/world/Camera.h"

namespace engine::render {
namespace {

// Printable keys share their codes with KeyCode (lower-case ASCII); the rest are named.
KeyCode keyCodeOf(SDL_Keycode key) {
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return static_cast<KeyCode>(key);
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return KeyCode::None;
}

}  // namespace

struct Renderer::Impl {
    // Declaration order is teardown order in reverse: caches hold textures of the renderer,
    // which draws into the surface or window, all inside the SDL session.
    RendererDef def;
    SdlSession session;
    WindowHandle window;
    SurfaceHandle surface;  // offscreen only
    RendererHandle renderer;
    std::unique_ptr<GlyphCache> glyphs;
    std::unique_ptr<SpriteTextures> sprites;
    UiPainter uiPainter;
    WorldPainter worldPainter;
    std::vector<Graphic*> graphics;               // reused by every draw
    std::optional<std::uint64_t> shownSignature;  // of the frame the offscreen surface shows
    InputFeed input;

    explicit Impl(const RendererDef& definition) : def(definition), session(definition.window) {}

    Vec2 outputSize() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer.get(), &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    // New caches for a new SDL renderer: textures belong to the renderer that made them.
    bool attachCaches() {
        glyphs = std::make_unique<GlyphCache>(renderer.get(), def.fontFolder);
        sprites = std::make_unique<SpriteTextures>(renderer.get(), def.spriteFolder);
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
        Canvas::setScreenSize(outputSize());
        return glyphs->fontAvailable();
    }

    bool openOffscreen(int width, int height) {
        glyphs.reset();
        sprites.reset();
        renderer.reset();
        shownSignature.reset();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
        if (!surface) {
            log::error("render: cannot make a ", width, "x", height, " surface: ", SDL_GetError());
            return false;
        }
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        if (!renderer) {
            log::error("render: software renderer failed: ", SDL_GetError());
            return false;
        }
        return attachCaches();
    }

    bool openWindow() {
        window.reset(SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, def.width, def.height,
                                      SDL_WINDOW_RESIZABLE));
        if (!window) {
            log::error("render: cannot open a window: ", SDL_GetError());
            return false;
        }
        renderer.reset(SDL_CreateRenderer(window.get(), -1, 0));
        if (!renderer) {
            log::error("render: no renderer for the window: ", SDL_GetError());
            return false;
        }
        log::info("render: window on the ", SDL_GetCurrentVideoDriver(), " video driver");
        return attachCaches();
    }

    /// World first, then the UI graphics of the last collectVisibleGraphics, back to front.
    void paint(DrawContext& context) {
        worldPainter.draw(context);
        for (const Graphic* graphic : graphics) uiPainter.draw(context, *graphic);
    }

    DrawContext context() {
        return {renderer.get(), outputSize(), def.worldPixelsPerUnit,
                Camera::main(), glyphs.get(), sprites.get()};
    }

    void translate(const SDL_Event& event, WindowEvents& seen) {
        const Vec2 screen = outputSize();
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                seen.quitRequested = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                clock::noteResumed();
                seen.resumed = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    Canvas::setScreenSize(screen);
                    seen.resized = true;
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    clock::noteResumed();
                    seen.resumed = true;
                }
                break;
            // Touches also arrive as synthetic mouse events; those are dropped so a finger counts
            // once.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                input.mouseButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN,
                                  mouseToCanvas(event.button.x, event.button.y, screen));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                input.mouseMove(mouseToCanvas(event.motion.x, event.motion.y, screen));
                break;
            case SDL_FINGERDOWN:
                input.fingerDown(event.tfinger.fingerId,
                                 touchToCanvas(event.tfinger.x, event.tfinger.y, screen));
                break;
            case SDL_FINGERMOTION:
                input.fingerMove(event.tfinger.fingerId,
                                 touchToCanvas(event.tfinger.x, event.tfinger.y, screen));
                break;
            case SDL_FINGERUP:
                input.fingerUp(event.tfinger.fingerId,
                               touchToCanvas(event.tfinger.x, event.tfinger.y, screen));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (event.key.repeat == 0)
                    input.key(keyCodeOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(const RendererDef& def) {
    if (def.width < 1 || def.height < 1 || !(def.worldPixelsPerUnit > 0)) {
        log::error("render: refused a ", def.width, "x", def.height, " drawing area at ",
                   def.worldPixelsPerUnit, " pixels per unit");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(def);
    if (!impl->session.ok()) return nullptr;
    const bool opened =
        def.window ? impl->openWindow() : impl->openOffscreen(def.width, def.height);
    if (!opened) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Vec2 Renderer::size() const {
    return impl_->outputSize();
}

void Renderer::resize(int width, int height) {
    if (impl_->window) {
        log::error("render: resize is for offscreen drawing; a window follows its own size");
        return;
    }
    if (width < 1 || height < 1) {
        log::error("render: refused a resize to ", width, "x", height);
        return;
    }
    if (!impl_->openOffscreen(width, height))
        log::error("render: the offscreen surface is gone after a failed resize");
}

void Renderer::draw() {
    SDL_Renderer* renderer = impl_->renderer.get();
    if (!renderer) return;
    DrawContext context = impl_->context();
    collectVisibleGraphics(impl_->graphics);
    if (!impl_->window) {
        // An offscreen surface keeps its pixels: a frame whose draw calls are all the same as
        // the shown one's is already there.
        FrameSignature signature;
        signature.add(context.screen);
        context.signature = &signature;
        impl_->paint(context);
        context.signature = nullptr;
        if (impl_->shownSignature == signature.value()) return;
        impl_->shownSignature = signature.value();
    }
    const SDL_Color clear = toSdlColor(impl_->def.clearColor);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
    impl_->paint(context);
}

void Renderer::present() {
    if (impl_->window && impl_->renderer) SDL_RenderPresent(impl_->renderer.get());
}

PixelImage Renderer::capture() const {
    PixelImage image;
    if (!impl_->renderer) return image;
    const Vec2 size = impl_->outputSize();
    image.width = static_cast<int>(size.x);
    image.height = static_cast<int>(size.y);
    image.rgba.resize(static_cast<std::size_t>(image.width) *
                      static_cast<std::size_t>(image.height) * 4);
    if (SDL_RenderReadPixels(impl_->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                             image.rgba.data(), image.width * 4) != 0) {
        log::error("render: cannot read the frame back: ", SDL_GetError());
        return {};
    }
    return image;
}

bool Renderer::saveScreenshot(const std::filesystem::path& file) const {
    return writePng(capture(), file);
}

WindowEvents Renderer::pumpEvents() {
    WindowEvents seen;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) impl_->translate(event, seen);
    return seen;
}

}  // namespace engine::render
