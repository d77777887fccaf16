#include "platform/anim/Animator.h"

#include <utility>

namespace engine {

void Animator::setController(std::shared_ptr<const AnimatorControllerDef> controller) {
    if (refuseWhileAdvancing("animator controller replaced from its own hook")) return;
    model_.reset();
    if (!controller) return;
    model_.emplace(std::move(controller));
    model_->setSpeed(speed_);
    model_->setEventHook([this](const AnimationEventKey& key) { callAnimationMethod(key); });
    model_->setStateEnterHook([this](std::string_view state) { onStateEnter.invoke(state); });
    model_->setStateExitHook([this](std::string_view state) { onStateExit.invoke(state); });
}

void Animator::SetTrigger(std::string_view name) {
    if (model_) model_->setTrigger(name);
}

void Animator::ResetTrigger(std::string_view name) {
    if (model_) model_->resetTrigger(name);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (model_) model_->setBool(name, value);
}

void Animator::SetInteger(std::string_view name, int value) {
    if (model_) model_->setInteger(name, value);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (model_) model_->setFloat(name, value);
}

bool Animator::GetBool(std::string_view name) const {
    return model_ && model_->getBool(name);
}

int Animator::GetInteger(std::string_view name) const {
    return model_ ? model_->getInteger(name) : 0;
}

float Animator::GetFloat(std::string_view name) const {
    return model_ ? model_->getFloat(name) : 0.0f;
}

void Animator::Play(std::string_view state) {
    if (model_) model_->play(state);
}

void Animator::setSpeed(float speed) {
    speed_ = speed > 0.0f ? speed : 0.0f;
    if (model_) model_->setSpeed(speed_);
}

std::string_view Animator::currentStateName() const {
    return model_ ? model_->currentStateName() : std::string_view{};
}

std::string_view Animator::currentClipName() const {
    return model_ ? model_->currentClipName() : std::string_view{};
}

double Animator::normalizedTime() const {
    return model_ ? model_->normalizedTime() : 0.0;
}

void Animator::advance(AnimTicks delta) {
    if (model_) model_->step(delta);
}

}  // namespace engine
