#pragma once
// Plays the audio events of a skeletal animation as effect sounds. On its animation's object
// it subscribes to the track events; on a parent without an animation it gives each animated
// direct child one of its own (a child that has one keeps it). An event's audio path loses its
// ".ogg" (or, without one, its ".wav") and is loaded from "Sounds/" + the rest, at the event's
// volume; an event without an audio path plays nothing. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class C_PlaySoundSpineAnim : public engine::Behaviour {
public:
    engine::ObjRef<engine::SkeletonAnimation> anim;

    /// "Sounds/" + the audio path without its ".ogg" (or, without one, its ".wav").
    static std::string soundPath(std::string_view audioPath);

    void OnEvent(const engine::SkeletonAnimation::TrackNotice& notice);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::uint32_t listener_ = 0;
};
