#pragma once
// The skeletal animation component: a SkeletonModel (tracks, time scale, colour, sorting
// order) stepped by the animation service (AnimatedBehaviour.h). Track events, with their
// text, number, audio and volume payloads, are announced on onEvent and loop or animation
// ends on onComplete, after each step, in the model's order. Until skeleton data is set the
// component has no animation state: track calls are logged and ignored, while time scale,
// colour and sorting order are kept and carried over to the data set later.

#include <memory>
#include <string_view>

#include "platform/anim/AnimatedBehaviour.h"
#include "platform/anim/SkeletonModel.h"
#include "platform/core/Event.h"
#include "platform/core/Redraw.h"

namespace engine {

class SkeletonAnimation final : public AnimatedBehaviour {
public:
    using TrackNotice = SkeletonModel::TrackNotice;

    SkeletonAnimation();

    /// Replaces the skeleton; every track starts empty, in the setup pose.
    void setSkeletonData(std::shared_ptr<const SkeletonDataDef> data);
    /// Skeleton data has been set, so tracks can play.
    bool hasAnimationState() const { return hasData_; }

    bool setAnimation(int track, std::string_view animation, bool loop);
    void clearTrack(int track) {
        model_.clearTrack(track);
        redraw::mark();
    }
    void clearTracks() {
        model_.clearTracks();
        redraw::mark();
    }
    void setToSetupPose() {
        model_.setToSetupPose();
        redraw::mark();
    }
    bool inSetupPose() const { return model_.inSetupPose(); }
    /// Empty when the track plays nothing; a view valid until the data is replaced.
    std::string_view animationName(int track) const { return model_.animationName(track); }
    bool isLooping(int track) const { return model_.isLooping(track); }
    /// Seconds; an unknown animation is logged and lasts 0.
    float animationDuration(std::string_view animation) const;

    /// >= 0 (negative and NaN count as 0); default 1. Multiplies the frame delta.
    void setTimeScale(float scale) { model_.setTimeScale(scale); }
    float timeScale() const { return model_.timeScale(); }
    void setColor(SkeletonColor color) {
        model_.setColor(color);
        redraw::mark();
    }
    SkeletonColor color() const { return model_.color(); }
    void setSortingOrder(int order) {
        model_.setSortingOrder(order);
        redraw::mark();
    }
    int sortingOrder() const { return model_.sortingOrder(); }

    /// The notice's views are valid during the call only.
    Event<const TrackNotice&> onEvent;
    Event<const TrackNotice&> onComplete;

protected:
    /// A track that ends or moves on to a queued animation changes the drawn label.
    void advance(AnimTicks delta) override {
        const std::string_view before = model_.animationName(0);
        model_.step(delta);
        if (model_.animationName(0) != before) redraw::mark();
    }

private:
    void hookNotices();

    SkeletonModel model_;
    bool hasData_ = false;
};

}  // namespace engine
