#include "shell/MusicManager.h"

#include <cmath>

#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/PersistentSingleton.h"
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

int wholeSecondsMs(const MusicManager::Clip& clip) {
    return clip ? static_cast<int>(std::trunc(clip->length())) * 1000 : 0;
}

}  // namespace

MusicManager* MusicManager::Instance() {
    if (instance_) return instance_;
    return engine::findObjectOfType<MusicManager>();
}

void MusicManager::Awake() {
    if (!engine::claimPersistentInstance(instance_, *this)) return;
    random_.reseed(static_cast<std::uint64_t>(engine::WallClock::nowUtcMicros()));
    if (!audioMixer) audioMixer = engine::AudioMixer::create(engine::AudioMixer::gameMixer());
    musicOutput = firstGroup(audioMixer.get(), "Master/Music");
    ambientOutput = firstGroup(audioMixer.get(), "Master/Ambient");
    auto* music = gameObject()->addComponent<engine::AudioSource>();
    music->setOutputAudioMixerGroup(musicOutput);
    music->setVolume(musicVolume);
    m_MusicAudioSource = music;
    auto* ambient = gameObject()->addComponent<engine::AudioSource>();
    ambient->setOutputAudioMixerGroup(ambientOutput);
    ambient->setVolume(ambientVolume);
    m_AmbientAudioSource = ambient;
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
        cts.cancel();
        instance_ = nullptr;
    }
}

// ---- Sources -----------------------------------------------------------------------------

void MusicManager::Stop() {
    StopJustAmbient();
    StopJustMusic();
    cts.cancel();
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

// ---- Sequences ---------------------------------------------------------------------------

void MusicManager::LoadMusicHome() {
    ChangeAmbient(nullptr);
    introThenAmbient("03", arrAmbient[0]);
}

void MusicManager::PlayMusicAdventure() {
    introThenAmbient("22", arrAmbient[1]);
}

void MusicManager::introThenAmbient(std::string_view intro, std::string_view bed) {
    Stop();
    cts = engine::CancelSource();
    ChangeMusic(GetSound(intro));
    PlayJustMusic(false);
    runTask(introSequence(this, std::string(bed), wholeSecondsMs(musicAudioClip), cts.token()));
}

void MusicManager::runTask(engine::Task task) {
    engine::tasks().run(std::move(task),
                        [self = engine::ObjRef<MusicManager>(this)] { return self.alive(); });
}

engine::Task MusicManager::introSequence(engine::ObjRef<MusicManager> self, std::string bed,
                                         int waitMs, engine::CancelToken token) {
    try {
        co_await engine::delay(waitMs, token);
    } catch (const engine::TaskCancelled& cancelled) {
        engine::log::info("music: ", cancelled.what());
        co_return;
    }
    MusicManager* player = self.get();
    if (!player) co_return;
    player->startAmbientBed(bed);
    player->runTask(homeRandomTracks(self, token));
}

void MusicManager::startAmbientBed(std::string_view bed) {
    ChangeAmbient(nullptr);
    ChangeAmbient(GetSound(bed));
    PlayJustAmbient(true);
    listTrack.clear();
    for (const std::string& name : arrRandTrack) {
        if (Clip clip = GetSound(name)) listTrack.push_back(std::move(clip));
    }
    timeAmbient = wholeSecondsMs(ambientAudioClip) / 1000;
}

MusicManager::Clip MusicManager::drawTrack() {
    if (listTrack.empty()) return nullptr;
    const int index = random_.range(0, static_cast<int>(listTrack.size()));
    Clip clip = std::move(listTrack[static_cast<std::size_t>(index)]);
    listTrack.erase(listTrack.begin() + index);
    return clip;
}

engine::Task MusicManager::homeRandomTracks(engine::ObjRef<MusicManager> self,
                                            engine::CancelToken token) {
    try {
        for (;;) {
            const MusicManager* player = self.get();
            if (!player) co_return;
            const int untilTrackMs = player->timeAmbient * 1000 - kRandomTrackGapMs;
            // A bed shorter than the gap cannot place its first track: the bed keeps looping.
            if (untilTrackMs < 0) {
                engine::log::error("music: ambient bed of ", player->timeAmbient,
                                   " s is shorter than the track gap");
                co_return;
            }
            co_await engine::delay(untilTrackMs, token);
            MusicManager* now = self.get();
            if (!now) co_return;
            now->ChangeMusic(now->drawTrack());
            now->PlayJustMusic(false);
            co_await engine::delay(kRandomTrackGapMs, token);
            now = self.get();
            if (!now) co_return;
            if (now->listTrack.empty()) {
                engine::log::info("----------StopJustMusic Home-----------");
                now->StopJustMusic();
                co_return;
            }
        }
    } catch (const engine::TaskCancelled& cancelled) {
        engine::log::info("music: ", cancelled.what());
    }
}
