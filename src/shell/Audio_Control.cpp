#include "shell/Audio_Control.h"

#include "platform/media/AudioMixer.h"
#include "shell/MusicManager.h"

namespace {

std::shared_ptr<engine::AudioMixer> playersMixer() {
    const MusicManager* player = MusicManager::Instance();
    return player ? player->audioMixer : nullptr;
}

}  // namespace

void Audio_Control::Start() {
    audioMixer = playersMixer();
}

void Audio_Control::SetMusic(float lvl) {
    setLevels({"Music", "Ambient"}, lvl);  // the ambient bed follows the music setting
}

void Audio_Control::SetSoundEffect(float lvl) {
    setLevels({"Sound_Effect"}, lvl);
}

void Audio_Control::setLevels(std::initializer_list<std::string_view> parameters, float lvl) {
    if (!audioMixer) audioMixer = playersMixer();
    if (!audioMixer) return;
    for (const std::string_view parameter : parameters)
        audioMixer->setFloat(parameter, engine::volumeToDecibels(lvl));
}
