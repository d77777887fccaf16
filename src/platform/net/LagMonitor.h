#pragma once
// Private to GameClient: the lag monitor's arithmetic, apart from the socket so it can be
// tested with exact times. Probes go out every interval; a pong matched by its sequence gives
// one round trip; the reported lag is the rounded mean of the last `averageWindow` ones.

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

#include "platform/net/GameClient.h"

namespace engine {

class LagMonitor {
public:
    /// The first probe is due at once.
    void start(LagMonitorSettings settings, std::int64_t nowMicros);
    void stop();
    bool enabled() const { return enabled_; }

    /// The sequence of the probe to send now, if one is due; the next is due an interval later.
    std::optional<std::uint32_t> probeDue(std::int64_t nowMicros);
    /// The mean lag in ms after a pong for an outstanding probe; nullopt for an unknown,
    /// repeated or late sequence (probes unanswered for several intervals are given up).
    std::optional<std::int32_t> onPong(std::uint32_t sequence, std::int64_t nowMicros);

private:
    static constexpr std::size_t kMaxOutstanding = 8;

    LagMonitorSettings settings_;
    bool enabled_ = false;
    std::int64_t nextProbeMicros_ = 0;
    std::uint32_t nextSequence_ = 1;
    std::deque<std::pair<std::uint32_t, std::int64_t>> outstanding_;  // sequence, sent at
    std::deque<std::int64_t> samples_;                                // round trips, micros
    std::int64_t sampleSum_ = 0;
};

}  // namespace engine
