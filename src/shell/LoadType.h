#pragma once
// What starts an animation sequencer's play (stored as a 32-bit integer in templates).

#include <cstdint>

enum class LoadType : std::int32_t {
    ComponentStarted = 0,  // one play on the element's first frame
    OnButtonClick = 1,     // each click on the element, ignored while a play runs
    EMPTY = 2,             // only PlayAnim
    OnEnable = 3,          // only PlayAnim; the move channel is never bound
    OnDisable = 4,         // only PlayAnim; the move channel is never bound
};
