#pragma once
// Animation timing without art: clip definitions and the playback cursor that every player
// (state machine, clip player, skeleton track) shares, so all of them follow one rule for
// event keys and loops.
//
// Time is integer ticks of one microsecond. Event keys fire for key times in
// (previous, current], per loop, with the loop counted explicitly: a key at 0 fires on the
// first advance after a (re)start, and at the start of every later loop. A delta that spans
// several loops fires the keys of every loop it crosses, in time order, for up to
// kMaxLoopsFiredPerAdvance loops; the rest of such a delta still moves the position and the
// loop count, silently, so a long hitch cannot flood the game with events.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

using AnimTicks = std::int64_t;  // microseconds
inline constexpr AnimTicks kAnimTicksPerSecond = 1'000'000;
inline constexpr std::int64_t kMaxLoopsFiredPerAdvance = 16;

/// Seconds to ticks, rounded to the nearest tick; negative, NaN and infinite give 0.
AnimTicks secondsToTicks(double seconds);

struct AnimationEventKey {
    AnimTicks time = 0;        // from the clip start, 0 to the clip length
    std::string functionName;  // the method it calls; for skeleton events the event name
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string audioPath;  // skeleton events: the sound it plays, may be empty
    float volume = 1.0f;    // skeleton events: 0 to 1
};

struct AnimationClipDef {
    std::string name;
    AnimTicks length = 0;  // >= 0; a zero-length clip ends at its first advance
    bool loop = false;
    std::vector<AnimationEventKey> events;  // sorted by time (sortEvents)
};

/// Orders a clip's keys by time, keeping the order of keys with equal times.
void sortEvents(AnimationClipDef& clip);

/// Playback position in one clip.
class ClipCursor {
public:
    struct Advance {
        std::int64_t loopsCompleted = 0;
        bool finished = false;  // a non-looping clip reached its end during this advance
    };

    void restart();

    /// Moves by delta ticks (< 0 counts as 0) and appends the keys that fire, in order.
    /// `fired` points into `clip`, which must outlive the use of those pointers.
    Advance advance(const AnimationClipDef& clip, AnimTicks delta,
                    std::vector<const AnimationEventKey*>& fired) {
        return advance(clip, clip.loop, delta, fired);
    }
    /// The same with the looping chosen by the player (skeleton tracks) instead of the clip.
    Advance advance(const AnimationClipDef& clip, bool loop, AnimTicks delta,
                    std::vector<const AnimationEventKey*>& fired);

    AnimTicks time() const { return time_; }     // within the current loop
    std::int64_t loop() const { return loop_; }  // completed loops
    bool finished() const { return finished_; }
    /// Loops plus the fraction of the current one (1 for a finished zero-length clip).
    double normalizedTime(const AnimationClipDef& clip) const;

private:
    AnimTicks time_ = 0;
    std::int64_t loop_ = 0;
    bool started_ = false;
    bool finished_ = false;
};

/// Scales deltas by a speed factor without losing the fractional ticks between frames.
class TickScaler {
public:
    AnimTicks scale(AnimTicks delta, double factor);
    void reset() { carry_ = 0.0; }

private:
    double carry_ = 0.0;
};

}  // namespace engine
