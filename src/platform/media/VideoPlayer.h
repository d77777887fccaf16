#pragma once
// A video player that keeps time without drawing: it prepares a clip (finding its length),
// plays it for that length at its playback speed and reports the end. The url is a local
// file path, optionally as "file://"; its length comes from the file's MP4 movie header, or,
// when there is no such file, from the entry of its file name in
// <content>/Videos/manifest.json: {"videos": [{"path": "skill.mp4", "length": 3.5}]}.
//
// Preparing happens in prepare() (or in play() when not prepared); its outcome, like the end
// of playback, is announced at FramePhase::Audio of that frame: prepareCompleted, or
// errorReceived with a message (no url, another scheme, a ".." component, no file and no
// manifest entry, an unreadable header). Time runs on the unscaled clock times the playback
// speed, from the frame after play() on; at the end the player stops with its time at the
// length and announces loopPointReached. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace engine {

class VideoPlayer final : public Behaviour {
public:
    /// A new url stops playback and drops the preparation.
    void setUrl(std::string url);
    const std::string& url() const { return url_; }

    void prepare();
    bool isPrepared() const { return state_ == State::Prepared || state_ == State::Playing; }
    bool canSetPlaybackSpeed() const { return true; }
    /// >= 0 (negative and NaN count as 0); default 1.
    void setPlaybackSpeed(float speed);
    float playbackSpeed() const { return speed_; }

    /// Seconds into the clip; setTime clamps to [0, length].
    double time() const { return time_; }
    void setTime(double seconds);
    /// Seconds; 0 until prepared.
    double length() const { return length_; }

    /// Plays from time() (from 0 when that is the end), preparing first when needed. Refused
    /// (logged) unless active and enabled.
    void play();
    /// Stops, rewinds to 0 and drops the preparation.
    void stop();
    bool isPlaying() const { return state_ == State::Playing; }

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&, const std::string&> errorReceived;
    Event<VideoPlayer&> loopPointReached;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    friend class VideoService;
    enum class State { Idle, Prepared, Playing };
    enum class NoticeKind { Prepared, Error, End };
    struct Notice {
        NoticeKind kind;
        std::string message;
    };

    void step(std::int64_t unscaledDeltaMicros);
    void deliver();

    std::string url_;
    State state_ = State::Idle;
    bool playWhenPrepared_ = false;
    double length_ = 0.0;
    double time_ = 0.0;
    float speed_ = 1.0f;
    std::int64_t startedInFrame_ = 0;
    std::vector<Notice> notices_;
    std::vector<Notice> delivering_;
};

}  // namespace engine
