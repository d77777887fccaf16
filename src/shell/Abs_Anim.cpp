#include "shell/Abs_Anim.h"

#include <stdexcept>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioClip.h"
#include "shell/SoundManagers.h"

namespace {

/// Milliseconds truncated toward zero; 0 or less does not suspend.
int wholeMillis(float milliseconds) {
    return static_cast<int>(milliseconds);
}

/// Phase progress; a phase of duration 0 is at its end.
float progressOf(float elapsed, float duration) {
    return duration > 0.0f ? elapsed / duration : 1.0f;
}

bool inPhaseRuns(float elapsed, float duration, bool includesEnd) {
    return includesEnd ? elapsed <= duration : elapsed < duration;
}

/// Plays the clip once at full volume and gives the milliseconds to wait for it.
int playPassSound(const std::shared_ptr<const engine::AudioClip>& clip, bool waitForIt) {
    if (!clip) return 0;
    if (SoundManagers* sounds = SoundManagers::Instance()) sounds->PlaySound(clip, 1.0f);
    return waitForIt ? wholeMillis(clip->length() * 1000.0f) : 0;
}

engine::Task completedTask() {
    co_return;
}

}  // namespace

engine::Task Abs_Anim::PlayAnimation(bool eventAnim) {
    if (!eventAnim && (!enable || IsAnimRunning)) return completedTask();
    changeDurationValue();
    return Task_PlayAnim();
}

void Abs_Anim::changeDurationValue() {
    Delay_AnimationIn = delay_animation_in * 1000.0f;
    Delay_AnimationOut = delay_animation_out * 1000.0f;
    Delay_AnimationDone = delay_animation_done * 1000.0f;
}

engine::Task Abs_Anim::Task_PlayAnim() {
    co_await engine::delay(1);
}

void Abs_Anim::setTransform(engine::Transform* transform) {
    _transform = transform;
}

engine::Transform& Abs_Anim::requireTransform() const {
    engine::Transform* transform = _transform.get();
    if (!transform) throw std::runtime_error("tween channel: its element is gone");
    return *transform;
}

bool Abs_Anim::nextPass() {
    const std::int32_t passesLeft = numberLoop;
    numberLoop = passesLeft - 1;
    return Loop || passesLeft > 0;
}

engine::Task Abs_Anim::taskCycle(std::shared_ptr<Abs_Anim> self, std::unique_ptr<Track> track,
                                 CycleRules rules) {
    Abs_Anim& channel = *self;
    track->record();
    while (true) {
        bool waited = false;
        channel.IsAnimRunning = true;
        int wait = wholeMillis(channel.Delay_AnimationIn);
        waited |= wait > 0;
        co_await engine::delay(wait);

        wait = playPassSound(channel.Sounds.Begin, channel.Sounds.DelayBegin);
        waited |= wait > 0;
        co_await engine::delay(wait);

        for (float elapsed = 0.0f;
             inPhaseRuns(elapsed, channel.Duration_AnimationIn, rules.inPhaseIncludesEnd);
             elapsed += engine::Time::deltaTime()) {
            track->writeIn(progressOf(elapsed, channel.Duration_AnimationIn));
            co_await engine::yieldFrame();
            waited = true;
        }
        track->endIn();

        if (channel.turnBack) {
            wait = wholeMillis(channel.Delay_AnimationOut);
            waited |= wait > 0;
            co_await engine::delay(wait);
            for (float elapsed = 0.0f; elapsed < channel.Duration_AnimationOut;
                 elapsed += engine::Time::deltaTime()) {
                track->writeBack(progressOf(elapsed, channel.Duration_AnimationOut));
                co_await engine::yieldFrame();
                waited = true;
            }
            track->endBack();
        }

        wait = playPassSound(channel.Sounds.End, channel.Sounds.DelayEnd);
        waited |= wait > 0;
        co_await engine::delay(wait);
        wait = wholeMillis(channel.Delay_AnimationDone);
        waited |= wait > 0;
        co_await engine::delay(wait);

        if (!channel.nextPass()) break;
        if (!waited) co_await engine::yieldFrame();  // a repeating pass always gives up a frame
        if (rules.recordEveryPass) track->record();
    }
    channel.IsAnimRunning = false;
}

engine::Routine Abs_Anim::shortCycle(std::shared_ptr<Abs_Anim> self, std::unique_ptr<Track> track,
                                     CycleRules rules) {
    Abs_Anim& channel = *self;
    track->record();
    while (true) {
        channel.IsAnimRunning = true;
        // A scheduler wait always takes at least one frame, so no pass here can spin.
        co_await engine::WaitForSeconds(channel.delay_animation_in);
        for (float elapsed = 0.0f;
             inPhaseRuns(elapsed, channel.Duration_AnimationIn, rules.inPhaseIncludesEnd);
             elapsed += engine::Time::deltaTime()) {
            track->writeIn(progressOf(elapsed, channel.Duration_AnimationIn));
            co_await engine::NextFrame();
        }
        track->endIn();
        if (channel.turnBack && rules.shortFormTurnsBack) {
            for (float elapsed = 0.0f; elapsed < channel.Duration_AnimationOut;
                 elapsed += engine::Time::deltaTime()) {
                track->writeBack(progressOf(elapsed, channel.Duration_AnimationOut));
                co_await engine::NextFrame();
            }
            track->endBack();
        }
        co_await engine::WaitForSeconds(channel.delay_animation_done);
        if (!channel.nextPass()) break;
        if (rules.recordEveryPass) track->record();
    }
    channel.IsAnimRunning = false;
}
