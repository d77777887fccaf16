#pragma once
// Textures with their pixels in memory: a width, a height, a pixel format and the bytes,
// rows from the top. PNG images (files or bytes) load as RGBA32. A texture converts to any
// format the device supports here (the uncompressed ones); compressed formats are known by
// name only. A sprite is a rectangle of a texture with a pivot. Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Vector.h"

namespace engine {

enum class TextureFormat : std::uint8_t {
    RGBA32,      // 4 bytes a pixel: red, green, blue, alpha
    RGB24,       // 3 bytes a pixel; reads back with alpha 255
    Alpha8,      // 1 byte a pixel; reads back white with that alpha
    ETC2_RGBA8,  // a compressed format: not supported on this device
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

/// A block of pixels: x from the left, y from the top, both >= 0.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

class Texture2D {
public:
    /// A texture of that size and format with every byte 0. Asserts on a negative size or an
    /// unsupported format (and makes an empty RGBA32 texture).
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    /// Largest width or height of a texture decoded from outside bytes, in pixels.
    static constexpr std::uint32_t kMaxSide = 8192;

    /// A PNG file / PNG bytes as an RGBA32 texture; null (logged) when they do not decode or
    /// (bytes only) the image is wider or taller than kMaxSide.
    static std::shared_ptr<Texture2D> loadPng(const std::filesystem::path& file);
    static std::shared_ptr<Texture2D> decodePng(std::span<const std::uint8_t> bytes,
                                                std::string_view name);

    /// Whether the device can hold and convert textures of the format.
    static bool supportsFormat(TextureFormat format);
    static std::string_view formatName(TextureFormat format);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    std::span<const std::uint8_t> rawData() const { return bytes_; }

    /// Asserts on a pixel outside the texture (and gives a clear colour).
    Color32 getPixel(int x, int y) const;
    /// The block's pixels row by row; asserts on a block outside the texture (and gives none).
    std::vector<Color32> getPixels(const PixelRect& block) const;
    /// Writes width * height pixels row by row into the block; asserts (and writes nothing)
    /// when the block leaves the texture or the count does not match. Formats keep what they
    /// can hold.
    void setPixels(const PixelRect& block, std::span<const Color32> pixels);

    /// A copy in the format; asserts (and gives null) when the format is not supported.
    std::shared_ptr<Texture2D> converted(TextureFormat format) const;

private:
    bool contains(const PixelRect& block) const;
    std::size_t offsetOf(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    std::vector<std::uint8_t> bytes_;
};

/// A rectangle of a texture drawn as one picture; pivot (0, 0) is its top left, (1, 1) its
/// bottom right.
struct Sprite {
    std::shared_ptr<const Texture2D> texture;
    PixelRect rect;
    Vec2 pivot{0.5f, 0.5f};

    /// A sprite over the whole texture with its pivot in the middle; null texture, empty sprite.
    static Sprite wholeTexture(std::shared_ptr<const Texture2D> texture);
};

}  // namespace engine
