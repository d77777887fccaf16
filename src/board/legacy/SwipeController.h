#pragma once
// A component of the older screens that has no behaviour.

#include "platform/core/Behaviour.h"

namespace PuzzleGamePlay {

class SwipeController : public engine::Behaviour {};

}  // namespace PuzzleGamePlay
