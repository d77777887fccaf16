#include <gtest/gtest.h>

#include <array>

#include "platform/core/Random.h"

TEST(Random, SameSeedSameSequenceAndStateRestores) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
    const auto saved = a.state();
    const int next = a.range(0, 1 << 30);
    a.restore(saved);
    EXPECT_EQ(a.range(0, 1 << 30), next);
    engine::Random c(43);
    int differing = 0;
    for (int i = 0; i < 100; ++i) differing += a.range(0, 1000) != c.range(0, 1000);
    EXPECT_GT(differing, 90);
}

TEST(Random, IntegerRangeIsHalfOpenAndCoversEveryValue) {
    engine::Random random(7);
    std::array<int, 5> seen{};
    for (int i = 0; i < 5000; ++i) {
        const int v = random.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        ++seen[static_cast<std::size_t>(v + 2)];
    }
    for (const int count : seen) EXPECT_GT(count, 800);
    EXPECT_EQ(random.range(4, 4), 4);
    EXPECT_EQ(random.range(9, 2), 9);
    const int wide = random.range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, FloatRangeIsClosed) {
    engine::Random random(11);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
}
