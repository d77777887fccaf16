#pragma once
// An element that plays its fade clip each time it is shown and hides itself when the clip is
// over (game time). Without a clip player or a "fade" clip it hides on the next frame (logged).
// Hiding it earlier drops the pending hide. Main thread only.

#include "platform/core/Behaviour.h"

class fadetoInactive : public engine::Behaviour {
public:
    static constexpr const char* kClip = "fade";

protected:
    void OnEnable() override;
};
