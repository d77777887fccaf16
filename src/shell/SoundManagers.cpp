#include "shell/SoundManagers.h"

#include <mutex>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/AudioSource.h"
#include "shell/MusicManager.h"

SoundManagers* SoundManagers::instance_ = nullptr;

namespace {

std::mutex padlock;

std::shared_ptr<engine::AudioMixerGroup> effectGroup(engine::AudioMixer* mixer) {
    if (!mixer) return nullptr;
    auto groups = mixer->findMatchingGroups("Master/Sound_Effect");
    return groups.empty() ? nullptr : groups.front();
}

}  // namespace

SoundManagers* SoundManagers::Instance() {
    const std::lock_guard<std::mutex> guard(padlock);
    if (instance_ && !instance_->isDestroyFlagged()) return instance_;
    engine::GameObject* object = engine::GameObject::create("Sound_Effect");
    instance_ = object->addComponent<SoundManagers>();
    instance_->soundObject = object;
    auto* source = object->addComponent<engine::AudioSource>();
    instance_->audioSource = source;
    if (const MusicManager* music = MusicManager::Instance()) {
        engine::log::info("audioMixer: isNull - ", music->audioMixer == nullptr);
        auto group = effectGroup(music->audioMixer.get());
        engine::log::info("audioMixerGroup: isNull - ", group == nullptr);
        source->setOutputAudioMixerGroup(std::move(group));
    } else {
        // No player yet: routed to the game's mixer all the same, at its default level until
        // a player applies the stored volumes to it.
        source->setOutputAudioMixerGroup(effectGroup(MusicManager::defaultMixer().get()));
    }
    engine::DontDestroyOnLoad(object);
    return instance_;
}

void SoundManagers::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void SoundManagers::PlaySound(std::shared_ptr<const engine::AudioClip> audioClip, float volume) {
    if (!audioClip) return;
    if (engine::AudioSource* source = audioSource.get())
        source->playOneShot(std::move(audioClip), volume);
}

void SoundManagers::StopSound() {
    if (engine::AudioSource* source = audioSource.get()) source->stop();
}
