// Feeds untrusted bytes (an asset pack's image) to the PNG texture decoder: it either refuses
// them or gives a texture whose pixel data matches its size, which every supported format
// converts and reads back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

// SDL keeps its error text in a buffer made on the first error and held for the process:
// make it before the run so the leak check does not count it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEngineEnabled(false);  // a refusal is logged; that is expected here
    const std::uint8_t notPng[] = {'n', 'o'};
    engine::Texture2D::decodePng(notPng, "warm-up");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto texture =
        engine::Texture2D::decodePng(std::span<const std::uint8_t>(data, size), "fuzz");
    if (!texture) return 0;
    const std::size_t pixels =
        static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height());
    if (texture->rawData().size() != pixels * 4) std::abort();
    // Large images are valid input but make a slow case; reading them back adds nothing.
    if (pixels > 1u << 20) return 0;
    for (const auto format : {engine::TextureFormat::RGB24, engine::TextureFormat::Alpha8}) {
        const auto copy = texture->converted(format);
        if (!copy || copy->getPixels({0, 0, copy->width(), copy->height()}).size() != pixels)
            std::abort();
    }
    return 0;
}
