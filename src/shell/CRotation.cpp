#include "shell/CRotation.h"

#include "platform/core/Transform.h"

namespace {

class RotationTrack final : public Abs_Anim::Track {
public:
    explicit RotationTrack(std::shared_ptr<CRotation> channel) : channel_(std::move(channel)) {}

    void record() override {
        engine::Transform& element = channel_->requireTransform();
        if (channel_->rotationType == CRotation::RotationType::RotationIn) {
            start_ = channel_->Rotation;
            end_ = element.eulerAngles();
            element.setEulerAngles(start_);
        } else {
            start_ = element.eulerAngles();
            end_ = start_ + channel_->Rotation;
        }
    }
    void writeIn(float p) override { write(channel_->curve(start_, end_, p)); }
    void endIn() override { write(end_); }
    void writeBack(float p) override { write(channel_->curve(end_, start_, p)); }
    void endBack() override { write(start_); }

private:
    void write(engine::Vec3 angles) const { channel_->requireTransform().setEulerAngles(angles); }

    std::shared_ptr<CRotation> channel_;
    engine::Vec3 start_;
    engine::Vec3 end_;
};

}  // namespace

engine::Task CRotation::Task_PlayAnim() {
    return taskCycle(
        shared_from_this(),
        std::make_unique<RotationTrack>(std::static_pointer_cast<CRotation>(shared_from_this())),
        {});
}
