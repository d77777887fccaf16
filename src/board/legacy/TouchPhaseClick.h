#pragma once
// A touch logger of the older screens: the first touch's start, movement and end.

#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"

namespace PuzzleGamePlay {

class TouchPhaseClick : public engine::Behaviour {
public:
    engine::Vec2 startPos{};
    engine::Vec2 direction{};
    engine::Vec2 endPos{};

    /// A mouse press on this object.
    void OnMouseDown();

protected:
    void Update() override;
};

}  // namespace PuzzleGamePlay
