// The screen operations of the music player and the sequences they start.
#include <cmath>
#include <stdexcept>

#include "data/QuickFunction.h"
#include "platform/core/Log.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "shell/MusicManager.h"

namespace {

/// The clip's whole seconds in milliseconds plus `extraMs`; a sequence cannot wait on a clip
/// that did not load, so that ends it.
int waitMs(const MusicManager::Clip& clip, int extraMs = 0) {
    if (!clip) throw std::runtime_error("no clip to wait on");
    return static_cast<int>(std::trunc(clip->length())) * 1000 + extraMs;
}

void logEnded(const char* sequence, const std::exception& failure) {
    if (dynamic_cast<const engine::TaskCancelled*>(&failure))
        engine::log::info("music: ", sequence, ": ", failure.what());
    else
        engine::log::error("music: ", sequence, ": ", failure.what());
}

}  // namespace

// ---- Screen operations -------------------------------------------------------------------

engine::CancelToken MusicManager::restart(bool emptyAmbient) {
    Stop();
    if (emptyAmbient) ChangeAmbient(nullptr);
    cts.emplace();
    return cts->token();
}

void MusicManager::LoadMusicHome() {
    introThenAmbient("03", arrAmbient[0], true);
}

void MusicManager::PlayMusicShop() {
    introThenAmbient("14", arrAmbient[0]);
}

void MusicManager::PlayMusicTavern() {
    introThenAmbient("20", arrAmbient[0]);
}

void MusicManager::PlayMusicAscension() {
    introThenAmbient("16", arrAmbient[0]);
}

void MusicManager::PlayMusicMirage() {
    introThenAmbient("17", arrAmbient[0]);
}

void MusicManager::PlayMusicAdventure() {
    introThenAmbient("22", arrAmbient[1]);
}

void MusicManager::PlayMusicBlacksmith() {
    const engine::CancelToken token = restart();
    ChangeMusic(nullptr);
    PlayJustMusic(false);
    runTask(ambientCycle(this, arrAmbient[0], token));
}

void MusicManager::PlayMusicIAP() {
    introThenLoop("08", "09");
}

void MusicManager::PlayMusicCampaign() {
    introThenLoop("27", "28", true);
}

void MusicManager::PlayMusicGuild() {
    introThenLoop("18", "19");
}

void MusicManager::PlayMusicHut() {
    restart();
    ChangeMusic(GetSound("21"));
    PlayJustMusic(true);
}

void MusicManager::PlayMusicTreasureHunt() {
    playLooped("29");
}

void MusicManager::PlayMusicTower() {
    playLooped("30");
}

void MusicManager::PlaySoundOnBatlteSetup() {
    playLooped("32");
}

void MusicManager::PlaySoundGamePlay() {
    // Drawn over the whole list, which is not consumed.
    const int index = random_.range(0, static_cast<int>(arrRandTrackGamePlay.size()));
    playLooped(arrRandTrackGamePlay[static_cast<std::size_t>(index)]);
}

void MusicManager::PlayMusicHeroList() {
    heroCycle("10");
}

void MusicManager::PlayMusicSage() {
    heroCycle("11");
}

void MusicManager::PlayMusicCelestial() {
    heroCycle("12");
}

void MusicManager::LoopMusicTrack(std::string_view track) {
    Stop();
    ChangeMusic(GetSound(track));
    ChangeAmbient(nullptr);
    PlayJustMusic(true);
    PlayJustAmbient(false);
}

void MusicManager::PlaySoundSR(bool isWin) {
    Stop();
    ChangeAmbient(nullptr);
    const std::string path =
        std::string(kResultJinglePath) + (isWin ? "Victory_02" : "You_Lose_06");
    Clip jingle = QuickFunction::getSound(path);
    if (!jingle) engine::log::warn("music: no result jingle at ", path);
    ChangeMusic(std::move(jingle));
    PlayJustMusic(false);
}

void MusicManager::PLaySoundSplashScene() {
    fillPool(arrRandTrackSplash);
    runTask(splashTracks(this));
}

// ---- Building blocks ---------------------------------------------------------------------

void MusicManager::introThenAmbient(std::string_view intro, std::string_view bed,
                                    bool emptyAmbient) {
    const engine::CancelToken token = restart(emptyAmbient);
    ChangeMusic(GetSound(intro));
    PlayJustMusic(false);
    runTask(waitThenAmbient(this, std::string(bed), token));
}

void MusicManager::introThenLoop(std::string_view intro, std::string_view loop, bool emptyAmbient) {
    const engine::CancelToken token = restart(emptyAmbient);
    ChangeMusic(GetSound(intro));
    PlayJustMusic(false);
    runTask(waitThenLoop(this, std::string(loop), token));
}

void MusicManager::playLooped(std::string_view track) {
    Stop();
    ChangeAmbient(nullptr);
    ChangeMusic(GetSound(track));
    PlayJustMusic(true);
}

