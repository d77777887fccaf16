#pragma once
// One key-bound button of a Key2Button: the object whose button the key presses, the key,
// and the wait before this entry's click in the auto cycle.

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/ui/KeyCode.h"

struct K2B {
    engine::ObjRef<engine::GameObject> btn;
    engine::KeyCode key = engine::KeyCode::None;
    /// Seconds of game time waited before this entry's click in the auto cycle.
    float time = 0.1f;
};
