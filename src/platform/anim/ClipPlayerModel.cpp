#include "platform/anim/ClipPlayerModel.h"

#include "platform/core/Log.h"

namespace engine {

ClipPlayerModel::ClipPlayerModel(std::vector<AnimationClipDef> clips)
    : clips_(std::move(clips)), speeds_(clips_.size(), 1.0f) {
    for (AnimationClipDef& clip : clips_) sortEvents(clip);
}

int ClipPlayerModel::index(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool ClipPlayerModel::play(std::string_view name) {
    const int clip = index(name);
    DATA_FAIL_IF(clip < 0, false, "clip player: no clip ", name);
    current_ = clip;
    cursor_.restart();
    scaler_.reset();
    return true;
}

void ClipPlayerModel::stop() {
    current_ = -1;
}

bool ClipPlayerModel::isPlaying(std::string_view name) const {
    return current_ >= 0 && clips_[static_cast<std::size_t>(current_)].name == name;
}

std::string_view ClipPlayerModel::currentClipName() const {
    return current_ < 0 ? std::string_view{} : clips_[static_cast<std::size_t>(current_)].name;
}

AnimTicks ClipPlayerModel::clipLength(std::string_view name) const {
    const int clip = index(name);
    DATA_FAIL_IF(clip < 0, 0, "clip player: no clip ", name);
    return clips_[static_cast<std::size_t>(clip)].length;
}

void ClipPlayerModel::setSpeed(std::string_view name, float speed) {
    const int clip = index(name);
    DATA_FAIL_IF_VOID(clip < 0, "clip player: no clip ", name);
    speeds_[static_cast<std::size_t>(clip)] = speed > 0.0f ? speed : 0.0f;
}

void ClipPlayerModel::setSpeedOfAll(float speed) {
    for (float& each : speeds_) each = speed > 0.0f ? speed : 0.0f;
}

std::string_view ClipPlayerModel::defaultClipName() const {
    return clips_.empty() ? std::string_view() : std::string_view(clips_.front().name);
}

float ClipPlayerModel::speed(std::string_view name) const {
    const int clip = index(name);
    DATA_FAIL_IF(clip < 0, 0.0f, "clip player: no clip ", name);
    return speeds_[static_cast<std::size_t>(clip)];
}

void ClipPlayerModel::step(AnimTicks delta) {
    if (current_ < 0) return;
    const auto clip = static_cast<std::size_t>(current_);
    fired_.clear();
    if (cursor_.advance(clips_[clip], scaler_.scale(delta, speeds_[clip]), fired_).finished)
        current_ = -1;
    // Keys point into clips_, which never changes size, so the hook may play or stop freely.
    draining_.swap(fired_);
    for (const AnimationEventKey* key : draining_) {
        if (onEvent_) onEvent_(*key);
    }
    draining_.clear();
}

}  // namespace engine
