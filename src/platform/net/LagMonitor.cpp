/*
 * Keeps two queues: probes awaiting a pong, and recent round trips. probeDue fills the first,
 * onPong turns a matched entry into a sample in the second and returns the mean, and start empties
 * both. The caller supplies the time, so all calls must use one clock.
 */
#include "platform/net/LagMonitor.h"

#include <algorithm>

namespace engine {

void LagMonitor::start(LagMonitorSettings settings, std::int64_t nowMicros) {
    settings_ = settings;
    // At least one, so the trim in onPong keeps the newest sample and count is never zero.
    settings_.averageWindow = std::max<std::uint32_t>(settings_.averageWindow, 1);
    enabled_ = true;
    nextProbeMicros_ = nowMicros;
    // nextSequence_ runs on, so a pong from before a restart matches nothing.
    outstanding_.clear();
    samples_.clear();
    sampleSum_ = 0;
}

void LagMonitor::stop() {
    enabled_ = false;
    outstanding_.clear();
}

std::optional<std::uint32_t> LagMonitor::probeDue(std::int64_t nowMicros) {
    if (!enabled_ || nowMicros < nextProbeMicros_) return std::nullopt;
    // From now, not from the missed deadline: a stalled frame sends one probe, not a burst.
    nextProbeMicros_ = nowMicros + std::int64_t{settings_.intervalMs} * 1000;
    const std::uint32_t sequence = nextSequence_++;
    outstanding_.emplace_back(sequence, nowMicros);
    // A ninth unanswered probe drops the oldest.
    if (outstanding_.size() > kMaxOutstanding) outstanding_.pop_front();
    return sequence;
}

std::optional<std::int32_t> LagMonitor::onPong(std::uint32_t sequence, std::int64_t nowMicros) {
    if (!enabled_) return std::nullopt;
    const auto probe = std::find_if(outstanding_.begin(), outstanding_.end(),
                                    [&](const auto& entry) { return entry.first == sequence; });
    if (probe == outstanding_.end()) return std::nullopt;
    const std::int64_t roundTrip = std::max<std::int64_t>(nowMicros - probe->second, 0);
    outstanding_.erase(probe);
    samples_.push_back(roundTrip);
    sampleSum_ += roundTrip;
    if (samples_.size() > settings_.averageWindow) {
        sampleSum_ -= samples_.front();
        samples_.pop_front();
    }
    const std::int64_t count = static_cast<std::int64_t>(samples_.size());
    // Rounds twice: 1000 and 2001 micros give 1501, then 2 ms.
    const std::int64_t meanMicros = (sampleSum_ + count / 2) / count;
    return static_cast<std::int32_t>((meanMicros + 500) / 1000);
}

}  // namespace engine
