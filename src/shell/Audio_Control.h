#pragma once
// The live volume control behind the settings sliders: the music level sets the mixer's
// "Music" and "Ambient" parameters, the effect level "Sound_Effect", each to 20 log10(level)
// dB (0 is silence: the mixer floors it). The mixer is the music player's, taken when the
// control starts, or when it is first needed if the player came later. Storing the levels is
// the settings panel's. Main thread only.

#include <initializer_list>
#include <memory>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
class AudioMixer;
}

class Audio_Control : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioMixer> audioMixer;

    void SetMusic(float lvl);
    void SetSoundEffect(float lvl);

protected:
    void Start() override;

private:
    void setLevels(std::initializer_list<std::string_view> parameters, float lvl);
};
