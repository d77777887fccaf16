/*
 * Finds the length of a clip and runs a clock against it. prepare() resolves the url at once and
 * queues a notice; VideoService then steps each enrolled player in the audio phase, where step()
 * moves the time on and deliver() hands the queued notices to the event handlers. Handlers are
 * therefore called from deliver() and not from inside prepare() or play(). A play() that had to
 * prepare first starts only when its notice is delivered.
 */
#include "platform/media/VideoPlayer.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Time.h"
#include "platform/media/MediaFileInfo.h"
#include "platform/media/MediaManifest.h"

namespace engine {
namespace {

// Upper bound, 64 MiB, on the memory a size field in the file can make the reader allocate.
constexpr std::uint64_t kLargestMovieHeader = 64ull << 20;

// Most significant byte first: 00 00 01 00 gives 256.
std::uint64_t bigEndian(const unsigned char* bytes, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value = (value << 8) | bytes[i];
    return value;
}

// Walks the top-level boxes of the file without reading their bodies, and reads only "moov".
std::optional<double> readMp4FileDuration(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(0, std::ios::end);
    const auto fileSize = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
    std::uint64_t at = 0;
    // The subtraction cannot wrap, because each size is cut to the bytes left before it is added
    // to `at`.
    while (in && fileSize - at >= 8) {
        unsigned char header[16];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(header), 8)) return std::nullopt;
        // A box starts with a 4-byte size, header included, and a 4-byte type. Size 1 means the
        // real size follows as 8 more bytes; size 0 means the box runs to the end of the file.
        std::uint64_t size = bigEndian(header, 4);
        if (size == 1) {
            if (!in.read(reinterpret_cast<char*>(header + 8), 8)) return std::nullopt;
            size = bigEndian(header + 8, 8);
        } else if (size == 0) {
            size = fileSize - at;
        }
        // A size below the header's own 8 bytes is malformed, and a size of 0 here would keep the
        // loop at the same box forever.
        if (size < 8) return std::nullopt;
        size = std::min(size, fileSize - at);
        if (std::string_view(reinterpret_cast<const char*>(header + 4), 4) == "moov") {
            if (size > kLargestMovieHeader) return std::nullopt;
            std::vector<std::uint8_t> movie(static_cast<std::size_t>(size));
            in.seekg(static_cast<std::streamoff>(at));
            if (!in.read(reinterpret_cast<char*>(movie.data()), static_cast<std::streamsize>(size)))
                return std::nullopt;
            return media::readMp4Duration(movie);
        }
        at += size;
    }
    return std::nullopt;
}

struct Resolved {
    std::optional<double> length;
    std::string error;
};

Resolved resolveVideo(std::string_view url) {
    if (url.empty()) return {std::nullopt, "no video url"};
    if (url.rfind("file://", 0) == 0) {
        url.remove_prefix(7);
    } else if (url.find("://") != std::string_view::npos) {
        return {std::nullopt, "unsupported video url " + std::string(url)};
    }
    const std::filesystem::path file{std::string(url)};
    // Compared by whole component, so a name such as "a..b.mp4" passes.
    for (const auto& part : file) {
        if (part == "..")
            return {std::nullopt, "video url " + std::string(url) + " leaves its folder"};
    }
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as no file and
    // goes on to the manifest. A file that exists but has no readable duration is an error and
    // does not fall back to it.
    if (std::filesystem::is_regular_file(file, error)) {
        if (const auto length = readMp4FileDuration(file)) return {length, {}};
        return {std::nullopt, "video " + std::string(url) + " has no readable duration"};
    }
    if (const auto entry =
            media::findManifestEntry("Videos/manifest.json", "videos", file.filename().string())) {
        return {entry->length, {}};
    }
    return {std::nullopt, "video " + std::string(url) + " not found"};
}

}  // namespace

// Steps every video player at FramePhase::Audio, in the order they awoke. Registered with the
// first player, and again after Engine::reset dropped it (the closure's token expires then).
class VideoService {
public:
    static VideoService& instance() {
        static VideoService service;
        return service;
    }

