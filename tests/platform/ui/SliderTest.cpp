#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "UiFixtures.h"
#include "platform/ui/Slider.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using engine::Slider;
using engine::Vec2;
using ui_fixtures::add;
using ui_fixtures::makeRect;

namespace {

using SliderTest = testing_support::EngineTest;

struct Rig {
    Slider* slider;
    std::vector<float> events;
};

Rig makeSlider(float min, float max, bool whole) {
    Rig rig{add<Slider>(makeRect("Slider", nullptr, {200, 20})), {}};
    rig.slider->setMinValue(min);
    rig.slider->setMaxValue(max);
    rig.slider->setWholeNumbers(whole);
    return rig;
}

TEST_F(SliderTest, ValuesAreClampedAndRounded) {
    struct Case {
        float min, max;
        bool whole;
        float requested, stored, normalized;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f},
        {0, 1, false, -3, 0, 0},
        {0, 1, false, 9, 1, 1},
        {10, 20, true, 14.6f, 15, 0.5f},
        {10, 20, true, 25, 20, 1},
        {0, 10, true, 2.5f, 3, 0.3f},
        {20, 10, false, 12, 12, 0.8f},  // a range given upside down still clamps
        {20, 10, false, 5, 10, 1},
        {0.5f, 2.5f, true, 0, 1, 0.25f},       // whole numbers stay inside a fractional range
        {0.2f, 0.8f, true, 0.5f, 0.5f, 0.5f},  // no whole number inside: clamped only
    };
    for (const Case& c : cases) {
        Rig rig = makeSlider(c.min, c.max, c.whole);
        rig.slider->setValue(c.requested);
        EXPECT_FLOAT_EQ(rig.slider->value(), c.stored)
            << c.min << ".." << c.max << " <- " << c.requested;
        EXPECT_NEAR(rig.slider->normalizedValue(), c.normalized, 1e-6f) << c.requested;
    }
}

TEST_F(SliderTest, ValueChangedRunsOnlyForRealChanges) {
    Rig rig = makeSlider(0, 10, false);
    rig.slider->onValueChanged().add([&](float v) { rig.events.push_back(v); });
    rig.slider->setValue(4);
    rig.slider->setValue(4);   // same value: silent
    rig.slider->setValue(50);  // clamped to 10
    rig.slider->setValue(12);  // clamped to 10 again: silent
    rig.slider->setValueWithoutNotify(3);
    rig.slider->setMaxValue(2);  // the new range clamps 3 to 2: reported
    testing_support::ScopedLogCapture log;
    rig.slider->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(rig.events, (std::vector<float>{4, 10, 2}));
    EXPECT_FLOAT_EQ(rig.slider->value(), 2);
}

TEST_F(SliderTest, PointerSetsTheValueAlongTheDirection) {
    struct Case {
        Slider::Direction direction;
        Vec2 point;
        float value;
    };
    // The slider's rectangle is (-100,-10)..(100,10); range 0..100.
    const Case cases[] = {
        {Slider::Direction::LeftToRight, {-50, 0}, 25},
        {Slider::Direction::RightToLeft, {-50, 0}, 75},
        {Slider::Direction::LeftToRight, {500, 0}, 100},  // beyond the end: clamped
        {Slider::Direction::BottomToTop, {0, 5}, 75},
        {Slider::Direction::TopToBottom, {0, 5}, 25},
    };
    for (const Case& c : cases) {
        Rig rig = makeSlider(0, 100, false);
        rig.slider->setDirection(c.direction);
        EXPECT_TRUE(rig.slider->setValueFromPointer(c.point));
        EXPECT_FLOAT_EQ(rig.slider->value(), c.value) << static_cast<int>(c.direction);
    }
    Rig rig = makeSlider(0, 100, false);
    rig.slider->setInteractable(false);
    EXPECT_FALSE(rig.slider->setValueFromPointer({50, 0}));
    EXPECT_FLOAT_EQ(rig.slider->value(), 0);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    Rig rig = makeSlider(0, 4, false);
    auto* fill = makeRect("Fill", rig.slider->transform(), {0, 0});
    auto* handle = makeRect("Handle", rig.slider->transform(), {10, 10});
    rig.slider->setFillRect(fill);
    rig.slider->setHandleRect(handle);
    rig.slider->setValue(1);
    EXPECT_EQ(fill->anchorMin().x, 0.0f);
    EXPECT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill->width(), 50.0f);
    EXPECT_EQ(handle->anchorMin().x, 0.25f);
    rig.slider->setDirection(Slider::Direction::RightToLeft);
    EXPECT_EQ(fill->anchorMin().x, 0.75f);
    EXPECT_EQ(fill->anchorMax().x, 1.0f);
    EXPECT_EQ(handle->anchorMax().x, 0.75f);
}

}  // namespace
