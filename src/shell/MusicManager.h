#pragma once
// The persistent music player: a music source and an ambient source routed to the mixer's
// "Master/Music" and "Master/Ambient" groups, the stored volumes applied to the mixer when it
// starts, and one operation per screen that starts that screen's soundtrack sequence.
//
// Sequences: an intro played once, a wait of its whole-second length (95.8 s waits 95 000 ms),
// then either a looped track or the ambient cycle: a looping bed with the home pool's tracks
// drawn at random over it, the first T - 10 s after the bed starts (T = the bed's whole-second
// length) and each next one T s after the previous; 10 s after the last one starts the music
// source stops and the bed loops on. The hero-screen cycle plays its first track, then the
// hero pool at random, each followed by 10 s of silence, and starts over from "10". The
// splash cycle plays its pool with 3 s gaps and ends with it; it ignores Stop.
//
// The waits are real-time millisecond tasks tied to `cts`: Stop cancels and releases it, and
// every operation that waits makes a fresh one, so a later sequence never meets an old one's
// tracks. A wait on a missing clip, or a bed under 10 s, ends its sequence (logged). Clips come
// from "Sounds/Soundtracks/" + name and are cached by name.
//
// One instance survives scene changes; a later copy destroys its own object. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Tasks.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

class MusicManager : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    static constexpr int kRandomTrackGapMs = 10'000;
    static constexpr int kSplashGapMs = 3'000;
    static constexpr std::string_view kHeroCycleRestart = "10";
    static constexpr std::string_view kResultJinglePath = "Sounds/Misc_UI/UI_sound/";

    /// The player; when none claimed the place, the first one in the loaded scenes.
    static MusicManager* Instance();
    /// The game's mixer: one for the run, shared by the player and the effect player.
    static std::shared_ptr<engine::AudioMixer> defaultMixer();

    /// The game's mixer unless the scene gives another before the player wakes.
    std::shared_ptr<engine::AudioMixer> audioMixer;
    std::shared_ptr<engine::AudioMixerGroup> musicOutput;
    std::shared_ptr<engine::AudioMixerGroup> ambientOutput;
    engine::ObjRef<engine::AudioSource> m_MusicAudioSource;
    engine::ObjRef<engine::AudioSource> m_AmbientAudioSource;
    /// The sources' own volumes, restored by the unmute operations.
    float musicVolume = 1.0f;
    float ambientVolume = 1.0f;
    Clip musicAudioClip;
    Clip ambientAudioClip;
    std::vector<std::string> arrRandTrack{"05", "06", "07", "24", "25", "26"};
    std::vector<std::string> arrRandTrackHero{"05", "06", "07", "24", "25", "26"};
    std::vector<std::string> arrRandTrackSplash{"19", "28", "38", "39", "20"};
    std::vector<std::string> arrRandTrackGamePlay{"33", "34", "35", "36", "37"};
    std::vector<std::string> arrAmbient{"04", "23"};
    /// The working pool random tracks are drawn from (and removed); shared by the cycles.
    std::vector<Clip> listTrack;
    /// Every soundtrack clip loaded so far.
    std::vector<Clip> audioClipArray;
    /// Whole seconds of the ambient bed last started.
    int timeAmbient = 0;
    /// Clips pushed over the music by PushClip; the top one plays.
    std::vector<Clip> m_MusicStack;

    /// Stops the ambient source, then the music source, then cancels and releases the running
    /// sequence's token; with the token already released that is logged and ignored.
    void Stop();

    // Screen operations (see the file comment for the sequences).
    void LoadMusicHome();           // ambient emptied; "03"; wait; cycle on "04"
    void PlayMusicShop();           // "14"; wait; cycle on "04"
    void PlayMusicTavern();         // "20"; wait; cycle on "04"
    void PlayMusicAscension();      // "16"; wait; cycle on "04"
    void PlayMusicMirage();         // "17"; wait; cycle on "04"
    void PlayMusicAdventure();      // "22"; wait; cycle on "23"
    void PlayMusicBlacksmith();     // silent music; cycle on "04" at once
    void PlayMusicIAP();            // "08"; wait; "09" looped
    void PlayMusicCampaign();       // ambient emptied; "27"; wait; "28" looped
    void PlayMusicGuild();          // "18"; wait; "19" looped
    void PlayMusicHut();            // "21" looped
    void PlayMusicTreasureHunt();   // ambient emptied; "29" looped
    void PlayMusicTower();          // ambient emptied; "30" looped
    void PlaySoundOnBatlteSetup();  // ambient emptied; "32" looped
    void PlaySoundGamePlay();       // ambient emptied; a random battle track looped
    void PlayMusicHeroList();       // hero-screen cycle from "10"
    void PlayMusicSage();           // hero-screen cycle from "11"
    void PlayMusicCelestial();      // hero-screen cycle from "12"
    /// The tutorial's track looped, the ambient source emptied.
    void LoopMusicTrack(std::string_view track);
    /// The result jingle ("Victory_02" or "You_Lose_06") once, loaded uncached.
    void PlaySoundSR(bool isWin);
    /// The splash cycle; it does not stop what plays.
    void PLaySoundSplashScene();

    // Sources.
    void ChangeMusic(Clip clip);
    void ChangeAmbient(Clip clip);
    void PlayJustMusic(bool isLoop);
    void PlayJustAmbient(bool isLoop);
    /// PlayJustAmbient, then PlayJustMusic.
    void Play(bool isLoop);
    void StopJustMusic();
    void StopJustAmbient();
    /// Plays a one-off clip over the music; when the pushed clips have played, the music clip
    /// comes back looped.
    void PushClip(Clip clip);

    // Volumes: at once, or by a fade of fadeTime seconds of game time.
    void Mute();
    void MuteJustAmbient();
    void MuteJustMusic();
    void Unmute();
    void UnmuteJustAmbient();
    void UnmuteJustMustic();
    void Mute(float fadeTime);
    void MuteJustAmbient(float fadeTime);
    void MuteJustMusic(float fadeTime);
    void Unmute(float fadeTime);
    void UnmuteJustAmbient(float fadeTime);
    void UnmuteJustMusic(float fadeTime);

    /// The cached clip named trackName, else path + trackName loaded and cached.
    Clip GetSound(std::string_view trackName, std::string_view path = "Sounds/Soundtracks/");

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Stop (and the ambient source emptied), then a fresh token for the sequence that follows.
    engine::CancelToken restart(bool emptyAmbient = false);
    void introThenAmbient(std::string_view intro, std::string_view bed, bool emptyAmbient = false);
    void introThenLoop(std::string_view intro, std::string_view loop, bool emptyAmbient = false);
    void playLooped(std::string_view track);
    void heroCycle(std::string_view first);
    void fillPool(const std::vector<std::string>& names);
    /// A random clip taken out of listTrack; none when it is empty.
    Clip drawTrack();
    void startAmbientBed(std::string_view bed);
    void fade(engine::ObjRef<engine::AudioSource> source, float finalVolume, float fadeTime);

    static engine::Task waitThenAmbient(engine::ObjRef<MusicManager> self, std::string bed,
                                        engine::CancelToken token);
    static engine::Task waitThenLoop(engine::ObjRef<MusicManager> self, std::string loop,
                                     engine::CancelToken token);
    static engine::Task ambientCycle(engine::ObjRef<MusicManager> self, std::string bed,
                                     engine::CancelToken token);
    static engine::Task homeRandomTracks(engine::ObjRef<MusicManager> self,
                                         engine::CancelToken token);
    static engine::Task loopTrack(engine::ObjRef<MusicManager> self, std::string first,
                                  engine::CancelToken token);
    static engine::Task splashTracks(engine::ObjRef<MusicManager> self);
    static engine::Routine volumeFade(engine::ObjRef<engine::AudioSource> source, float finalVolume,
                                      float fadeTime);
    void runTask(engine::Task task);

    static MusicManager* instance_;
    /// Empty once released by Stop, until the next operation that waits.
    std::optional<engine::CancelSource> cts{std::in_place};
    engine::Random random_;
    engine::RoutineHandle musicFade_;
    engine::RoutineHandle ambientFade_;
};
