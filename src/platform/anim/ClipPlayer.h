#pragma once
// The simple clip player component: named clips, one playing at a time, each with its own
// speed (ClipPlayerModel's rules), stepped by the animation service (AnimatedBehaviour.h).
// Clip events call the object's named animation methods. Lengths are in seconds here, as the
// game reads them; an unknown clip is logged and has length 0.

#include <string_view>
#include <vector>

#include "platform/anim/AnimatedBehaviour.h"
#include "platform/anim/ClipPlayerModel.h"

namespace engine {

class ClipPlayer final : public AnimatedBehaviour {
public:
    ClipPlayer();

    /// Replaces the clips (AnimationLibrary::clips gives zero-length stand-ins for missing
    /// ones); whatever played stops.
    void setClips(std::vector<AnimationClipDef> clips);

    /// Starts a clip from its beginning; an unknown name is logged and changes nothing.
    bool play(std::string_view name) { return model_.play(name); }
    void stop() { model_.stop(); }
    bool isPlaying() const { return model_.isPlaying(); }
    bool isPlaying(std::string_view name) const { return model_.isPlaying(name); }
    /// Empty when nothing plays; a view valid until the clips are replaced.
    std::string_view currentClipName() const { return model_.currentClipName(); }

    bool hasClip(std::string_view name) const { return model_.hasClip(name); }
    float clipLength(std::string_view name) const;
    /// Per-clip speed, >= 0; default 1.
    void setSpeed(std::string_view name, float speed) { model_.setSpeed(name, speed); }
    float speed(std::string_view name) const { return model_.speed(name); }
    void setSpeedOfAll(float speed) { model_.setSpeedOfAll(speed); }
    /// The first clip given; empty without clips.
    std::string_view defaultClipName() const { return model_.defaultClipName(); }

protected:
    void advance(AnimTicks delta) override { model_.step(delta); }

private:
    void hookEvents();

    ClipPlayerModel model_;
};

}  // namespace engine
