#pragma once
// One timed effect entry of a fighter (or of a C_FX holder): after `delay` game seconds the
// effect restarts, or a copy of it is made and kept; a looping one stops after `duration`.

#include <string>

#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
}

struct FxHero {
    engine::ObjRef<engine::GameObject> fx;
    float duration = 0;  // seconds of game time
    float delay = 0;     // seconds of game time
    bool isLoop = false;
    bool isClone = false;
    /// The template `fx` was made from: the copy of a cloning entry (objects have no copy).
    std::string fxTemplate;

    /// Runs the entry once; waits are divided by the battle speed.
    static engine::Routine _PlayAsync(FxHero entry);
};
