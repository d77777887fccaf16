#pragma once
// The mission board screen, as far as the timed mission puzzle reads it: the accepted
// mission's hash, time limit and score goal. The static Instance is the screen while it
// exists. Main thread only.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

class Script_Mission : public engine::Behaviour {
public:
    static Script_Mission* Instance;

    std::string cacheHash;
    /// Play seconds of the accepted mission.
    std::int32_t cacheTime = 0;
    /// Its score goal, in points.
    std::int32_t cacheGoal = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
};
