#pragma once
// Text pictures for the renderer: one DejaVu Sans face per style, opened on first use and set
// to the pixel size a picture needs, and white glyph and label textures kept for reuse (the
// draw tints them), so a frame whose text has not changed renders nothing new. Private to the
// render module.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/SdlHandles.h"

namespace engine::render {

struct GlyphTexture {
    TextureHandle texture;  // null for a glyph the font cannot draw (whitespace, missing)
    int width = 0;
    int height = 0;
    int ascent = 0;  // of the face, pixels above the baseline
};

class GlyphCache {
public:
    GlyphCache(SDL_Renderer* renderer, std::filesystem::path fontFolder);

    /// Whether the regular face opens at all (checked once at start-up).
    bool fontAvailable();

    /// The white picture of one character at a pixel size; sizes are clamped to [1, 512].
    const GlyphTexture& glyph(char32_t codepoint, float size, bool bold, bool italic);
    /// The white picture of a short label at a pixel size.
    const GlyphTexture& label(std::string_view text, int size);

private:
    struct Face {
        FontHandle font;
        int size = 0;        // the pixel size the font is set to
        bool tried = false;  // opened or failed: a failure is logged once
    };

    TTF_Font* face(int size, bool bold, bool italic);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFolder_;
    std::array<Face, 4> faces_;                                // index: bold, italic
    std::unordered_map<std::uint64_t, GlyphTexture> glyphs_;   // key: codepoint, face key
    std::map<std::string, GlyphTexture, std::less<>> labels_;  // key: size then text
    std::string labelKey_;                                     // reused lookup buffer
};

}  // namespace engine::render
