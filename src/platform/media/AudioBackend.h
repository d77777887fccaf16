#pragma once
// Audio output behind a small interface. The mixer's control state (sources, volumes, groups)
// lives on the main thread in AudioSource and the audio service; a backend only plays voices:
// one clip each, with a linear gain and a loop flag, started, changed and stopped from the
// main thread, and moved on once a frame at FramePhase::Audio by that frame's unscaled delta.
//
// Two backends: SilentAudioBackend (the default, headless and in tests) mixes nothing and
// counts sample frames from the virtual clock; the SDL2_mixer one (openAudioDevice) plays
// through the sound device when one opens.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/media/AudioClip.h"

namespace engine {

using AudioVoiceId = std::uint32_t;  // 0 is never a voice

struct AudioVoiceStart {
    std::shared_ptr<const AudioClip> clip;  // playable
    float gain = 1.0f;                      // linear, >= 0
    bool loop = false;
    std::int64_t startFrame = 0;  // where in the clip to begin, < the clip's frames
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// False when the voice cannot play (the caller reports a failure).
    virtual bool start(AudioVoiceId voice, const AudioVoiceStart& start) = 0;
    /// Ends a voice at once; an unknown one is ignored.
    virtual void stop(AudioVoiceId voice) = 0;
    virtual void setGain(AudioVoiceId voice, float gain) = 0;
    virtual void setLoop(AudioVoiceId voice, bool loop) = 0;
    virtual void seek(AudioVoiceId voice, std::int64_t frame) = 0;
    /// The voice's frame within its clip; 0 for an unknown one.
    virtual std::int64_t position(AudioVoiceId voice) const = 0;
    /// Moves every voice on by the frame's delta. A voice counts the frames after the one it
    /// was started in. Appends the voices that reached the end of a clip they do not loop; those
    /// are forgotten.
    virtual void update(std::int64_t deltaMicros, std::vector<AudioVoiceId>& ended) = 0;
};

/// Mixes nothing: each voice's position follows the virtual clock exactly, in whole frames
/// (frames = elapsed microseconds x sample rate / 10^6, never drifting).
class SilentAudioBackend final : public AudioBackend {
public:
    struct Voice {
        AudioVoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float gain;
        bool loop;
        std::int64_t framesMixed = 0;  // counted since the start, every loop included
        std::int64_t baseFrame = 0;    // clip position at the last start, seek or loop change
        std::int64_t baseMicros = 0;   // time counted since then
        std::int64_t framesSinceBase = 0;
        std::int64_t startedInFrame = 0;  // Time::frameCount() at the start
    };

    bool start(AudioVoiceId voice, const AudioVoiceStart& start) override;
    void stop(AudioVoiceId voice) override;
    void setGain(AudioVoiceId voice, float gain) override;
    void setLoop(AudioVoiceId voice, bool loop) override;
    void seek(AudioVoiceId voice, std::int64_t frame) override;
    std::int64_t position(AudioVoiceId voice) const override;
    void update(std::int64_t deltaMicros, std::vector<AudioVoiceId>& ended) override;

    /// The voices sounding now, in start order; valid until the next call.
    std::span<const Voice> voices() const { return voices_; }
    /// Frames counted for every voice since this backend was made.
    std::int64_t totalFramesMixed() const { return totalFrames_; }

private:
    Voice* find(AudioVoiceId voice);
    const Voice* find(AudioVoiceId voice) const;

    std::vector<Voice> voices_;
    std::int64_t totalFrames_ = 0;
};

namespace audio {

/// The backend in use (a silent one until another is set).
AudioBackend& backend();
/// Replaces the backend; voices of the old one are ended and their sources told "failed".
void setBackend(std::unique_ptr<AudioBackend> backend);
/// Tries the sound device through SDL2_mixer and uses it when it opens; false (logged)
/// leaves the current backend. The app calls it once; tests never do.
bool openAudioDevice();

}  // namespace audio
}  // namespace engine
