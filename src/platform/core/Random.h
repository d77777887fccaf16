#pragma once
// A small seedable generator with the game's range conventions: integer ranges are half-open
// [min, max), float ranges closed [min, max]. The sequence depends only on the seed (no
// library distributions, whose output differs between standard libraries), so a board that
// owns one replays identically everywhere. Not for cryptography.

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { reseed(seed); }

    void reseed(std::uint64_t seed);

    /// Uniform in [min, max); returns min when max <= min.
    int range(int min, int max);
    /// Uniform in [min, max], both ends reachable; returns min when max <= min.
    float range(float min, float max);
    /// Uniform in [0, 1).
    double unit();
    std::uint32_t nextU32();

    /// The generator state, so a board can be saved and resumed mid-sequence.
    struct State {
        std::uint64_t s0, s1;
        bool operator==(const State&) const = default;
    };
    State state() const { return {s0_, s1_}; }
    void restore(State state) {
        s0_ = state.s0;
        s1_ = state.s1;
    }

private:
    std::uint64_t s0_ = 0;
    std::uint64_t s1_ = 0;
};

}  // namespace engine
