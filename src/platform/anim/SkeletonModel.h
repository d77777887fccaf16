#pragma once
// The timing of a skeletal animation: animations with durations and events, played on
// numbered tracks, with the renderer-facing settings the game changes (time scale, colour,
// sorting order). Track events (with their text, number, audio path and volume payloads) and
// completions are collected by the rule in AnimationClip.h and handed to the hook after the
// step, in track order, a track's events before its completions. A looping track completes at every
// loop end (at most kMaxLoopsFiredPerAdvance per step); a non-looping one once, then holds its last
// frame. Track changes take effect at once, also from inside the hook; the new animation's time
// starts moving at the next step. Hooks must not call step(). Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

struct SkeletonDataDef {
    std::string name;
    std::vector<AnimationClipDef> animations;  // their loop flags are unused: tracks choose
};

struct SkeletonColor {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const SkeletonColor&) const = default;
};

class SkeletonModel {
public:
    static constexpr int kMaxTracks = 8;

    struct TrackNotice {
        enum class Kind { Event, Complete };
        Kind kind;
        int track;
        std::string_view animation;    // valid while the model lives
        const AnimationEventKey* key;  // Event only; valid while the model lives
    };
    using Hook = std::function<void(const TrackNotice& notice)>;

    explicit SkeletonModel(std::shared_ptr<const SkeletonDataDef> data);

    /// Plays an animation on a track from its start (track 0 to kMaxTracks - 1). An unknown
    /// name is logged and leaves the track as it was.
    bool setAnimation(int track, std::string_view animation, bool loop);
    void clearTrack(int track);
    void clearTracks();
    /// Back to the setup pose: true until the next setAnimation.
    void setToSetupPose() { setupPose_ = true; }
    bool inSetupPose() const { return setupPose_; }

    /// Empty when the track plays nothing; a view valid while the model lives.
    std::string_view animationName(int track) const;
    bool isLooping(int track) const;
    AnimTicks trackTime(int track) const;  // within the current loop
    bool hasAnimation(std::string_view animation) const { return index(animation) >= 0; }
    /// An unknown animation is logged and lasts 0.
    AnimTicks animationDuration(std::string_view animation) const;

    /// >= 0 (negative and NaN count as 0); default 1.
    void setTimeScale(float scale);
    float timeScale() const { return timeScale_; }
    void setColor(SkeletonColor color) { color_ = color; }
    SkeletonColor color() const { return color_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    int sortingOrder() const { return sortingOrder_; }

    void step(AnimTicks delta);
    void setHook(Hook hook) { hook_ = std::move(hook); }

private:
    struct Track {
        int animation = -1;
        bool loop = false;
        ClipCursor cursor;
        TickScaler scaler;
    };
    struct Notice {
        TrackNotice::Kind kind;
        int track;
        int animation;
        const AnimationEventKey* key;
    };

    int index(std::string_view animation) const;
    const Track* track(int index) const;

    std::shared_ptr<const SkeletonDataDef> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1.0f;
    SkeletonColor color_;
    int sortingOrder_ = 0;
    bool setupPose_ = true;
    std::vector<const AnimationEventKey*> fired_;
    std::vector<Notice> notices_;
    std::vector<Notice> draining_;
    Hook hook_;
};

}  // namespace engine
