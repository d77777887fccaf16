#include "InputScriptPlayer.h"

#include <algorithm>
#include <iostream>

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace {

using Kind = InputStep::Kind;
using engine::render::FingerAction;

bool isInput(Kind kind) {
    return kind == Kind::Tap || kind == Kind::Touch || kind == Kind::Drag || kind == Kind::Key ||
           kind == Kind::Text;
}

/// The events an input step posts: press, the moves of a drag, release.
int eventsOf(const InputStep& step) {
    if (step.kind == Kind::Text) return 1;
    return step.kind == Kind::Drag ? step.frames + 2 : 2;
}

engine::Vec2 between(engine::Vec2 from, engine::Vec2 to, float fraction) {
    return {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction};
}

std::string listed(const std::vector<std::string>& names) {
    if (names.empty()) return "none";
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(std::vector<InputStep> steps) : steps_(std::move(steps)) {}

std::string InputScriptPlayer::currentStep() const {
    if (index_ >= steps_.size()) return "the end";
    const InputStep& step = steps_[index_];
    return "line " + std::to_string(step.line) + " (" + describeStep(step) + ")";
}

void InputScriptPlayer::begin() {
    const InputStep& step = steps_[index_];
    started_ = true;
    framesInStep_ = 0;
    posted_ = 0;
    if (isInput(step.kind)) screensSinceInput_.clear();
    std::cout << "quorlith: input script " << currentStep() << std::endl;
}

void InputScriptPlayer::fail(const std::string& reason) {
    failure_ = "input script " + currentStep() + ": " + reason;
}

engine::Vec2 InputScriptPlayer::toPixels(engine::Vec2 point,
                                         const engine::render::Renderer& renderer) const {
    const engine::Vec2 size = renderer.size();
    return {point.x * size.x / kScriptCanvasWidth, point.y * size.y / kScriptCanvasHeight};
}

void InputScriptPlayer::postInput(engine::render::Renderer& renderer) {
    if (index_ >= steps_.size() || !failure_.empty()) return;
    if (!started_) begin();
    const InputStep& step = steps_[index_];
    if (!isInput(step.kind) || posted_ >= eventsOf(step)) return;
    const bool press = posted_ == 0;
    const bool release = posted_ == eventsOf(step) - 1;
    bool posted = false;
    switch (step.kind) {
        case Kind::Tap:
            posted = renderer.postMouseButton(toPixels(step.from, renderer), press);
            break;
        case Kind::Touch:
            if (press) ++nextFinger_;
            posted = renderer.postFinger(nextFinger_, press ? FingerAction::Down : FingerAction::Up,
                                         toPixels(step.from, renderer));
            break;
        case Kind::Drag: {
            const float fraction = static_cast<float>(posted_) / static_cast<float>(step.frames);
            const engine::Vec2 at = toPixels(between(step.from, step.to, fraction), renderer);
            posted = press || release ? renderer.postMouseButton(
                                            release ? toPixels(step.to, renderer) : at, press)
                                      : renderer.postMouseMove(at);
            break;
        }
        case Kind::Key:
            posted = renderer.postKey(step.key, press);
            break;
        case Kind::Text:
            posted = renderer.postText(step.name);
            break;
        default:
            break;
    }
    ++posted_;
    if (!posted) fail("the front end refused the event");
}

bool InputScriptPlayer::complete(std::string_view scene, const Shoot& shoot) {
    const InputStep& step = steps_[index_];
    switch (step.kind) {
        case Kind::Tap:
        case Kind::Touch:
        case Kind::Drag:
        case Kind::Key:
        case Kind::Text:
            return posted_ >= eventsOf(step);
        case Kind::Wait:
            return framesInStep_ >= step.frames;
        case Kind::WaitScene:
            if (scene == step.name) return true;
            if (framesInStep_ >= step.frames)
                fail("the active scene is still \"" + std::string(scene) + "\" after " +
                     std::to_string(step.frames) + " frames");
            return false;
        case Kind::WaitScreen: {
            const auto opened =
                std::find(screensSinceInput_.begin(), screensSinceInput_.end(), step.name);
            if (opened != screensSinceInput_.end()) {
                // Taken: a second wait for the same screen needs a second opening.
                screensSinceInput_.erase(screensSinceInput_.begin(), opened + 1);
                return true;
            }
            if (framesInStep_ >= step.frames)
                fail("the screen did not open within " + std::to_string(step.frames) +
                     " frames; opened since the last input: " + listed(screensSinceInput_));
            return false;
        }
        case Kind::WaitObject:
            if (engine::GameObject::find(step.name)) return true;
            if (framesInStep_ >= step.frames)
                fail("no active object \"" + step.name + "\" within " +
                     std::to_string(step.frames) + " frames");
            return false;
        case Kind::Screenshot:
            shoot(step.name);
            return true;
    }
    return false;
}

void InputScriptPlayer::afterFrame(std::string_view scene,
                                   const std::vector<std::string>& screensOpened,
                                   const Shoot& shoot) {
    if (!failure_.empty()) return;
    screensSinceInput_.insert(screensSinceInput_.end(), screensOpened.begin(), screensOpened.end());
    if (started_) ++framesInStep_;
    while (index_ < steps_.size()) {
        if (!started_) begin();
        if (!complete(scene, shoot)) return;
        ++index_;
        started_ = false;
    }
}
