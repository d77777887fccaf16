/*
 * Turns calls on a source into voices of the shared AudioSystem. The source keeps its settings,
 * the id of its clip's voice (0 for none) and the frame where the next play begins; one-shots are
 * tracked by the AudioSystem alone. While the clip has a voice, position and seeks go through the
 * backend, otherwise through startFrame_. AudioSystem::finish sets voice_ back to 0, so the code
 * here stops a voice without clearing the id itself.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/media/AudioSystem.h"

namespace engine {
namespace {

float unitRange(float value) {
    // NaN fails the comparison and so gives 0; 1.7 gives 1.
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

}  // namespace

void AudioSource::Awake() {
    AudioSystem::instance().ensureService();
}

void AudioSource::OnDisable() {
    stop();
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    if (voice_ != 0) AudioSystem::instance().stop(voice_);
    clip_ = std::move(clip);
    // A place set for the old clip means nothing in the new one.
    startFrame_ = 0;
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (voice_ != 0) AudioSystem::instance().backend().setLoop(voice_, loop);
}

void AudioSource::setVolume(float volume) {
    volume_ = unitRange(volume);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log::warn("audio source on ", name(), " is not active and enabled; play ignored");
        return;
    }
    AudioSystem& system = AudioSystem::instance();
    if (voice_ != 0) system.stop(voice_);
    voice_ = system.start(*this, clip_, false, 1.0f, loop_, startFrame_);
    // The set place serves one play; the one after begins at frame 0.
    startFrame_ = 0;
}

void AudioSource::stop() {
    AudioSystem::instance().stopAll(*this);
    startFrame_ = 0;
}

std::int64_t AudioSource::oneShotCount() const {
    return AudioSystem::instance().oneShotCount(*this);
}

std::int64_t AudioSource::timeSamples() const {
    return voice_ != 0 ? AudioSystem::instance().backend().position(voice_) : startFrame_;
}

float AudioSource::time() const {
    if (!clip_ || clip_->frequency() <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(timeSamples()) / clip_->frequency());
}

std::int64_t AudioSource::framesAt(float seconds) const {
    if (!clip_ || !clip_->playable() || !(seconds > 0.0f)) return 0;
    // At 44100 Hz, 0.5 s is frame 22050; in a clip of 10000 frames the result is held to the last
    // one, 9999.
    const auto frames =
        static_cast<std::int64_t>(std::floor(static_cast<double>(seconds) * clip_->frequency()));
    return std::min(frames, clip_->samples() - 1);
}

void AudioSource::setTime(float seconds) {
    const std::int64_t frame = framesAt(seconds);
    if (voice_ != 0) {
        AudioSystem::instance().backend().seek(voice_, frame);
    } else {
        startFrame_ = frame;
    }
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        log::warn("audio source on ", name(), " is not active and enabled; one-shot ignored");
        return;
    }
    AudioSystem::instance().start(*this, std::move(clip), true,
                                  volumeScale > 0.0f ? volumeScale : 0.0f, false, 0);
}

float AudioSource::effectiveGain() const {
    return volume_ * (output_ ? output_->gain() : 1.0f);
}

}  // namespace engine
