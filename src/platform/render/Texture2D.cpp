/*
 * Keeps pixels in a byte vector and converts between the supported layouts through Color32. PNG
 * input goes from the decoder through fromImage() into an RGBA32 texture, and converted() reads
 * the whole source with getPixels() and writes it with setPixels(). bytesPerPixel() decides what
 * counts as supported, and contains() guards pixel and block access before offsetOf() turns a
 * position into a byte index. The constructor sets size, format and byte count together, and no
 * other method here changes them.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

// Zero marks a format whose pixels cannot be addressed one by one; supportsFormat() rests on it. A
// new uncompressed format needs its size here and a case in both getPixel() and setPixels(), or
// its pixels read back as clear and writes are dropped.
std::size_t bytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32:
            return 4;
        case TextureFormat::RGB24:
            return 3;
        case TextureFormat::Alpha8:
            return 1;
        case TextureFormat::ETC2_RGBA8:
            break;
    }
    return 0;
}

/// Width and height from a PNG's header; nullopt when the bytes do not start like a PNG (the
/// decoder then says what is wrong).
std::optional<std::pair<std::uint32_t, std::uint32_t>> pngHeaderSize(
    std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes are the 8-byte signature, the first chunk's 4-byte length and 4-byte type, then
    // width and height of 4 bytes each, which is why the sizes are read at 16 and 20. Bytes 00 00
    // 04 00 give 1024.
    if (bytes.size() < 24 ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return std::nullopt;
    const auto bigEndian = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    };
    return std::pair{bigEndian(16), bigEndian(20)};
}

std::shared_ptr<Texture2D> fromImage(std::optional<render::PixelImage> image) {
    if (!image) return nullptr;
    auto texture = std::make_shared<Texture2D>(image->width, image->height);
    std::vector<Color32> pixels(image->rgba.size() / 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {image->rgba[i * 4], image->rgba[i * 4 + 1], image->rgba[i * 4 + 2],
                     image->rgba[i * 4 + 3]};
    texture->setPixels({0, 0, image->width, image->height}, pixels);
    return texture;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format) {
    ENGINE_ASSERT(width >= 0 && height >= 0, "a texture's size is not negative");
    ENGINE_ASSERT(supportsFormat(format), "textures are made in a supported format");
    // The members keep their defaults on bad input, so the texture is 0 x 0 and contains() turns
    // down each pixel.
    if (width < 0 || height < 0 || !supportsFormat(format)) return;
    width_ = width;
    height_ = height;
    format_ = format;
    bytes_.assign(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerPixel(format),
        0);
}

std::shared_ptr<Texture2D> Texture2D::loadPng(const std::filesystem::path& file) {
    return fromImage(render::readPng(file));
}

std::shared_ptr<Texture2D> Texture2D::decodePng(std::span<const std::uint8_t> bytes,
                                                std::string_view name) {
    // Outside bytes: an image too large to hold is refused before the decoder allocates it.
    if (const auto size = pngHeaderSize(bytes)) {
        // Each side is tested alone, so 8192 x 8192 still passes, which is 268435456 bytes as
        // RGBA32.
        DATA_FAIL_IF(size->first > kMaxSide || size->second > kMaxSide, nullptr, "image ", name,
                     " is ", size->first, " x ", size->second, " pixels, more than ", kMaxSide,
                     " a side");
    }
    return fromImage(render::readPng(bytes, name));
}

bool Texture2D::supportsFormat(TextureFormat format) {
    return bytesPerPixel(format) > 0;
}

std::string_view Texture2D::formatName(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32:
            return "RGBA32";
        case TextureFormat::RGB24:
            return "RGB24";
        case TextureFormat::Alpha8:
            return "Alpha8";
        case TextureFormat::ETC2_RGBA8:
            return "ETC2_RGBA8";
    }
    return "unknown";
}

bool Texture2D::contains(const PixelRect& block) const {
    // Subtracting the start from the texture's size avoids the overflow that x + width could cause
    // with large values; the start is known to be >= 0 by then. In a 10-wide texture x 8 with
    // width 2 fits, as 2 <= 10 - 8, and width 3 does not. An empty block may start right at the
    // edge.
    return block.x >= 0 && block.y >= 0 && block.width >= 0 && block.height >= 0 &&
           block.width <= width_ - block.x && block.height <= height_ - block.y;
}

std::size_t Texture2D::offsetOf(int x, int y) const {
    // Rows lie one after another without padding. In a 10-wide RGB24 texture the pixel (2, 3) is
    // number 3 * 10 + 2 = 32 and starts at byte 96. The casts come first so that the product is
    // not computed in int.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) *
           bytesPerPixel(format_);
}

Color32 Texture2D::getPixel(int x, int y) const {
    const bool inside = contains({x, y, 1, 1});
    ENGINE_ASSERT(inside, "a pixel inside the texture");
    if (!inside) return {};
    const std::uint8_t* at = bytes_.data() + offsetOf(x, y);
    switch (format_) {
        case TextureFormat::RGBA32:
            return {at[0], at[1], at[2], at[3]};
        case TextureFormat::RGB24:
            return {at[0], at[1], at[2], 255};
        case TextureFormat::Alpha8:
            return {255, 255, 255, at[0]};
        case TextureFormat::ETC2_RGBA8:
            break;
    }
    return {};
}

std::vector<Color32> Texture2D::getPixels(const PixelRect& block) const {
    const bool inside = contains(block);
    ENGINE_ASSERT(inside, "a block inside the texture");
    std::vector<Color32> pixels;
    if (!inside) return pixels;
    pixels.reserve(static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height));
    for (int y = block.y; y < block.y + block.height; ++y) {
        for (int x = block.x; x < block.x + block.width; ++x) pixels.push_back(getPixel(x, y));
    }
    return pixels;
}

void Texture2D::setPixels(const PixelRect& block, std::span<const Color32> pixels) {
    const bool fits =
        contains(block) && pixels.size() == static_cast<std::size_t>(block.width) *
                                                static_cast<std::size_t>(block.height);
    ENGINE_ASSERT(fits, "one pixel for each place of a block inside the texture");
    if (!fits) return;
    std::size_t next = 0;
    for (int y = block.y; y < block.y + block.height; ++y) {
        for (int x = block.x; x < block.x + block.width; ++x) {
            const Color32 pixel = pixels[next++];
            std::uint8_t* at = bytes_.data() + offsetOf(x, y);
            switch (format_) {
                case TextureFormat::RGBA32:
                    at[3] = pixel.a;
                    [[fallthrough]];
                case TextureFormat::RGB24:
                    at[0] = pixel.r;
                    at[1] = pixel.g;
                    at[2] = pixel.b;
                    break;
                case TextureFormat::Alpha8:
                    at[0] = pixel.a;
                    break;
                case TextureFormat::ETC2_RGBA8:
                    break;
            }
        }
    }
}

std::shared_ptr<Texture2D> Texture2D::converted(TextureFormat format) const {
    ENGINE_ASSERT(supportsFormat(format), "conversion to a supported format");
    if (!supportsFormat(format)) return nullptr;
    auto copy = std::make_shared<Texture2D>(width_, height_, format);
    const PixelRect whole{0, 0, width_, height_};
    // RGB24 to RGBA32 gains alpha 255, and RGBA32 to Alpha8 keeps the alpha alone, so going back
    // from Alpha8 yields white.
    copy->setPixels(whole, getPixels(whole));
    return copy;
}

Sprite Sprite::wholeTexture(std::shared_ptr<const Texture2D> texture) {
    Sprite sprite;
    // The size is read before the move below empties the pointer.
    if (texture) sprite.rect = {0, 0, texture->width(), texture->height()};
    sprite.texture = std::move(texture);
    return sprite;
}

}  // namespace engine
