#pragma once
// What the UI knows of each sprite by resource path: its size in pixels and, when the image's
// pixels were read, its alpha channel (for alpha hit tests). The resource loader defines
// sprites as it finds them; images refer to sprites by path and look them up here when they
// need a size or a pixel. A manifest defines sprites that are not shipped as image files (the
// front end draws them as labelled placeholders). Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector.h"

namespace engine {

struct SpriteInfo {
    int width = 0;   // pixels, >= 0
    int height = 0;  // pixels, >= 0
    /// Alpha 0 to 255 per pixel, rows from the top; empty when the pixels are not known.
    /// Otherwise exactly width * height entries.
    std::vector<std::uint8_t> alpha;

    Vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

class SpriteCatalog {
public:
    /// Adds or replaces a sprite. Refused (logged) when the alpha data does not match the size.
    static bool define(std::string path, SpriteInfo info);
    /// Null when the path is not known.
    static const SpriteInfo* find(std::string_view path);
    static void remove(std::string_view path);
    static void clear();
    /// Counts changes to the catalog (define, remove, clear), from 1: a pointer from find
    /// stays valid while the version is the same.
    static std::uint64_t version();

    /// Defines every sprite of a manifest {"sprites": [{"path": text, "width": int >= 0,
    /// "height": int >= 0}]} and returns how many. A missing file is no manifest (0, silent);
    /// a file that does not parse, and each bad entry, is logged and skipped.
    static int defineFromManifest(const std::filesystem::path& file);
};

}  // namespace engine
