#include "platform/render/Renderer.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"
#include "platform/core/Redraw.h"
#include "platform/core/Time.h"
#include "platform/render/CanvasPlacement.h"
#include "platform/render/DrawContext.h"
#include "platform/render/InputFeed.h"
#include "platform/render/PngSurface.h"
#include "platform/render/PointerTranslation.h"
#include "platform/render/ScreenDescription.h"
#include "platform/render/SdlHandles.h"
#include "platform/render/UiPainter.h"
#include "platform/render/WorldPainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/InterfacePlacement.h"
#include "platform/world/Camera.h"

namespace engine::render {
namespace {

// Printable keys share their codes with KeyCode (lower-case ASCII), and so do F1 to F12 as a
// run; the rest are named here, both ways.
struct NamedKey {
    SDL_Keycode sdl;
    KeyCode key;
};
constexpr NamedKey kNamedKeys[] = {
    {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab},
    {SDLK_RETURN, KeyCode::Return},       {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_SPACE, KeyCode::Space},         {SDLK_DELETE, KeyCode::Delete},
    {SDLK_UP, KeyCode::UpArrow},          {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_LSHIFT, KeyCode::LeftShift},    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},   {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},        {SDLK_RALT, KeyCode::RightAlt},
};

bool isPrintable(int code) {
    return (code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9);
}

KeyCode keyCodeOf(SDL_Keycode key) {
    if (isPrintable(key)) return static_cast<KeyCode>(key);
    for (const NamedKey& named : kNamedKeys) {
        if (named.sdl == key) return named.key;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return KeyCode::None;
}

SDL_Keycode sdlKeyOf(KeyCode key) {
    const int code = static_cast<int>(key);
    if (isPrintable(code)) return code;
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) return named.sdl;
    }
    if (code >= static_cast<int>(KeyCode::F1) && code <= static_cast<int>(KeyCode::F12))
        return SDLK_F1 + (code - static_cast<int>(KeyCode::F1));
    return SDLK_UNKNOWN;
}

bool post(SDL_Event& event) {
    event.common.timestamp = SDL_GetTicks();
    if (SDL_PushEvent(&event) == 1) return true;
    log::error("render: SDL refused a scripted input event: ", SDL_GetError());
    return false;
}

Sint32 pixelOf(float coordinate) {
    return static_cast<Sint32>(coordinate);
}

Uint32 windowIdOf(const WindowHandle& window) {
    return window ? SDL_GetWindowID(window.get()) : 0;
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
    std::vector<Graphic*> graphics;  // reused by every draw
    std::vector<const Mask*> masks;  // of the same walk, for the screen description
    struct Island {
        int afterGraphic;
        int sortingOrder;
        std::size_t index;  // in graphics
    };
    std::vector<Island> islands;  // reused by every draw
    std::vector<char> inIsland;   // by index in graphics
    std::size_t nextIsland = 0;
    std::optional<std::uint64_t> shownSignature;  // of the frame the offscreen surface shows
    bool drawn = false;                           // the surface or window holds a drawn frame
    bool unpresented = false;                     // a window frame drawn since the last present
    std::int64_t drawnFrames = 0;
    InputFeed input;
    bool textInputStarted = false;

    /// SDL delivers typed text only between SDL_StartTextInput and SDL_StopTextInput.
    void followTextInputWanted() {
        const bool wanted = Input::textInputWanted();
        if (wanted == textInputStarted) return;
        textInputStarted = wanted;
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }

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
        interface_placement::setPixelsPerUnit(def.worldPixelsPerUnit);
        return glyphs->fontAvailable();
    }

    bool openOffscreen(int width, int height) {
        glyphs.reset();
        sprites.reset();
        renderer.reset();
        shownSignature.reset();
        drawn = false;
        // SDL's software renderer blends translucent fills into ARGB8888 through a fast path
        // of its own; other byte orders take a generic one at about twice the cost per pixel.
        surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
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

    /// The graphics of world canvases riding on interface models: drawn after the graphic
    /// before their canvas, after the figures placed there, in sorting order.
    void collectIslandGraphics(const DrawContext& context) {
        islands.clear();
        inIsland.assign(graphics.size(), 0);
        nextIsland = 0;
        const Transform* worldView = context.camera ? context.camera->transform() : nullptr;
        const Canvas* last = nullptr;
        int after = -1;
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            const Canvas* canvas = interfaceWorldCanvas(*graphics[i], worldView);
            if (!canvas) continue;
            inIsland[i] = 1;
            if (canvas != last) {
                last = canvas;
                after = lastGraphicDrawnBefore(*canvas->transform());
            }
            islands.push_back({after, canvas->sortingOrder(), i});
        }
        std::sort(islands.begin(), islands.end(), [](const Island& a, const Island& b) {
            if (a.afterGraphic != b.afterGraphic) return a.afterGraphic < b.afterGraphic;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.index < b.index;
        });
    }

    void drawInterfaceAfter(DrawContext& context, int afterGraphic) {
        worldPainter.drawInterfaceFigures(context, afterGraphic);
        for (; nextIsland < islands.size() && islands[nextIsland].afterGraphic <= afterGraphic;
             ++nextIsland)
            uiPainter.draw(context, *graphics[islands[nextIsland].index]);
    }

    /// World first, then the UI graphics of the last collectVisibleGraphics, back to front,
    /// each followed by the interface figures and panels placed after it.
    void paint(DrawContext& context) {
        worldPainter.draw(context);
        collectIslandGraphics(context);
        drawInterfaceAfter(context, -1);
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            if (inIsland[i]) continue;
            uiPainter.draw(context, *graphics[i]);
            drawInterfaceAfter(context, static_cast<int>(i));
        }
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
                    drawn = false;
                    seen.resized = true;
                } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    drawn = false;  // the system lost the window's pixels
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
            case SDL_TEXTINPUT:
                input.text(event.text.text);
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
    // Unmarked, the surface or window already shows what the objects would draw.
    if (!redraw::take() && impl_->drawn) return;
    drawChecked();
}

