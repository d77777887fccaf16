#include "platform/render/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/LogPaths.h"

namespace engine::render {
namespace {

constexpr int kMaxPixelSize = 512;

int pixelSize(float size) {
    return std::clamp(static_cast<int>(std::lround(size)), 1, kMaxPixelSize);
}

std::uint32_t faceKey(int size, bool bold, bool italic) {
    return static_cast<std::uint32_t>(size) << 2 | (bold ? 2u : 0u) | (italic ? 1u : 0u);
}

GlyphTexture pictureOf(SDL_Renderer* renderer, TTF_Font* font, SurfaceHandle surface) {
    GlyphTexture picture;
    picture.ascent = font ? TTF_FontAscent(font) : 0;
    if (!surface) return picture;
    picture.width = surface->w;
    picture.height = surface->h;
    picture.texture = textureFrom(renderer, surface.get());
    return picture;
}

}  // namespace

GlyphCache::GlyphCache(SDL_Renderer* renderer, std::filesystem::path fontFolder)
    : renderer_(renderer), fontFolder_(std::move(fontFolder)) {
    log::setShownFolder("fonts", fontFolder_);
}

bool GlyphCache::fontAvailable() {
    return face(14, false, false) != nullptr;
}

TTF_Font* GlyphCache::face(int size, bool bold, bool italic) {
    Face& style = faces_[(bold ? 2u : 0u) | (italic ? 1u : 0u)];
    if (!style.tried) {
        style.tried = true;
        const char* file = bold && italic ? "DejaVuSans-BoldOblique.ttf"
                           : bold         ? "DejaVuSans-Bold.ttf"
                           : italic       ? "DejaVuSans-Oblique.ttf"
                                          : "DejaVuSans.ttf";
        style.font.reset(TTF_OpenFont((fontFolder_ / file).string().c_str(), size));
        if (!style.font)
            log::error("render: cannot open font ", (fontFolder_ / file).string(), ": ",
                       TTF_GetError());
        style.size = size;
    }
    if (!style.font) return nullptr;
    if (style.size != size) {
        if (TTF_SetFontSize(style.font.get(), size) != 0) {
            log::error("render: cannot set the font to ", size, " pixels: ", TTF_GetError());
            return nullptr;
        }
        style.size = size;
    }
    return style.font.get();
}

const GlyphTexture& GlyphCache::glyph(char32_t codepoint, float size, bool bold, bool italic) {
    const int pixels = pixelSize(size);
    const std::uint64_t key =
        static_cast<std::uint64_t>(codepoint) << 32 | faceKey(pixels, bold, italic);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    TTF_Font* font = face(pixels, bold, italic);
    SurfaceHandle surface;
    if (font && codepoint > U' ' && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)))
        surface.reset(TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint),
                                                SDL_Color{255, 255, 255, 255}));
    return glyphs_.emplace(key, pictureOf(renderer_, font, std::move(surface))).first->second;
}

const GlyphTexture& GlyphCache::label(std::string_view text, int size) {
    const int pixels = std::clamp(size, 1, kMaxPixelSize);
    labelKey_.clear();
    labelKey_.append(std::to_string(pixels)).push_back('\n');
    labelKey_.append(text);
    if (auto found = labels_.find(labelKey_); found != labels_.end()) return found->second;
    TTF_Font* font = face(pixels, false, false);
    SurfaceHandle surface;
    if (font && !text.empty())
        surface.reset(
            TTF_RenderUTF8_Blended(font, std::string(text).c_str(), SDL_Color{255, 255, 255, 255}));
    return labels_.emplace(labelKey_, pictureOf(renderer_, font, std::move(surface))).first->second;
}

}  // namespace engine::render
