#include "platform/core/Random.h"

namespace engine {
namespace {

std::uint64_t splitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::reseed(std::uint64_t seed) {
    s0_ = splitMix64(seed);
    s1_ = splitMix64(seed);
    if (s0_ == 0 && s1_ == 0) s1_ = 1;  // the all-zero state is a fixed point
}

// xoroshiro128+ upper bits: fast, and ample quality for gameplay draws.
std::uint32_t Random::nextU32() {
    const std::uint64_t a = s0_;
    std::uint64_t b = s1_;
    const std::uint64_t result = a + b;
    b ^= a;
    s0_ = rotl(a, 24) ^ b ^ (b << 16);
    s1_ = rotl(b, 37);
    return static_cast<std::uint32_t>(result >> 32);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-shift with rejection: unbiased, one multiply in the common case.
    std::uint64_t product = static_cast<std::uint64_t>(nextU32()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(nextU32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

double Random::unit() {
    return nextU32() * (1.0 / 4294967296.0);
}

float Random::range(float min, float max) {
    if (!(max > min)) return min;
    const double t = nextU32() * (1.0 / 4294967295.0);  // closed [0, 1]
    const double value = min + (static_cast<double>(max) - min) * t;
    return value > max ? max : static_cast<float>(value);
}

}  // namespace engine
