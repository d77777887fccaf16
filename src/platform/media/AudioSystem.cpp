/*
 * Keeps the voices of all sources and carries each from start to its finish report. A voice enters
 * the list in start and normally leaves through finish, which stops it at the backend, frees the
 * source's voice_ and queues a report. Once per frame runFrame passes on changed gains, advances
 * the backend, finishes the voices that ran out and delivers the queue. Since finish only queues,
 * onFinished handlers run from deliver alone, when no loop over voices_ is under way, and may
 * start or stop voices.
 */
#include "platform/media/AudioSystem.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

float voiceGain(const AudioSource& owner, float volumeScale) {
    return owner.effectiveGain() * volumeScale;
}

}  // namespace

AudioSystem& AudioSystem::instance() {
    static AudioSystem system;
    return system;
}

// Engine::reset drops every service with its closure; the token the closure holds then
// expires, which tells the next source to register again.
void AudioSystem::ensureService() {
    if (!serviceToken_.expired()) return;
    // After this function returns only the registered closure owns the token. The member has to
    // stay a weak_ptr: a shared one would keep the token from expiring.
    auto token = std::make_shared<int>(0);
    serviceToken_ = token;
    for (const Voice& voice : voices_) backend().stop(voice.id);  // owners from before a reset
    voices_.clear();
    queue_.clear();
    Engine::addService(FramePhase::Audio, "audio", [token] { instance().runFrame(); });
}

AudioBackend& AudioSystem::backend() {
    // Also reached after setBackend was given null: the next use falls back to silence.
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
    return *backend_;
}

// The voices end before the swap because finish stops each by its id on the backend that started
// it. Taking index 0 until the list is empty queues the reports in start order.
void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    while (!voices_.empty()) finish(0, AudioFinishReason::Failed);
    backend_ = std::move(backend);
}

AudioVoiceId AudioSystem::start(AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                                bool oneShot, float volumeScale, bool loop,
                                std::int64_t startFrame) {
    ensureService();
    const AudioVoiceId id = nextVoice_++;
    // 0 means "no voice", so a counter that wraps skips it.
    if (nextVoice_ == 0) nextVoice_ = 1;
    const float gain = voiceGain(owner, volumeScale);
    // The backend gets a copy of the pointer, so the clip can still be moved into the report or
    // the voice below.
    if (!clip || !clip->playable() || !backend().start(id, {clip, gain, loop, startFrame})) {
        report(owner, {std::move(clip), AudioFinishReason::Failed, oneShot});
        return 0;
    }
    voices_.push_back({id, &owner, std::move(clip), oneShot, volumeScale, gain});
    return id;
}

void AudioSystem::stop(AudioVoiceId voice) {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].id == voice) return finish(i, AudioFinishReason::Stopped);
    }
}

void AudioSystem::stopAll(const AudioSource& owner) {
    // finish erases the entry, so the index moves on only past voices that stay: for owners a, a,
    // b, stopping a finishes index 0 twice.
    for (std::size_t i = 0; i < voices_.size();) {
        if (voices_[i].owner.id() == owner.id()) {
            finish(i, AudioFinishReason::Stopped);
        } else {
            ++i;
        }
    }
}

std::int64_t AudioSystem::oneShotCount(const AudioSource& owner) const {
    return std::count_if(voices_.begin(), voices_.end(),
                         [&](const Voice& v) { return v.oneShot && v.owner.id() == owner.id(); });
}

void AudioSystem::report(AudioSource& owner, AudioFinished finished) {
    queue_.push_back({&owner, std::move(finished)});
}

// The owner's voice_ is cleared only if it holds this very id, so the end of a one-shot leaves the
// clip's voice alone.
void AudioSystem::finish(std::size_t voiceIndex, AudioFinishReason reason) {
    Voice voice = std::move(voices_[voiceIndex]);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(voiceIndex));
    backend().stop(voice.id);
    // Reached from OnDisable during a destroy too, when the owner is already flagged.
    if (AudioSource* owner = voice.owner.getEvenIfFlagged(); owner && owner->voice_ == voice.id)
        owner->voice_ = 0;
    queue_.push_back({voice.owner, {std::move(voice.clip), reason, voice.oneShot}});
}

void AudioSystem::applyGains() {
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& voice = voices_[i];
        const AudioSource* owner = voice.owner.getEvenIfFlagged();
        if (!owner) {  // freed without its teardown hooks
            finish(i, AudioFinishReason::Stopped);
            continue;
        }
        const float gain = voiceGain(*owner, voice.volumeScale);
        if (gain != voice.gain) {
            voice.gain = gain;
            backend().setGain(voice.id, gain);
        }
        ++i;
    }
}

void AudioSystem::deliver() {
    std::swap(queue_, delivering_);  // reports made while delivering wait for the next frame
    for (Report& report : delivering_) {
        if (AudioSource* owner = report.owner.get()) {
            const CallbackScope inCallback(owner->gameObject());
            owner->onFinished.invoke(report.finished);
        }
    }
    delivering_.clear();
}

void AudioSystem::runFrame() {
    applyGains();
    ended_.clear();
    backend().update(Time::unscaledDeltaTimeMicros(), ended_);
    for (const AudioVoiceId id : ended_) {
        // Looked up afresh for each id, as finish shifts the positions behind the erased voice; an
        // id no longer in the list is skipped.
        const auto found = std::find_if(voices_.begin(), voices_.end(),
                                        [id](const Voice& v) { return v.id == id; });
        if (found != voices_.end())
            finish(static_cast<std::size_t>(found - voices_.begin()), AudioFinishReason::Completed);
    }
    deliver();
}

AudioBackend& audio::backend() {
    return AudioSystem::instance().backend();
}

void audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    AudioSystem::instance().setBackend(std::move(backend));
}

}  // namespace engine
