#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void fireKeys(const AnimationClipDef& clip, AnimTicks from, AnimTicks to, bool includeFrom,
              std::vector<const AnimationEventKey*>& fired) {
    for (const AnimationEventKey& key : clip.events) {
        const bool afterStart = includeFrom ? key.time >= from : key.time > from;
        if (afterStart && key.time <= to) fired.push_back(&key);
    }
}

}  // namespace

AnimTicks secondsToTicks(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
    constexpr double kLargest = 9.0e18;  // below INT64_MAX, far beyond any clip
    return static_cast<AnimTicks>(std::llround(std::min(seconds * kAnimTicksPerSecond, kLargest)));
}

void sortEvents(AnimationClipDef& clip) {
    std::stable_sort(
        clip.events.begin(), clip.events.end(),
        [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
}

void ClipCursor::restart() {
    *this = ClipCursor{};
}

ClipCursor::Advance ClipCursor::advance(const AnimationClipDef& clip, bool loop, AnimTicks delta,
                                        std::vector<const AnimationEventKey*>& fired) {
    Advance result;
    if (finished_) return result;
    bool includeFrom = !started_;
    started_ = true;
    if (clip.length <= 0) {
        // Nothing to loop over: the keys (all at 0) fire once and the clip is done.
        fireKeys(clip, 0, 0, includeFrom, fired);
        finished_ = result.finished = true;
        return result;
    }

    // Clamped so that time + delta cannot overflow (about 31 years of ticks).
    constexpr AnimTicks kLongestDelta = AnimTicks{1} << 50;
    AnimTicks remaining = std::clamp<AnimTicks>(delta, 0, kLongestDelta);
    std::int64_t loopsFired = 0;
    while (true) {
        if (loop && loopsFired >= kMaxLoopsFiredPerAdvance && remaining >= clip.length - time_) {
            // Past the cap: land where the delta ends without firing the skipped keys.
            const AnimTicks total = time_ + remaining;
            const std::int64_t wholeLoops = total / clip.length;
            loop_ += wholeLoops;
            result.loopsCompleted += wholeLoops;
            time_ = total % clip.length;
            return result;
        }
        const AnimTicks target = time_ + remaining;
        fireKeys(clip, time_, std::min(target, clip.length), includeFrom, fired);
        if (target < clip.length) {
            time_ = target;
            return result;
        }
        if (!loop) {
            time_ = clip.length;
            finished_ = result.finished = true;
            return result;
        }
        // The end of a loop is also the start of the next: its keys at 0 are due now too.
        remaining = target - clip.length;
        time_ = 0;
        ++loop_;
        ++result.loopsCompleted;
        ++loopsFired;
        includeFrom = true;
    }
}

double ClipCursor::normalizedTime(const AnimationClipDef& clip) const {
    if (clip.length <= 0) return finished_ ? 1.0 : 0.0;
    return static_cast<double>(loop_) +
           static_cast<double>(time_) / static_cast<double>(clip.length);
}

AnimTicks TickScaler::scale(AnimTicks delta, double factor) {
    if (!(factor > 0.0) || delta <= 0) return 0;
    const double exact = static_cast<double>(delta) * factor + carry_;
    const double whole = std::floor(exact);
    carry_ = exact - whole;
    return static_cast<AnimTicks>(whole);
}

}  // namespace engine