void MusicManager::heroCycle(std::string_view first) {
    const engine::CancelToken token = restart();
    runTask(loopTrack(this, std::string(first), token));
}

void MusicManager::fillPool(const std::vector<std::string>& names) {
    listTrack.clear();
    for (const std::string& name : names) {
        if (Clip clip = GetSound(name)) listTrack.push_back(std::move(clip));
    }
}

MusicManager::Clip MusicManager::drawTrack() {
    if (listTrack.empty()) return nullptr;
    const int index = random_.range(0, static_cast<int>(listTrack.size()));
    Clip clip = std::move(listTrack[static_cast<std::size_t>(index)]);
    listTrack.erase(listTrack.begin() + index);
    return clip;
}

void MusicManager::startAmbientBed(std::string_view bed) {
    ChangeAmbient(nullptr);
    ChangeAmbient(GetSound(bed));
    PlayJustAmbient(true);
    fillPool(arrRandTrack);
    timeAmbient = ambientAudioClip ? static_cast<int>(std::trunc(ambientAudioClip->length())) : 0;
}

void MusicManager::runTask(engine::Task task) {
    engine::tasks().run(std::move(task),
                        [self = engine::ObjRef<MusicManager>(this)] { return self.alive(); });
}

// ---- Sequences ---------------------------------------------------------------------------
// Each runs inside one guard: a cancelled wait or a failure ends it, logged, and nothing
// after it runs. The owner is looked up again after every wait.

engine::Task MusicManager::waitThenAmbient(engine::ObjRef<MusicManager> self, std::string bed,
                                           engine::CancelToken token) {
    try {
        co_await engine::delay(waitMs(self->musicAudioClip), token);
        if (self) co_await ambientCycle(self, bed, token);
    } catch (const std::exception& failure) {
        logEnded("intro", failure);
    }
}

engine::Task MusicManager::waitThenLoop(engine::ObjRef<MusicManager> self, std::string loop,
                                        engine::CancelToken token) {
    try {
        co_await engine::delay(waitMs(self->musicAudioClip), token);
        MusicManager* player = self.get();
        if (!player) co_return;
        player->ChangeMusic(player->GetSound(loop));
        player->PlayJustMusic(true);
    } catch (const std::exception& failure) {
        logEnded("intro", failure);
    }
}

engine::Task MusicManager::ambientCycle(engine::ObjRef<MusicManager> self, std::string bed,
                                        engine::CancelToken token) {
    try {
        self->startAmbientBed(bed);
        co_await homeRandomTracks(self, token);
    } catch (const std::exception& failure) {
        logEnded("ambient", failure);
    }
}

engine::Task MusicManager::homeRandomTracks(engine::ObjRef<MusicManager> self,
                                            engine::CancelToken token) {
    for (;;) {
        const int untilTrackMs = self->timeAmbient * 1000 - kRandomTrackGapMs;
        // A bed shorter than the gap cannot place its first track: the bed keeps looping.
        if (untilTrackMs < 0)
            throw std::runtime_error("ambient bed of " + std::to_string(self->timeAmbient) +
                                     " s is shorter than the track gap");
        co_await engine::delay(untilTrackMs, token);
        if (!self) co_return;
        self->ChangeMusic(self->drawTrack());
        self->PlayJustMusic(false);
        co_await engine::delay(kRandomTrackGapMs, token);
        if (!self) co_return;
        if (self->listTrack.empty()) {
            engine::log::info("----------StopJustMusic Home-----------");
            self->StopJustMusic();
            co_return;
        }
    }
}

engine::Task MusicManager::loopTrack(engine::ObjRef<MusicManager> self, std::string first,
                                     engine::CancelToken token) {
    try {
        for (;;) {
            self->fillPool(self->arrRandTrackHero);
            self->ChangeMusic(self->GetSound(first));
            self->PlayJustMusic(false);
            co_await engine::delay(waitMs(self->musicAudioClip, kRandomTrackGapMs), token);
            do {
                if (!self) co_return;
                self->ChangeMusic(self->drawTrack());
                self->PlayJustMusic(false);
                co_await engine::delay(waitMs(self->musicAudioClip, kRandomTrackGapMs), token);
                if (!self) co_return;
            } while (!self->listTrack.empty());
            engine::log::info("----------reload sound-----------");
            first = kHeroCycleRestart;  // whatever track began it
        }
    } catch (const std::exception& failure) {
        logEnded("hero cycle", failure);
    }
}

engine::Task MusicManager::splashTracks(engine::ObjRef<MusicManager> self) {
    try {
        for (;;) {
            // Tied to no token: Stop does not end it, only the empty pool does.
            self->ChangeMusic(self->drawTrack());
            self->PlayJustMusic(false);
            co_await engine::delay(waitMs(self->musicAudioClip, kSplashGapMs));
            if (!self) co_return;
            if (self->listTrack.empty()) {
                engine::log::warn("----------Het Sound -----------");
                co_return;
            }
        }
    } catch (const std::exception& failure) {
        logEnded("splash", failure);
    }
}
