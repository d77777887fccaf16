#include "platform/render/Placeholder.h"

#include <cstdint>

namespace engine::render {
namespace {

// FNV-1a: fixed by definition, unlike std::hash, so colours never change between builds.
std::uint32_t stableHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Channels in [0.3, 0.9]: never black (invisible on the clear colour) nor white (labels).
float channel(std::uint32_t bits) {
    return 0.3f + 0.6f * static_cast<float>(bits & 0xFF) / 255.0f;
}

}  // namespace

Color placeholderColor(std::string_view spritePath) {
    const std::uint32_t hash = stableHash(spritePath);
    return {channel(hash), channel(hash >> 8), channel(hash >> 16), 1.0f};
}

std::string_view placeholderLabel(std::string_view spritePath) {
    const auto slash = spritePath.find_last_of('/');
    return slash == std::string_view::npos ? spritePath : spritePath.substr(slash + 1);
}

}  // namespace engine::render
