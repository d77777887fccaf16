#include "shell/FrameLimiter.h"

#include "platform/core/FrameRate.h"

void FrameLimiter::Awake() {
    engine::FrameRate::setTarget(desiredFPS);
    engine::FrameRate::setVSyncCount(0);
}

void FrameLimiter::Update() {
    if (desiredFPS >= 1 && engine::FrameRate::target() != desiredFPS)
        engine::FrameRate::setTarget(desiredFPS);
}
