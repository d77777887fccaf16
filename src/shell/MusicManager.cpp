#include "shell/MusicManager.h"

#include <cmath>

#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/AudioSource.h"
#include "platform/storage/PlayerPrefs.h"

MusicManager* MusicManager::instance_ = nullptr;

namespace {

std::shared_ptr<engine::AudioMixerGroup> firstGroup(engine::AudioMixer* mixer,
                                                    std::string_view path) {
    if (!mixer) return nullptr;
    auto groups = mixer->findMatchingGroups(path);
    return groups.empty() ? nullptr : groups.front();
}

engine::AudioSource* addSource(engine::GameObject& object,
                               std::shared_ptr<engine::AudioMixerGroup> output, float volume) {
    auto* source = object.addComponent<engine::AudioSource>();
    source->setOutputAudioMixerGroup(std::move(output));
    source->setVolume(volume);
    return source;
}

bool nearlyEqual(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
}

}  // namespace

MusicManager* MusicManager::Instance() {
    if (instance_) return instance_;
    return engine::findObjectOfType<MusicManager>();
}

std::shared_ptr<engine::AudioMixer> MusicManager::defaultMixer() {
    static const std::shared_ptr<engine::AudioMixer> mixer =
        engine::AudioMixer::create(engine::AudioMixer::gameMixer());
    return mixer;
}

void MusicManager::Awake() {
    if (!engine::claimPersistentInstance(instance_, *this)) return;
    random_.reseed(static_cast<std::uint64_t>(engine::WallClock::nowUtcMicros()));
    if (!audioMixer) audioMixer = defaultMixer();
    musicOutput = firstGroup(audioMixer.get(), "Master/Music");
    ambientOutput = firstGroup(audioMixer.get(), "Master/Ambient");
    m_MusicAudioSource = addSource(*gameObject(), musicOutput, musicVolume);
    m_AmbientAudioSource = addSource(*gameObject(), ambientOutput, ambientVolume);
}

void MusicManager::Start() {
    if (instance_ != this || !audioMixer) return;
    const float music = engine::PlayerPrefs::GetFloat("musicVolume", 1.0f);
    const float sound = engine::PlayerPrefs::GetFloat("SoundVolume", 1.0f);
    engine::log::info("musicVolume ", music, " SoundVolume ", sound);
    audioMixer->setFloat("Music", engine::volumeToDecibels(music));
    audioMixer->setFloat("Ambient", engine::volumeToDecibels(music));
    audioMixer->setFloat("Sound_Effect", engine::volumeToDecibels(sound));
}

void MusicManager::OnDestroy() {
    if (instance_ == this) {
        if (cts) cts->cancel();
        instance_ = nullptr;
    }
}

// ---- Sources -----------------------------------------------------------------------------

void MusicManager::Stop() {
    StopJustAmbient();
    StopJustMusic();
    if (!cts) {
        engine::log::warn("music: Stop: the sequence token is already released");
        return;
    }
    cts->cancel();
    cts.reset();
}

void MusicManager::ChangeMusic(Clip clip) {
    musicAudioClip = clip;
    if (auto* source = m_MusicAudioSource.get()) source->setClip(std::move(clip));
}

void MusicManager::ChangeAmbient(Clip clip) {
    ambientAudioClip = clip;
    if (auto* source = m_AmbientAudioSource.get()) source->setClip(std::move(clip));
}

void MusicManager::PlayJustMusic(bool isLoop) {
    if (auto* source = m_MusicAudioSource.get()) {
        source->setLoop(isLoop);
        source->play();
    }
}

void MusicManager::PlayJustAmbient(bool isLoop) {
    if (auto* source = m_AmbientAudioSource.get()) {
        source->setLoop(isLoop);
        source->play();
    }
}

void MusicManager::Play(bool isLoop) {
    PlayJustAmbient(isLoop);
    PlayJustMusic(isLoop);
}

void MusicManager::StopJustMusic() {
    if (auto* source = m_MusicAudioSource.get()) source->stop();
}

void MusicManager::StopJustAmbient() {
    if (auto* source = m_AmbientAudioSource.get()) source->stop();
}

