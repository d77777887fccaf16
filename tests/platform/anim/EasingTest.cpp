#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/anim/Easing.h"

namespace {

using engine::EaseType;

EaseType kindAt(int i) {
    return static_cast<EaseType>(i);
}

bool overshoots(EaseType kind) {
    static const std::set<EaseType> kinds = {EaseType::Spring,          EaseType::EaseInBack,
                                             EaseType::EaseOutBack,     EaseType::EaseInOutBack,
                                             EaseType::EaseInElastic,   EaseType::EaseOutElastic,
                                             EaseType::EaseInOutElastic};
    return kinds.count(kind) != 0;
}

}  // namespace

TEST(Easing, EveryKindHitsItsEndpointsExactly) {
    struct Range {
        float from, to;
    };
    const Range ranges[] = {{0.f, 1.f}, {0.1f, 0.3f}, {-7.25f, 12.5f}, {5.f, -5.f}, {3.f, 3.f}};
    for (int i = 0; i < engine::kEaseTypeCount; ++i) {
        for (const Range r : ranges) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << i << " from " << r.from << " to " << r.to);
            EXPECT_EQ(engine::ease(kindAt(i), r.from, r.to, 0.f), r.from);
            EXPECT_EQ(engine::ease(kindAt(i), r.from, r.to, 1.f), r.to);
            // Progress outside [0, 1] and NaN are clamped rather than extrapolated.
            EXPECT_EQ(engine::ease(kindAt(i), r.from, r.to, -0.5f), r.from);
            EXPECT_EQ(engine::ease(kindAt(i), r.from, r.to, 1.5f), r.to);
            EXPECT_EQ(engine::ease(kindAt(i), r.from, r.to, std::nanf("")), r.from);
        }
    }
}

TEST(Easing, KnownValuesOfTheCurves) {
    struct Case {
        EaseType kind;
        float t;
        double expected;
    };
    const Case cases[] = {
        {EaseType::Linear, 0.5f, 0.5},
        {EaseType::Linear, 0.25f, 0.25},
        {EaseType::EaseInQuad, 0.5f, 0.25},
        {EaseType::EaseOutQuad, 0.5f, 0.75},
        {EaseType::EaseInOutQuad, 0.25f, 0.125},
        {EaseType::EaseInOutQuad, 0.75f, 0.875},
        {EaseType::EaseInCubic, 0.5f, 0.125},
        {EaseType::EaseOutCubic, 0.5f, 0.875},
        {EaseType::EaseInOutCubic, 0.25f, 0.0625},
        {EaseType::EaseInQuart, 0.5f, 0.0625},
        {EaseType::EaseOutQuart, 0.5f, 0.9375},
        {EaseType::EaseInQuint, 0.5f, 0.03125},
        {EaseType::EaseOutQuint, 0.5f, 0.96875},
        {EaseType::EaseInSine, 0.5f, 1.0 - std::sqrt(0.5)},
        {EaseType::EaseOutSine, 0.5f, std::sqrt(0.5)},
        {EaseType::EaseInExpo, 0.5f, 0.03125},
        {EaseType::EaseOutExpo, 0.5f, 0.96875},
        {EaseType::EaseInCirc, 0.5f, 1.0 - std::sqrt(0.75)},
        {EaseType::EaseOutCirc, 0.5f, std::sqrt(0.75)},
        {EaseType::EaseOutBounce, 0.5f, 0.765625},
        {EaseType::EaseInBounce, 0.5f, 0.234375},
        {EaseType::EaseInBack, 0.5f, -0.0876975},
        {EaseType::EaseOutBack, 0.5f, 1.0876975},
        {EaseType::EaseInElastic, 0.5f, -0.015625},
        {EaseType::EaseOutElastic, 0.5f, 1.015625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " t " << c.t);
        EXPECT_NEAR(engine::easeUnit(c.kind, c.t), c.expected, 1e-6);
        EXPECT_NEAR(engine::ease(c.kind, 10.f, 30.f, c.t), 10.0 + 20.0 * c.expected, 2e-5);
    }
    // Every in-out curve passes through the middle at half progress.
    for (int i = 0; i < engine::kEaseTypeCount; ++i) {
        const auto kind = kindAt(i);
        if (kind == EaseType::EaseInOutQuad || kind == EaseType::EaseInOutCubic ||
            kind == EaseType::EaseInOutQuart || kind == EaseType::EaseInOutQuint ||
            kind == EaseType::EaseInOutSine || kind == EaseType::EaseInOutExpo ||
            kind == EaseType::EaseInOutCirc || kind == EaseType::EaseInOutBounce ||
            kind == EaseType::EaseInOutBack || kind == EaseType::EaseInOutElastic) {
            EXPECT_NEAR(engine::easeUnit(kind, 0.5), 0.5, 1e-9) << "kind " << i;
        }
    }
}

TEST(Easing, OnlyTheSpringyKindsLeaveTheRangeAndNoCurveJumps) {
    constexpr int samples = 1000;
    for (int i = 0; i < engine::kEaseTypeCount; ++i) {
        const auto kind = kindAt(i);
        double lowest = 0.0, highest = 1.0, previous = 0.0, largestStep = 0.0;
        for (int s = 1; s <= samples; ++s) {
            const double v = engine::easeUnit(kind, static_cast<double>(s) / samples);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
            largestStep = std::max(largestStep, std::abs(v - previous));
            previous = v;
        }
        SCOPED_TRACE(testing::Message() << "kind " << i);
        if (overshoots(kind)) {
            EXPECT_TRUE(lowest < -0.01 || highest > 1.01);
        } else {
            EXPECT_GE(lowest, 0.0);
            EXPECT_LE(highest, 1.0);
        }
        // A mirrored half put the wrong way round shows as a jump at the middle.
        EXPECT_LT(largestStep, 0.05);
    }
    EXPECT_GT(engine::easeUnit(EaseType::Spring, 2.0 / 7.0), 1.2);
}

TEST(Easing, StoredValuesMapToKinds) {
    EXPECT_EQ(engine::easeTypeFromInt(0), EaseType::EaseInQuad);
    EXPECT_EQ(engine::easeTypeFromInt(21), EaseType::Linear);
    EXPECT_EQ(engine::easeTypeFromInt(22), EaseType::Spring);
    EXPECT_EQ(engine::easeTypeFromInt(31), EaseType::EaseInOutElastic);
    EXPECT_EQ(engine::easeTypeFromInt(32), std::nullopt);
    EXPECT_EQ(engine::easeTypeFromInt(-1), std::nullopt);
}
