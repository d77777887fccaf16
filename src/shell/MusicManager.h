#pragma once
// The persistent music player: a music source and an ambient source routed to the mixer's
// "Master/Music" and "Master/Ambient" groups, the stored volumes applied to the mixer when it
// starts, and the soundtrack sequences of the home town and the adventure map.
//
// A sequence is an intro played once, a wait of its whole-second length, then the ambient
// cycle: a looping bed with the home pool's tracks drawn at random over it, the first T - 10 s
// after the bed starts (T = the bed's whole-second length) and each next one T s after the
// previous; 10 s after the last track starts the music source stops. The waits are real-time
// millisecond tasks tied to `cts`: Stop cancels it, so a later sequence never meets an old
// one's tracks. Clips come from "Sounds/Soundtracks/" + name and are cached by name.
//
// One instance survives scene changes; a later copy destroys its own object. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Random.h"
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

    /// The player; when none claimed the place, the first one in the loaded scenes.
    static MusicManager* Instance();

    /// The game's mixer unless the scene gives another before the player wakes.
    std::shared_ptr<engine::AudioMixer> audioMixer;
    std::shared_ptr<engine::AudioMixerGroup> musicOutput;
    std::shared_ptr<engine::AudioMixerGroup> ambientOutput;
    engine::ObjRef<engine::AudioSource> m_MusicAudioSource;
    engine::ObjRef<engine::AudioSource> m_AmbientAudioSource;
    float musicVolume = 1.0f;
    float ambientVolume = 1.0f;
    Clip musicAudioClip;
    Clip ambientAudioClip;
    std::vector<std::string> arrRandTrack{"05", "06", "07", "24", "25", "26"};
    std::vector<std::string> arrAmbient{"04", "23"};
    /// The working pool random tracks are drawn from (and removed).
    std::vector<Clip> listTrack;
    /// Every soundtrack clip loaded so far.
    std::vector<Clip> audioClipArray;
    /// Whole seconds of the ambient bed last started.
    int timeAmbient = 0;

    /// Stops the ambient source, then the music source, and cancels the running sequence.
    void Stop();
    /// Home: "03" once, then the ambient cycle on "04".
    void LoadMusicHome();
    /// Adventure map: "22" once, then the ambient cycle on "23".
    void PlayMusicAdventure();

    void ChangeMusic(Clip clip);
    void ChangeAmbient(Clip clip);
    void PlayJustMusic(bool isLoop);
    void PlayJustAmbient(bool isLoop);
    void StopJustMusic();
    void StopJustAmbient();
    /// The cached clip named trackName, else path + trackName loaded and cached.
    Clip GetSound(std::string_view trackName, std::string_view path = "Sounds/Soundtracks/");

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void introThenAmbient(std::string_view intro, std::string_view bed);
    /// A random clip taken out of listTrack; none when it is empty.
    Clip drawTrack();
    static engine::Task introSequence(engine::ObjRef<MusicManager> self, std::string bed,
                                      int waitMs, engine::CancelToken token);
    static engine::Task homeRandomTracks(engine::ObjRef<MusicManager> self,
                                         engine::CancelToken token);
    void startAmbientBed(std::string_view bed);
    void runTask(engine::Task task);

    static MusicManager* instance_;
    engine::CancelSource cts;
    engine::Random random_;
};
