#pragma once
// The timing of a simple clip player: named clips, one playing at a time, each with its own
// speed. Clip events are collected by the rule in AnimationClip.h and handed to the event
// hook after the step. A non-looping clip stops playing at its end. play() and stop() take
// effect at once, also from inside the hook; the new clip's time starts moving at the next
// step. Hooks must not call step(). Main thread only.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

class ClipPlayerModel {
public:
    using EventHook = std::function<void(const AnimationEventKey& key)>;

    explicit ClipPlayerModel(std::vector<AnimationClipDef> clips);

    /// Starts a clip from its beginning. An unknown name is logged and changes nothing.
    bool play(std::string_view name);
    void stop();
    bool isPlaying() const { return current_ >= 0; }
    bool isPlaying(std::string_view name) const;
    /// Empty when nothing plays; a view valid while the model lives.
    std::string_view currentClipName() const;

    bool hasClip(std::string_view name) const { return index(name) >= 0; }
    /// The clip's length; an unknown clip is logged and has length 0.
    AnimTicks clipLength(std::string_view name) const;
    /// Per-clip speed, >= 0 (negative and NaN count as 0); default 1. Unknown names are logged.
    void setSpeed(std::string_view name, float speed);
    float speed(std::string_view name) const;
    /// Every clip's speed, by the same rule.
    void setSpeedOfAll(float speed);
    /// The default clip: the first one given; empty without clips.
    std::string_view defaultClipName() const;

    void step(AnimTicks delta);
    void setEventHook(EventHook hook) { onEvent_ = std::move(hook); }

private:
    int index(std::string_view name) const;

    std::vector<AnimationClipDef> clips_;
    std::vector<float> speeds_;
    int current_ = -1;
    ClipCursor cursor_;
    TickScaler scaler_;
    std::vector<const AnimationEventKey*> fired_;
    std::vector<const AnimationEventKey*> draining_;
    EventHook onEvent_;
};

}  // namespace engine
