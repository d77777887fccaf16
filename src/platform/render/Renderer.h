#pragma once
// The SDL2 front end: draws the object tree as it stands into a window, or into an offscreen
// surface (SDL's software renderer, no display needed) that can be saved as PNG.
//   UI: every graphic collectVisibleGraphics yields, back to front, cut to its masks and
//   faded by its canvas groups. Images show the PNG <spriteFolder>/<sprite path>.png when it
//   exists, else a placeholder box in a colour fixed by the path, labelled with its name;
//   Filled images show their fill amount. Texts draw each glyph of the shared headless layout
//   with DejaVu Sans; inline sprites are placeholder squares. Shadows and outlines draw their
//   copies underneath. Sliced and tiled images stretch like simple ones.
//   World: sprite renderers (their PNG, else a labelled placeholder) and skeletons (labelled
//   boxes: object name and the animation on track 0, tinted by their colour) draw below the
//   UI, by sorting layer and order, through the main camera; without one, world units map to
//   pixels by worldPixelsPerUnit around the screen centre (y up). World-space canvases use
//   the same view. A skeleton under a screen-space canvas (a model on an interface screen)
//   draws with the UI instead, after the graphic before it in tree order, at its canvas place,
//   a unit being worldPixelsPerUnit canvas pixels.
// Input: SDL mouse, touch and key events go to the input state in screen pixels, y up,
// origin lower left (the canvas space); a resized window resizes the screen canvases.
// Rectangles draw axis-aligned (a rotated one as its bounding box); text and shadow offsets
// scale with the rectangle. Main thread only. Drawing allocates only when a sprite, glyph or
// label is first seen.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/ui/KeyCode.h"

namespace engine::render {

struct RendererDef {
    int width = 1280;     // pixels, >= 1
    int height = 720;     // pixels, >= 1
    bool window = false;  // false: an offscreen surface
    std::string title = "quorlith";
    std::filesystem::path spriteFolder{};  // empty: every sprite is a placeholder
    std::filesystem::path fontFolder = "/usr/share/fonts/truetype/dejavu";
    float worldPixelsPerUnit = 100.0f;  // > 0; the world view when there is no main camera
    Color clearColor{0.08f, 0.09f, 0.12f, 1.0f};
};

/// Pixels in RGBA byte order, rows from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

/// One UI graphic of the last draw, where it landed: what layout and text checks of a screen
/// read (docs/input-script.md, --screen-layout).
struct ScreenElement {
    std::string path;        // the object names from its root, joined by '/'
    Rect box;                // output pixels from the top left, y down
    bool control = false;    // a button, toggle, slider or field sits on its object and takes input
    bool hitTarget = false;  // it catches taps (raycast target)
    std::string text;        // a text's visible characters (markup removed), else empty
    float alpha = 1.0f;      // its colour's alpha with the canvas groups' fading
    std::int64_t batch = 0;  // its sorting canvas: a popup canvas is a batch of its own
    bool mask = false;       // a mask's rectangle, drawn or not: what shows of its subtree
};

enum class FingerAction : std::uint8_t { Down, Move, Up };

/// What pumpEvents saw besides input.
struct WindowEvents {
    bool quitRequested = false;
    bool resized = false;  // the screen canvases already took the new size
    bool resumed = false;  // back from minimised or the background: the clock was told
};

class Renderer {
public:
    /// Null (with a logged reason) when SDL, the window or the font cannot be set up.
    static std::unique_ptr<Renderer> create(const RendererDef& def);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The drawing size in pixels; also the screen size the screen-space canvases take.
    Vec2 size() const;
    /// Offscreen only: a new surface size (sizes below 1 are refused and logged).
    void resize(int width, int height);

    /// Draws the object tree as it is now (run after the frame's layout) when something drawn
    /// was marked as changed since the last draw (engine::redraw), or the surface or window is
    /// new, resized or exposed; else the shown frame stays and nothing is drawn.
    void draw();
    /// Draws whatever the marks say: clears and draws the object tree as it is now. Offscreen,
    /// a frame that would draw exactly what the surface already shows leaves it as it is. Run
    /// before a screenshot, which then shows the current frame whatever was marked.
    void drawChecked();
    /// Shows a newly drawn frame in the window; nothing offscreen or when nothing was drawn.
    void present();
    /// How many frames were cleared and drawn so far (skipped frames do not count).
    std::int64_t drawnFrames() const;

    /// The last drawn frame.
    PixelImage capture() const;
    /// The UI graphics of the last draw, back to front, then the rectangles of its masks.
    std::vector<ScreenElement> describeScreen() const;
    /// Writes the last drawn frame as PNG; false (logged) when it cannot.
    bool saveScreenshot(const std::filesystem::path& file) const;

    /// Drains the window's event queue: mouse, touch, key and typed-text events go to the
    /// input state (engine::Input), which applies them at the next frame's input step. First
    /// starts or stops SDL's text input to follow Input::textInputWanted (a focused field).
    WindowEvents pumpEvents();

    // Scripted input: each call puts one event into SDL's own queue, where the next pumpEvents
    // takes it as it takes a real mouse, finger or keyboard event (in a window and offscreen
    // alike). Positions are drawing pixels from the top left corner, as a screenshot reads.
    // False (logged) when SDL refuses the event.
    /// The left mouse button; a button event also moves the mouse there.
    bool postMouseButton(Vec2 pixel, bool down);
    bool postMouseMove(Vec2 pixel);
    /// `finger`: any id, kept while the finger is down.
    bool postFinger(std::int64_t finger, FingerAction action, Vec2 pixel);
    /// KeyCode::None is refused.
    bool postKey(KeyCode key, bool down);
    /// Typed UTF-8 text, as text-input events of at most SDL's size, never cut inside a
    /// character (the field drops invalid bytes). Empty text or a NUL is refused.
    bool postText(std::string_view utf8);

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

/// A PNG file as RGBA pixels; nullopt (logged) when it cannot be read.
std::optional<PixelImage> readPng(const std::filesystem::path& file);
/// PNG bytes in memory as RGBA pixels; nullopt (logged with the name) when they do not decode.
std::optional<PixelImage> readPng(std::span<const std::uint8_t> bytes, std::string_view name);
/// False (logged) when the image is malformed or the file cannot be written.
bool writePng(const PixelImage& image, const std::filesystem::path& file);

}  // namespace engine::render
