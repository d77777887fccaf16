#include "shell/CScale.h"

#include "platform/core/Transform.h"

namespace {

constexpr Abs_Anim::CycleRules kScaleRules{.inPhaseIncludesEnd = false, .recordEveryPass = true};

class ScaleTrack final : public Abs_Anim::Track {
public:
    explicit ScaleTrack(std::shared_ptr<CScale> channel) : channel_(std::move(channel)) {}

    void record() override {
        const engine::Vec2 set = channel_->TargetScale;
        const engine::Vec3 current = channel_->requireTransform().localScale();
        if (channel_->scaletype == CScale::Scaletype::ScaleIn) {
            start_ = set;
            end_ = {current.x, current.y};
            write(start_);
        } else {
            start_ = {current.x, current.y};
            end_ = set;
        }
    }
    void writeIn(float p) override { write(channel_->curve(start_, end_, p)); }
    void endIn() override { write(end_); }
    void writeBack(float p) override { write(channel_->curve(end_, start_, p)); }
    void endBack() override { write(start_); }

private:
    void write(engine::Vec2 scale) const {
        channel_->requireTransform().setLocalScale({scale.x, scale.y, 1.0f});
    }

    std::shared_ptr<CScale> channel_;
    engine::Vec2 start_;
    engine::Vec2 end_;
};

}  // namespace

std::unique_ptr<Abs_Anim::Track> CScale::makeTrack() {
    return std::make_unique<ScaleTrack>(std::static_pointer_cast<CScale>(shared_from_this()));
}

engine::Task CScale::Task_PlayAnim() {
    return taskCycle(shared_from_this(), makeTrack(), kScaleRules);
}

engine::Routine CScale::Mec_PlayAnimShortVer() {
    return shortCycle(shared_from_this(), makeTrack(), kScaleRules);
}
