#pragma once
// Private to media: the voices of every audio source, the finish queue and the frame service
// at FramePhase::Audio that applies gains, moves the backend on and delivers the queue. The
// service registers itself with the first source, and again after Engine::reset.

#include <memory>
#include <vector>

#include "platform/core/ObjRef.h"
#include "platform/media/AudioBackend.h"
#include "platform/media/AudioSource.h"

namespace engine {

class AudioSystem {
public:
    static AudioSystem& instance();

    void ensureService();
    AudioBackend& backend();
    void setBackend(std::unique_ptr<AudioBackend> backend);

    /// A voice for the source (0, with a Failed report queued, when it cannot play).
    AudioVoiceId start(AudioSource& owner, std::shared_ptr<const AudioClip> clip, bool oneShot,
                       float volumeScale, bool loop, std::int64_t startFrame);
    /// Ends one voice, or every voice of the owner, with a Stopped report each.
    void stop(AudioVoiceId voice);
    void stopAll(const AudioSource& owner);
    std::int64_t oneShotCount(const AudioSource& owner) const;
    /// Queues a report (Failed for a play without a clip).
    void report(AudioSource& owner, AudioFinished finished);

private:
    struct Voice {
        AudioVoiceId id;
        ObjRef<AudioSource> owner;
        std::shared_ptr<const AudioClip> clip;
        bool oneShot;
        float volumeScale;
        float gain;  // last given to the backend
    };
    struct Report {
        ObjRef<AudioSource> owner;
        AudioFinished finished;
    };

    void runFrame();
    void applyGains();
    void finish(std::size_t voiceIndex, AudioFinishReason reason);
    void deliver();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<AudioVoiceId> ended_;
    std::vector<Report> queue_;
    std::vector<Report> delivering_;
    AudioVoiceId nextVoice_ = 1;
    std::weak_ptr<int> serviceToken_;
};

}  // namespace engine
