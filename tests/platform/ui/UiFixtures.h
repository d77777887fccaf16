#pragma once
// Small builders for UI trees in tests.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ui_fixtures {

/// A new object with a RectTransform of the given size (anchors and pivot centred), under
/// `parent` when given.
inline engine::RectTransform* makeRect(const char* name, engine::Transform* parent = nullptr,
                                       engine::Vec2 size = {100.0f, 100.0f}) {
    auto* rect = static_cast<engine::RectTransform*>(
        engine::GameObject::create<engine::RectTransform>(name)->transform());
    if (parent) rect->setParent(parent, false);
    rect->setSizeDelta(size);
    rect->setAnchoredPosition({0.0f, 0.0f});
    return rect;
}

template <class T>
T* add(engine::Transform* at) {
    return at->gameObject()->addComponent<T>();
}

inline void expectRect(const engine::Rect& actual, const engine::Rect& expected,
                       float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace ui_fixtures