MusicManager::Clip MusicManager::GetSound(std::string_view trackName, std::string_view path) {
    for (const Clip& clip : audioClipArray) {
        if (clip && clip->name() == trackName) return clip;
    }
    Clip loaded = QuickFunction::getSound(std::string(path) + std::string(trackName));
    // A failed load is not cached, so a pack that arrives later can still serve it.
    if (loaded) audioClipArray.push_back(loaded);
    return loaded;
}

// ---- Clip stack --------------------------------------------------------------------------

void MusicManager::PushClip(Clip clip) {
    m_MusicStack.push_back(clip);
    engine::AudioSource* source = m_MusicAudioSource.get();
    if (!source) return;
    source->stop();
    source->setLoop(false);
    source->setTime(0.0f);
    source->setClip(std::move(clip));
    source->play();
}

void MusicManager::Update() {
    if (m_MusicStack.empty()) return;
    engine::AudioSource* source = m_MusicAudioSource.get();
    if (!source || source->isPlaying()) return;
    m_MusicStack.pop_back();
    if (m_MusicStack.empty()) {
        source->setClip(musicAudioClip);
        source->setLoop(true);
    } else {
        source->setClip(m_MusicStack.back());
    }
    source->play();
}

// ---- Volumes -----------------------------------------------------------------------------

namespace {

void setVolume(const engine::ObjRef<engine::AudioSource>& source, float volume) {
    if (engine::AudioSource* shown = source.get()) shown->setVolume(volume);
}

}  // namespace

void MusicManager::Mute() {
    MuteJustAmbient();
    MuteJustMusic();
}
void MusicManager::MuteJustAmbient() {
    setVolume(m_AmbientAudioSource, 0.0f);
}
void MusicManager::MuteJustMusic() {
    setVolume(m_MusicAudioSource, 0.0f);
}
void MusicManager::Unmute() {
    UnmuteJustAmbient();
    UnmuteJustMustic();
}
void MusicManager::UnmuteJustAmbient() {
    setVolume(m_AmbientAudioSource, ambientVolume);
}
void MusicManager::UnmuteJustMustic() {
    setVolume(m_MusicAudioSource, musicVolume);
}

void MusicManager::Mute(float fadeTime) {
    MuteJustAmbient(fadeTime);
    MuteJustMusic(fadeTime);
}
void MusicManager::MuteJustAmbient(float fadeTime) {
    fade(m_AmbientAudioSource, 0.0f, fadeTime);
}
void MusicManager::MuteJustMusic(float fadeTime) {
    fade(m_MusicAudioSource, 0.0f, fadeTime);
}
void MusicManager::Unmute(float fadeTime) {
    UnmuteJustAmbient(fadeTime);
    UnmuteJustMusic(fadeTime);
}
void MusicManager::UnmuteJustAmbient(float fadeTime) {
    fade(m_AmbientAudioSource, ambientVolume, fadeTime);
}
void MusicManager::UnmuteJustMusic(float fadeTime) {
    fade(m_MusicAudioSource, musicVolume, fadeTime);
}

void MusicManager::fade(engine::ObjRef<engine::AudioSource> source, float finalVolume,
                        float fadeTime) {
    // A new fade of a source replaces the one running on it, so two never pull apart.
    engine::RoutineHandle& running = source == m_MusicAudioSource ? musicFade_ : ambientFade_;
    StopCoroutine(running);
    running = StartCoroutine(volumeFade(std::move(source), finalVolume, fadeTime));
}

engine::Routine MusicManager::volumeFade(engine::ObjRef<engine::AudioSource> source,
                                         float finalVolume, float fadeTime) {
    const engine::AudioSource* first = source.get();
    if (!first) co_return;
    const float distance = std::fabs(first->volume() - finalVolume);
    for (;;) {
        engine::AudioSource* now = source.get();
        if (!now) co_return;
        const float current = now->volume();
        if (nearlyEqual(current, finalVolume)) {
            now->setVolume(finalVolume);
            co_return;
        }
        // Scaled frame time: a zero time scale holds the fade.
        const float step =
            fadeTime > 0.0f ? engine::Time::deltaTime() * distance / fadeTime : distance;
        const float gap = finalVolume - current;
        now->setVolume(std::fabs(gap) <= step ? finalVolume : current + std::copysign(step, gap));
        co_await engine::NextFrame();
    }
}