void Renderer::drawChecked() {
    SDL_Renderer* renderer = impl_->renderer.get();
    if (!renderer) return;
    redraw::take();
    impl_->drawn = true;
    DrawContext context = impl_->context();
    collectVisibleGraphics(impl_->graphics, &impl_->masks);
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
    impl_->unpresented = true;
    ++impl_->drawnFrames;
}

std::int64_t Renderer::drawnFrames() const {
    return impl_->drawnFrames;
}

void Renderer::present() {
    // A window's back buffer is undefined after presenting: only a new drawing is shown.
    if (!impl_->window || !impl_->renderer || !impl_->unpresented) return;
    SDL_RenderPresent(impl_->renderer.get());
    impl_->unpresented = false;
}

std::vector<ScreenElement> Renderer::describeScreen() const {
    if (!impl_->renderer) return {};
    return describeGraphics(impl_->context(), impl_->graphics, impl_->masks);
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
    // Offscreen, the surface is the frame: it is written as it is, without a copy.
    if (impl_->surface && impl_->renderer) {
        SDL_RenderFlush(impl_->renderer.get());
        return writePng(*impl_->surface, file);
    }
    return writePng(capture(), file);
}

bool Renderer::postMouseButton(Vec2 pixel, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = windowIdOf(impl_->window);
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = pixelOf(pixel.x);
    event.button.y = pixelOf(pixel.y);
    return post(event);
}

bool Renderer::postMouseMove(Vec2 pixel) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowIdOf(impl_->window);
    event.motion.which = 0;
    event.motion.x = pixelOf(pixel.x);
    event.motion.y = pixelOf(pixel.y);
    return post(event);
}

bool Renderer::postFinger(std::int64_t finger, FingerAction action, Vec2 pixel) {
    static constexpr SDL_TouchID kScriptedTouchDevice = 1;
    static constexpr Uint32 kType[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
    const Vec2 screen = impl_->outputSize();
    SDL_Event event{};
    event.type = kType[static_cast<int>(action)];
    event.tfinger.touchId = kScriptedTouchDevice;
    event.tfinger.fingerId = finger;
    event.tfinger.windowID = windowIdOf(impl_->window);
    event.tfinger.x = pixel.x / screen.x;
    event.tfinger.y = pixel.y / screen.y;
    event.tfinger.pressure = action == FingerAction::Up ? 0.0f : 1.0f;
    return post(event);
}

bool Renderer::postKey(KeyCode key, bool down) {
    const SDL_Keycode sdl = sdlKeyOf(key);
    if (sdl == SDLK_UNKNOWN) {
        log::error("render: no key to post for key code ", static_cast<int>(key));
        return false;
    }
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowIdOf(impl_->window);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sdl;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(sdl);
    return post(event);
}

bool Renderer::postText(std::string_view utf8) {
    if (utf8.empty() || utf8.find('\0') != std::string_view::npos) {
        log::error("render: refused to post typed text that is empty or holds a NUL");
        return false;
    }
    constexpr std::size_t kRoom = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    while (!utf8.empty()) {
        std::size_t cut = std::min(kRoom, utf8.size());
        while (cut < utf8.size() && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = windowIdOf(impl_->window);
        utf8.copy(event.text.text, cut);
        if (!post(event)) return false;
        utf8.remove_prefix(cut);
    }
    return true;
}

WindowEvents Renderer::pumpEvents() {
    impl_->followTextInputWanted();
    WindowEvents seen;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) impl_->translate(event, seen);
    return seen;
}

}  // namespace engine::render
