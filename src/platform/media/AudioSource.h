#pragma once
// A sound emitter on an object: one clip played with loop, volume and an output mixer group,
// plus any number of overlapping one-shots. Control calls take effect at once; the voices
// move on at FramePhase::Audio, and a voice started during a frame counts from the next one.
//
// Every voice that ends is reported once on onFinished, with its reason: Completed (reached
// the end of a clip it does not loop), Stopped (stop(), a clip change, the source disabled or
// destroyed) or Failed (nothing playable: no clip, an empty or unreadable one, a backend that
// refused). Reports are queued and delivered at the next FramePhase::Audio (those made while
// reports are being delivered wait for the one after), in the order they happened.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/media/AudioBackend.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioMixer.h"

namespace engine {

enum class AudioFinishReason { Completed, Stopped, Failed };

struct AudioFinished {
    std::shared_ptr<const AudioClip> clip;  // null for a play without a clip
    AudioFinishReason reason;
    bool oneShot;
};

class AudioSource final : public Behaviour {
public:
    /// Replacing the clip stops what the source was playing; the new one waits for play().
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    /// Applies to the playing clip too.
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    /// 0 to 1 (clamped; NaN counts as 0); default 1. One-shots scale it.
    void setVolume(float volume);
    float volume() const { return volume_; }
    /// Null plays straight to the output.
    void setOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
        output_ = std::move(group);
    }
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return output_; }

    /// Plays the clip from time(): from the start unless setTime moved it. A playing clip
    /// restarts (reported Stopped). Refused (logged) unless active and enabled.
    void play();
    /// Stops the clip and every one-shot.
    void stop();
    /// The clip or a one-shot is sounding.
    bool isPlaying() const { return voice_ != 0 || oneShotCount() > 0; }
    /// Seconds into the clip; 0 when stopped, or the place set for the next play.
    float time() const;
    void setTime(float seconds);
    /// Sample frames into the clip, as time() in frames.
    std::int64_t timeSamples() const;

    /// Plays a clip once over whatever sounds, at volume x volumeScale; stop() ends it too.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

    /// The gain the clip's voice has: volume x the output group's gain.
    float effectiveGain() const;

    Event<const AudioFinished&> onFinished;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    std::int64_t oneShotCount() const;
    std::int64_t framesAt(float seconds) const;

    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> output_;
    bool loop_ = false;
    float volume_ = 1.0f;
    AudioVoiceId voice_ = 0;       // the clip's voice while it plays
    std::int64_t startFrame_ = 0;  // where the next play begins
};

}  // namespace engine
