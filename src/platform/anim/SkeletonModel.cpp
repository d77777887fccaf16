#include "platform/anim/SkeletonModel.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace engine {

SkeletonModel::SkeletonModel(std::shared_ptr<const SkeletonDataDef> data) : data_(std::move(data)) {
    ENGINE_ASSERT(data_ != nullptr, "SkeletonModel needs skeleton data");
}

int SkeletonModel::index(std::string_view animation) const {
    if (!data_) return -1;
    for (std::size_t i = 0; i < data_->animations.size(); ++i) {
        if (data_->animations[i].name == animation) return static_cast<int>(i);
    }
    return -1;
}

const SkeletonModel::Track* SkeletonModel::track(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= tracks_.size()) return nullptr;
    const Track& found = tracks_[static_cast<std::size_t>(index)];
    return found.animation >= 0 ? &found : nullptr;
}

bool SkeletonModel::setAnimation(int trackIndex, std::string_view animation, bool loop) {
    ENGINE_ASSERT(trackIndex >= 0 && trackIndex < kMaxTracks, "skeleton track out of range");
    if (trackIndex < 0 || trackIndex >= kMaxTracks) return false;
    const int found = index(animation);
    DATA_FAIL_IF(found < 0, false, "skeleton ", data_ ? data_->name : "", ": no animation ",
                 animation);
    if (tracks_.size() <= static_cast<std::size_t>(trackIndex))
        tracks_.resize(static_cast<std::size_t>(trackIndex) + 1);
    Track& track = tracks_[static_cast<std::size_t>(trackIndex)];
    track = Track{found, loop, {}, {}};
    setupPose_ = false;
    return true;
}

void SkeletonModel::clearTrack(int trackIndex) {
    if (trackIndex >= 0 && static_cast<std::size_t>(trackIndex) < tracks_.size()) {
        tracks_[static_cast<std::size_t>(trackIndex)] = Track{};
    }
}

void SkeletonModel::clearTracks() {
    for (Track& track : tracks_) track = Track{};
}

std::string_view SkeletonModel::animationName(int trackIndex) const {
    const Track* found = track(trackIndex);
    return found ? std::string_view(
                       data_->animations[static_cast<std::size_t>(found->animation)].name)
                 : std::string_view{};
}

bool SkeletonModel::isLooping(int trackIndex) const {
    const Track* found = track(trackIndex);
    return found && found->loop;
}

AnimTicks SkeletonModel::trackTime(int trackIndex) const {
    const Track* found = track(trackIndex);
    return found ? found->cursor.time() : 0;
}

AnimTicks SkeletonModel::animationDuration(std::string_view animation) const {
    const int found = index(animation);
    DATA_FAIL_IF(found < 0, 0, "skeleton ", data_ ? data_->name : "", ": no animation ", animation);
    return data_->animations[static_cast<std::size_t>(found)].length;
}

void SkeletonModel::setTimeScale(float scale) {
    timeScale_ = scale > 0.0f ? scale : 0.0f;
}

void SkeletonModel::step(AnimTicks delta) {
    for (std::size_t t = 0; t < tracks_.size(); ++t) {
        Track& track = tracks_[t];
        if (track.animation < 0 || track.cursor.finished()) continue;
        const AnimationClipDef& clip = data_->animations[static_cast<std::size_t>(track.animation)];
        fired_.clear();
        const auto advance =
            track.cursor.advance(clip, track.loop, track.scaler.scale(delta, timeScale_), fired_);
        const int trackNumber = static_cast<int>(t);
        for (const AnimationEventKey* key : fired_) {
            notices_.push_back({TrackNotice::Kind::Event, trackNumber, track.animation, key});
        }
        const std::int64_t completions =
            advance.finished ? 1 : std::min(advance.loopsCompleted, kMaxLoopsFiredPerAdvance);
        for (std::int64_t i = 0; i < completions; ++i) {
            notices_.push_back(
                {TrackNotice::Kind::Complete, trackNumber, track.animation, nullptr});
        }
    }
    draining_.clear();
    draining_.swap(notices_);
    for (const Notice& notice : draining_) {
        if (!hook_) break;
        hook_({notice.kind, notice.track,
               data_->animations[static_cast<std::size_t>(notice.animation)].name, notice.key});
    }
    draining_.clear();
}

}  // namespace engine
