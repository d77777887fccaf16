#include "platform/anim/ClipPlayer.h"

#include <utility>

namespace engine {

ClipPlayer::ClipPlayer() : model_({}) {
    hookEvents();
}

void ClipPlayer::setClips(std::vector<AnimationClipDef> clips) {
    if (refuseWhileAdvancing("clip player's clips replaced from its own event")) return;
    model_ = ClipPlayerModel(std::move(clips));
    hookEvents();
}

float ClipPlayer::clipLength(std::string_view name) const {
    return static_cast<float>(static_cast<double>(model_.clipLength(name)) / kAnimTicksPerSecond);
}

void ClipPlayer::hookEvents() {
    model_.setEventHook([this](const AnimationEventKey& key) { callAnimationMethod(key); });
}

}  // namespace engine
