/*
 * Keeps the place of each voice by arithmetic alone, without producing sound. start() adds a voice
 * to voices_, update() moves the voices on by the elapsed microseconds and reports the finished
 * ones, and position() reads the count back. A position is a base frame plus the frames since that
 * base; seek() and setLoop() set a new base.
 */
#include <algorithm>

#include "platform/core/Time.h"
#include "platform/media/AudioBackend.h"

namespace engine {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;

std::int64_t clipPosition(const SilentAudioBackend::Voice& voice) {
    // A looping voice wraps, so frame 2,500 of a 1,000-frame clip reads as 500; any other voice
    // stops at 1,000.
    const std::int64_t frames = voice.clip->samples();
    const std::int64_t at = voice.baseFrame + voice.framesSinceBase;
    return voice.loop ? at % frames : std::min(at, frames);
}

// Starts counting afresh from where the voice is, so a change of loop or position keeps the
// frames already played.
void rebase(SilentAudioBackend::Voice& voice, std::int64_t frame) {
    voice.baseFrame = frame;
    voice.baseMicros = 0;
    voice.framesSinceBase = 0;
}

}  // namespace

SilentAudioBackend::Voice* SilentAudioBackend::find(AudioVoiceId voice) {
    for (Voice& v : voices_) {
        if (v.id == voice) return &v;
    }
    return nullptr;
}

const SilentAudioBackend::Voice* SilentAudioBackend::find(AudioVoiceId voice) const {
    return const_cast<SilentAudioBackend*>(this)->find(voice);
}

bool SilentAudioBackend::start(AudioVoiceId voice, const AudioVoiceStart& start) {
    if (!start.clip || !start.clip->playable() || find(voice)) return false;
    Voice v{voice, start.clip, start.gain, start.loop};
    v.baseFrame = std::clamp<std::int64_t>(start.startFrame, 0, start.clip->samples() - 1);
    v.startedInFrame = Time::frameCount();
    voices_.push_back(std::move(v));
    return true;
}

void SilentAudioBackend::stop(AudioVoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudioBackend::setGain(AudioVoiceId voice, float gain) {
    if (Voice* v = find(voice)) v->gain = gain;
}

void SilentAudioBackend::setLoop(AudioVoiceId voice, bool loop) {
    Voice* v = find(voice);
    if (!v || v->loop == loop) return;
    // The position has to be taken under the old loop flag: with the flag cleared first, frame
    // 2,500 of 1,000 would read as the end instead of 500.
    rebase(*v, clipPosition(*v));
    v->loop = loop;
}

void SilentAudioBackend::seek(AudioVoiceId voice, std::int64_t frame) {
    if (Voice* v = find(voice))
        rebase(*v, std::clamp<std::int64_t>(frame, 0, v->clip->samples() - 1));
}

std::int64_t SilentAudioBackend::position(AudioVoiceId voice) const {
    const Voice* v = find(voice);
    return v ? clipPosition(*v) : 0;
}

void SilentAudioBackend::update(std::int64_t deltaMicros, std::vector<AudioVoiceId>& ended) {
    const std::int64_t frame = Time::frameCount();
    for (Voice& v : voices_) {
        if (v.startedInFrame == frame) continue;
        const std::int64_t rate = v.clip->frequency();
        v.baseMicros += std::max<std::int64_t>(deltaMicros, 0);
        // Computed from the total time since the base, so rounding does not add up: at 44,100 Hz
        // three steps of 16,666 microseconds reach frame 2,204, while adding 734 each time gives
        // 2,202.
        std::int64_t reached = v.baseMicros * rate / kMicrosPerSecond;
        if (!v.loop) reached = std::min(reached, v.clip->samples() - v.baseFrame);
        const std::int64_t added = reached - v.framesSinceBase;
        v.framesSinceBase = reached;
        v.framesMixed += added;
        totalFrames_ += added;
        if (!v.loop && v.baseFrame + v.framesSinceBase >= v.clip->samples()) ended.push_back(v.id);
    }
    // Stopping erases from voices_, so it waits until the loop over them is done.
    for (const AudioVoiceId id : ended) stop(id);
}

}  // namespace engine