    void enrol(VideoPlayer& player) {
        if (serviceToken_.expired()) {
            // Once this call returns, the service closure is the token's only owner, so the weak
            // pointer expires exactly when the engine drops the closure.
            auto token = std::make_shared<int>(0);
            serviceToken_ = token;
            players_.clear();
            Engine::addService(FramePhase::Audio, "video", [token] { instance().stepAll(); });
        }
        players_.emplace_back(&player);
    }

private:
    void stepAll() {
        const std::int64_t delta = Time::unscaledDeltaTimeMicros();
        // Handlers may awaken new players, which grows the list: the index stays usable and the
        // fixed count leaves newcomers for the next frame.
        const std::size_t count = players_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (VideoPlayer* player = players_[i].get()) player->step(delta);
        }
        std::erase_if(players_, [](const ObjRef<VideoPlayer>& player) { return !player.valid(); });
    }

    std::vector<ObjRef<VideoPlayer>> players_;
    std::weak_ptr<int> serviceToken_;
};

void VideoPlayer::Awake() {
    VideoService::instance().enrol(*this);
}

void VideoPlayer::OnDisable() {
    if (isPlaying()) stop();
}

void VideoPlayer::setUrl(std::string url) {
    if (url == url_) return;
    url_ = std::move(url);
    stop();
}

void VideoPlayer::prepare() {
    const Resolved resolved = resolveVideo(url_);
    if (!resolved.length) {
        log::error(resolved.error);
        state_ = State::Idle;
        playWhenPrepared_ = false;
        notices_.push_back({NoticeKind::Error, resolved.error});
        return;
    }
    length_ = *resolved.length;
    time_ = std::min(time_, length_);
    // Preparing again during playback refreshes the length and leaves the player playing.
    if (state_ == State::Idle) state_ = State::Prepared;
    notices_.push_back({NoticeKind::Prepared, {}});
}

void VideoPlayer::setPlaybackSpeed(float speed) {
    speed_ = speed > 0.0f ? speed : 0.0f;
}

void VideoPlayer::setTime(double seconds) {
    // The comparison is false for NaN, which std::clamp alone would let through. Before
    // preparation the length is 0, so the time becomes 0 too.
    time_ = std::clamp(seconds > 0.0 ? seconds : 0.0, 0.0, length_);
}

void VideoPlayer::play() {
    if (!isActiveAndEnabled()) {
        log::warn("video player on ", name(), " is not active and enabled; play ignored");
        return;
    }
    if (!isPrepared()) {
        playWhenPrepared_ = true;
        prepare();
        return;
    }
    if (time_ >= length_) time_ = 0.0;  // played to the end before: from the start again
    state_ = State::Playing;
    startedInFrame_ = Time::frameCount();
}

void VideoPlayer::stop() {
    state_ = State::Idle;
    playWhenPrepared_ = false;
    time_ = 0.0;
    length_ = 0.0;
}

void VideoPlayer::step(std::int64_t unscaledDeltaMicros) {
    if (state_ == State::Playing && startedInFrame_ != Time::frameCount()) {
        // A step of 16,000 microseconds at speed 2 adds 0.032 seconds.
        time_ += static_cast<double>(unscaledDeltaMicros) / 1e6 * speed_;
        if (time_ >= length_) {
            time_ = length_;
            // Going back to Prepared keeps the length, so the next play() starts again without
            // resolving the url.
            state_ = State::Prepared;
            notices_.push_back({NoticeKind::End, {}});
        }
    }
    deliver();
}

void VideoPlayer::deliver() {
    std::swap(notices_, delivering_);  // notices made by the handlers wait for the next frame
    const ObjRef<VideoPlayer> self(this);
    const CallbackScope inCallback(gameObject());
    for (const Notice& notice : delivering_) {
        if (!self) break;  // a handler destroyed the player
        switch (notice.kind) {
            case NoticeKind::Prepared:
                // stop() clears the flag, so a play() cancelled before this point does not start.
                // Playback begins before the handlers run, and they already see isPlaying() as
                // true.
                if (playWhenPrepared_ && state_ == State::Prepared) {
                    playWhenPrepared_ = false;
                    state_ = State::Playing;
                    startedInFrame_ = Time::frameCount();
                }
                prepareCompleted.invoke(*this);
                break;
            case NoticeKind::Error:
                errorReceived.invoke(*this, notice.message);
                break;
            case NoticeKind::End:
                loopPointReached.invoke(*this);
                break;
        }
    }
    // The list must be empty before the next swap, or old notices would land in notices_ and be
    // delivered again. A destroyed player's members are left alone.
    if (self.valid()) delivering_.clear();
}

}  // namespace engine
