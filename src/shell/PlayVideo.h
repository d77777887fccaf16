#pragma once
// The battle scene's skill-video player. Play pauses every routine of the game's scheduler,
// prepares "<content>/Videos/" + the caster's video + ".mp4" and, once prepared, shows the
// surface and the skip button, hides dfObjs and plays (at the battle speed when the player
// allows it; mirrored for a right-side caster, set afresh on every video). The end step runs
// once per video, on end, skip, error or failure: it resumes the scheduler's routines (a
// routine paused on its own stays paused), restores the screen and starts the caster's
// after-video routine. A Play while a video is in progress is refused and runs that caster's
// after-video routine at once, as when videos are off. Videos on or off is kept in the
// settings file under "isPlay". Main thread only.
//
// States: Idle (isEndVideo) -> Preparing (Play) -> Playing (prepared) -> Idle (end step).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class Image;
class VideoPlayer;
}  // namespace engine

class PlayVideo : public engine::Behaviour {
public:
    /// The caster's after-video step, started on the game's scheduler.
    using AfterVideo = std::function<engine::Routine()>;

    static PlayVideo* instance;

    /// The skip button, shown only while a video plays.
    engine::ObjRef<engine::Button> btnClick;
    /// The on/off toggle's icon, may be absent; its sprites for on and off.
    engine::ObjRef<engine::Image> iconPlayVideo;
    std::string iconEnVideo;
    std::string iconDisVideo;
    /// The surface the video shows on; shown only while a video plays.
    engine::ObjRef<engine::GameObject> plane;
    /// Hidden while a video plays.
    std::vector<engine::ObjRef<engine::GameObject>> dfObjs;
    engine::ObjRef<engine::VideoPlayer> videoPlayer;
    /// Skill videos are on.
    bool isPlay = true;
    /// No video is in progress.
    bool isEndVideo = true;
    /// The caster whose video plays: its after-video step and its side (team 1, the right).
    AfterVideo magic;
    bool isRight = false;

    /// Starts the video of a caster (see the file comment).
    void Play(std::string_view videoFile, bool isRight, AfterVideo magic);
    /// The skip button: stops the player and ends the video.
    void OnCLick();
    /// The toggle: flips isPlay, stores it and shows its icon.
    void OnOffVideo();
    /// The end step; does nothing when no video is in progress.
    void EndVideo();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void showIcon();
    void onPrepared();
    void startPlaying();
    void detachNotifications();
    static void startAfterVideo(const AfterVideo& step);

    std::uint32_t preparedListener_ = 0;
    std::uint32_t errorListener_ = 0;
    std::uint32_t endListener_ = 0;
};
