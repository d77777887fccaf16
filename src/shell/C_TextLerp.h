#pragma once
// A number text that counts to a new value instead of jumping. Each frame it moves by
// anim x |distance| x frame time x battle speed x 10 (truncated, at least 1), never past the
// target, and shows the number with dots from 10000 up. One count at a time. Main thread only.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Text;
}

class C_TextLerp : public engine::Behaviour {
public:
    float anim = 0.1f;        // counting speed factor
    std::int32_t curVal = 0;  // the number shown
    engine::ObjRef<engine::Text> txt;
    engine::RoutineHandle handle;  // the running count

    /// Counts from the shown number to `value`; a running count stops first.
    void Value(std::int32_t value);

    /// Stops any count and shows 0 at once (a new fight's counter).
    void Reset();

    /// One count step's size: at least 1.
    std::int32_t stepFor(std::int32_t distance, float deltaTime) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine count(engine::ObjRef<C_TextLerp> self, std::int32_t target);
};
