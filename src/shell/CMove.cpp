#include "shell/CMove.h"

#include "platform/core/Transform.h"

namespace {

class MoveTrack final : public Abs_Anim::Track {
public:
    explicit MoveTrack(std::shared_ptr<CMove> channel) : channel_(std::move(channel)) {}

    void record() override {
        const engine::Transform* element = channel_->_transform.get();
        start_ = element ? channel_->positionOf(*element) : channel_->targetPosition;
    }
    void writeIn(float p) override {
        channel_->place(channel_->curve(start_, channel_->targetPosition, p));
    }
    void endIn() override { channel_->place(channel_->targetPosition); }
    void writeBack(float p) override {
        channel_->place(channel_->curve(channel_->targetPosition, start_, p));
    }
    void endBack() override { channel_->place(start_); }

private:
    std::shared_ptr<CMove> channel_;
    engine::Vec3 start_;
};

}  // namespace

void CMove::setTransform(engine::Transform* transform) {
    Abs_Anim::setTransform(transform);
    ReplaceTransform(transform);
}

void CMove::ReplaceTransform(engine::Transform* transform) {
    if (!enable || !transform) return;
    if (movetype == Movetype::MoveIn) {
        targetPosition = positionOf(*transform);
        place(targetPosition + Distance);
    } else {
        targetPosition = positionOf(*transform) + Distance;
    }
}

engine::Vec3 CMove::positionOf(const engine::Transform& transform) const {
    return localPosition ? transform.localPosition() : transform.position();
}

void CMove::place(engine::Vec3 position) const {
    engine::Transform* element = _transform.get();
    if (!element) return;
    if (localPosition)
        element->setLocalPosition(position);
    else
        element->setPosition(position);
}

std::unique_ptr<Abs_Anim::Track> CMove::makeTrack() {
    return std::make_unique<MoveTrack>(std::static_pointer_cast<CMove>(shared_from_this()));
}

engine::Task CMove::Task_PlayAnim() {
    return taskCycle(shared_from_this(), makeTrack(), {});
}

engine::Routine CMove::Mec_PlayAnimShortVer() {
    return shortCycle(shared_from_this(), makeTrack(), {});
}
