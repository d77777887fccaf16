/*
 * Logs the first touch on each frame that has one, and remembers where it began, how far it has
 * moved and where it ended.
 */
#include "board/legacy/TouchPhaseClick.h"

#include "platform/core/Log.h"
#include "platform/ui/Input.h"

namespace PuzzleGamePlay {

void TouchPhaseClick::Update() {
    const int count = engine::Input::touchCount();
    if (count <= 0) return;
    engine::log::info("---------------Input.touchCount: ", count);
    const engine::Touch& touch = engine::Input::getTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            startPos = touch.position;
            engine::log::info("Begun ");
            break;
        case engine::TouchPhase::Moved:
            // Measured from the start of the touch, not from the last frame: begun at (10, 10) and
            // now at (14, 7) gives (4, -3).
            direction = touch.position - startPos;
            engine::log::info("Moving ");
            break;
        case engine::TouchPhase::Ended:
            endPos = touch.position;
            engine::log::info("Ending ");
            break;
        default:
            break;
    }
}

void TouchPhaseClick::OnMouseDown() {
    engine::log::info("Ending ");
}

}  // namespace PuzzleGamePlay
