#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/FillShape.h"

using engine::Image;
using engine::Vec2;
using engine::render::FillShape;
using engine::render::fillShape;

namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The shape is drawn as a fan from points[0]; area and containment are taken the same way.
float fanArea(const FillShape& shape) {
    float area = 0;
    for (std::size_t i = 1; i + 1 < shape.count; ++i)
        area += std::fabs(cross(shape.points[0], shape.points[i], shape.points[i + 1])) * 0.5f;
    return area;
}

bool fanContains(const FillShape& shape, Vec2 p) {
    for (std::size_t i = 1; i + 1 < shape.count; ++i) {
        const float a = cross(shape.points[0], shape.points[i], p);
        const float b = cross(shape.points[i], shape.points[i + 1], p);
        const float c = cross(shape.points[i + 1], shape.points[0], p);
        if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) return true;
    }
    return false;
}

struct FillCase {
    const char* what;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    Vec2 inside;
    Vec2 outside;
};

using M = Image::FillMethod;
const FillCase kCases[] = {
    {"horizontal from the left", M::Horizontal, 0, true, 0.3f, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
    {"horizontal from the right", M::Horizontal, 1, true, 0.3f, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
    {"vertical from the bottom", M::Vertical, 0, true, 0.25f, 0.25f, {0.5f, 0.1f}, {0.5f, 0.4f}},
    {"vertical from the top", M::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
    {"radial 360 from the bottom, clockwise",
     M::Radial360,
     0,
     true,
     0.25f,
     0.25f,
     {0.2f, 0.3f},
     {0.8f, 0.3f}},
    {"radial 360 from the bottom, counter-clockwise",
     M::Radial360,
     0,
     false,
     0.25f,
     0.25f,
     {0.8f, 0.3f},
     {0.2f, 0.3f}},
    {"radial 360 from the top, clockwise",
     M::Radial360,
     2,
     true,
     0.25f,
     0.25f,
     {0.8f, 0.7f},
     {0.2f, 0.7f}},
    {"radial 360 three quarters (not convex)",
     M::Radial360,
     0,
     true,
     0.75f,
     0.75f,
     {0.2f, 0.8f},
     {0.8f, 0.2f}},
    {"radial 180 from the bottom, clockwise",
     M::Radial180,
     0,
     true,
     0.5f,
     0.5f,
     {0.2f, 0.5f},
     {0.8f, 0.5f}},
    {"radial 180 from the left, counter-clockwise",
     M::Radial180,
     1,
     false,
     0.5f,
     0.5f,
     {0.5f, 0.2f},
     {0.5f, 0.8f}},
    {"radial 90 from the lower left, clockwise",
     M::Radial90,
     0,
     true,
     0.5f,
     0.5f,
     {0.2f, 0.8f},
     {0.8f, 0.2f}},
    {"radial 90 from the upper right, counter-clockwise",
     M::Radial90,
     2,
     false,
     0.5f,
     0.5f,
     {0.2f, 0.8f},
     {0.8f, 0.2f}},
};

TEST(FillShape, ShowsTheFilledShareOnTheSideTheOriginAndDirectionSay) {
    for (const FillCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const FillShape shape = fillShape(c.method, c.origin, c.clockwise, c.amount);
        ASSERT_GE(shape.count, 3u);
        EXPECT_NEAR(fanArea(shape), c.area, 1e-4f);
        EXPECT_TRUE(fanContains(shape, c.inside));
        EXPECT_FALSE(fanContains(shape, c.outside));
        for (std::size_t i = 0; i < shape.count; ++i) {
            EXPECT_GE(shape.points[i].x, -1e-5f);
            EXPECT_LE(shape.points[i].x, 1 + 1e-5f);
            EXPECT_GE(shape.points[i].y, -1e-5f);
            EXPECT_LE(shape.points[i].y, 1 + 1e-5f);
        }
    }
}

TEST(FillShape, EmptyAndFullAmountsAndBadInputs) {
    for (const M method : {M::Horizontal, M::Vertical, M::Radial90, M::Radial180, M::Radial360}) {
        EXPECT_EQ(fillShape(method, 0, true, 0.0f).count, 0u);
        EXPECT_EQ(fillShape(method, 0, true, -0.5f).count, 0u);
        EXPECT_EQ(fillShape(method, 0, true, std::nanf("")).count, 0u);
        const FillShape full = fillShape(method, 3, false, 1.0f);
        EXPECT_NEAR(fanArea(full), 1.0f, 1e-6f);
        EXPECT_NEAR(fanArea(fillShape(method, 0, true, 7.0f)), 1.0f, 1e-6f);
    }
    // An origin out of range counts as the first one.
    const FillShape odd = fillShape(M::Radial360, 9, true, 0.25f);
    const FillShape first = fillShape(M::Radial360, 0, true, 0.25f);
    ASSERT_EQ(odd.count, first.count);
    for (std::size_t i = 0; i < odd.count; ++i) EXPECT_EQ(odd.points[i], first.points[i]);
}

TEST(FillShape, RadialAreaGrowsWithTheAmount) {
    for (const M method : {M::Radial90, M::Radial180, M::Radial360}) {
        float previous = 0;
        for (int step = 1; step <= 20; ++step) {
            const float amount = static_cast<float>(step) / 20.0f;
            const float area = fanArea(fillShape(method, 1, true, amount));
            EXPECT_GT(area, previous)
                << "method " << static_cast<int>(method) << " amount " << amount;
            previous = area;
        }
        EXPECT_NEAR(previous, 1.0f, 1e-4f);
    }
}

}  // namespace
