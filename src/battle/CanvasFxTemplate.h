#pragma once
// The battle view's screen-effects canvas: its own root "CanvasFx" under the battle object,
// drawn above the field, with the hidden dark layer, the hidden cut-in panel (its portrait
// and anchor) and the shake state machine.

namespace engine {
class GameObject;
}

/// Builds "CanvasFx" under the battle root and returns it.
engine::GameObject* buildCanvasFx(engine::GameObject& battleRoot);
