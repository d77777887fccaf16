#include "platform/anim/SkeletonAnimation.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Redraw.h"

namespace engine {
namespace {

std::shared_ptr<const SkeletonDataDef> emptySkeleton() {
    static const auto empty = std::make_shared<const SkeletonDataDef>();
    return empty;
}

}  // namespace

SkeletonAnimation::SkeletonAnimation() : model_(emptySkeleton()) {
    hookNotices();
}

void SkeletonAnimation::setSkeletonData(std::shared_ptr<const SkeletonDataDef> data) {
    if (refuseWhileAdvancing("skeleton data replaced from its own event")) return;
    redraw::mark();
    const bool given = data != nullptr;
    SkeletonModel next(given ? std::move(data) : emptySkeleton());
    next.setTimeScale(model_.timeScale());
    next.setColor(model_.color());
    next.setSortingOrder(model_.sortingOrder());
    hasData_ = given;
    model_ = std::move(next);
    hookNotices();
}

bool SkeletonAnimation::setAnimation(int track, std::string_view animation, bool loop) {
    DATA_FAIL_IF(!hasData_, false, "skeleton on ", name(), " has no data for animation ",
                 animation);
    redraw::mark();
    return model_.setAnimation(track, animation, loop);
}

float SkeletonAnimation::animationDuration(std::string_view animation) const {
    return static_cast<float>(static_cast<double>(model_.animationDuration(animation)) /
                              kAnimTicksPerSecond);
}

void SkeletonAnimation::hookNotices() {
    model_.setHook([this](const TrackNotice& notice) {
        (notice.kind == TrackNotice::Kind::Event ? onEvent : onComplete).invoke(notice);
    });
}

}  // namespace engine
