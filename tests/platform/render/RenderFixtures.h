#pragma once
// Small builders for render tests: UI elements placed by their lower-left corner in the
// canvas (pixels, y up), and pixel probes in the same space.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace render_fixtures {

using Rgba = std::array<int, 4>;

inline engine::RectTransform* place(const char* name, engine::Transform* parent,
                                    engine::Rect area) {
    auto* object = engine::GameObject::create<engine::RectTransform>(name);
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    rect->setParent(parent, false);
    rect->setAnchors({0, 0}, {0, 0});
    rect->setPivot({0, 0});
    rect->setSizeDelta({area.width, area.height});
    rect->setAnchoredPosition({area.x, area.y});
    return rect;
}

inline engine::Canvas* makeCanvas(const char* name, int sortingOrder = 0) {
    auto* object = engine::GameObject::create<engine::RectTransform>(name);
    auto* canvas = object->addComponent<engine::Canvas>();
    canvas->setSortingOrder(sortingOrder);
    return canvas;
}

template <class T>
T* add(engine::RectTransform* rect) {
    return rect->gameObject()->addComponent<T>();
}

/// The pixel at canvas position (x, y), y counted up from the bottom row.
inline Rgba pixel(const engine::render::PixelImage& image, int x, int y) {
    const int row = image.height - 1 - y;
    const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

inline Rgba rgbaOf(engine::Color color) {
    const auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

/// Each channel within `tolerance` (rounding in blends).
inline ::testing::AssertionResult near(const Rgba& actual, const Rgba& expected,
                                       int tolerance = 2) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << actual[0] << "," << actual[1] << "," << actual[2] << ","
                   << actual[3] << ") wanted (" << expected[0] << "," << expected[1] << ","
                   << expected[2] << "," << expected[3] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace render_fixtures
