#pragma once
// The shared player of short sound effects: every clip plays as a one-shot on one audio
// source routed to the mixer group "Master/Sound_Effect", so the effect volume governs all of
// them. Made on first use on a persistent object named "Sound_Effect"; without a music player
// at that moment the source goes to the game's mixer (MusicManager::defaultMixer), which keeps
// its full level until a player applies the stored volumes. Main thread only (the lock only
// makes the first creation safe).

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SoundManagers : public engine::Behaviour {
public:
    /// The shared player, created on the first call.
    static SoundManagers* Instance();

    engine::ObjRef<engine::GameObject> soundObject;
    engine::ObjRef<engine::AudioSource> audioSource;

    /// Plays the clip once over whatever sounds, at volume (a factor of the source's); an
    /// absent clip plays nothing.
    void PlaySound(std::shared_ptr<const engine::AudioClip> audioClip, float volume);
    /// Cuts every effect still sounding.
    void StopSound();

protected:
    void OnDestroy() override;

private:
    static SoundManagers* instance_;
};
