#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/PngSurface.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlHandles.h"

namespace engine::render {

namespace {

/// The decoded surface's pixels in RGBA byte order; `name` says where they came from.
std::optional<PixelImage> rgbaPixels(SurfaceHandle loaded, const std::string& name) {
    DATA_FAIL_IF(!loaded, std::nullopt, "cannot read image ", name, ": ", IMG_GetError());
    SurfaceHandle rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    DATA_FAIL_IF(!rgba, std::nullopt, "cannot convert image ", name, ": ", SDL_GetError());
    PixelImage image{rgba->w, rgba->h, {}};
    image.rgba.resize(static_cast<std::size_t>(image.width) *
                      static_cast<std::size_t>(image.height) * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rowBytes);
    }
    return image;
}

}  // namespace

std::optional<PixelImage> readPng(const std::filesystem::path& file) {
    return rgbaPixels(SurfaceHandle(IMG_Load(file.string().c_str())), file.string());
}

std::optional<PixelImage> readPng(std::span<const std::uint8_t> bytes, std::string_view name) {
    DATA_FAIL_IF(bytes.size() > static_cast<std::size_t>(INT_MAX), std::nullopt, "image ", name,
                 " is too large");
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    DATA_FAIL_IF(!stream, std::nullopt, "cannot read image ", name, ": ", SDL_GetError());
    // The PNG decoder only: outside bytes never reach the other formats' decoders.
    SurfaceHandle loaded(IMG_LoadPNG_RW(stream));
    SDL_RWclose(stream);
    return rgbaPixels(std::move(loaded), std::string(name));
}

bool writePng(const PixelImage& image, const std::filesystem::path& file) {
    const bool wellFormed = image.width > 0 && image.height > 0 &&
                            image.rgba.size() == static_cast<std::size_t>(image.width) *
                                                     static_cast<std::size_t>(image.height) * 4;
    if (!wellFormed) {
        log::error("render: refusing to write a malformed image to ", file.string());
        return false;
    }
    // SDL only reads the pixels here; the surface does not outlive this call.
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        log::error("render: cannot write ", file.string(), ": ", SDL_GetError());
        return false;
    }
    return writePng(*surface, file);
}

bool writePng(SDL_Surface& surface, const std::filesystem::path& file) {
    if (IMG_SavePNG(&surface, file.string().c_str()) != 0) {
        log::error("render: cannot write ", file.string(), ": ", IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::render
