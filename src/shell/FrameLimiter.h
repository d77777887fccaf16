#pragma once
// Limits the frame rate to desiredFPS (vertical sync off). The front end's frame pacer sleeps
// to the engine's target rate, so the limit costs no busy wait on the main thread; while
// desiredFPS is 1 or more the target is kept at it every frame, whoever changed it.

#include "platform/core/Behaviour.h"

class FrameLimiter : public engine::Behaviour {
public:
    /// Frames a second; 0 or below leaves the front end's own rate.
    int desiredFPS = 60;

protected:
    void Awake() override;
    void Update() override;
};
