#pragma once
// The play view's playback object under the battle root: the fighting field with the
// formation anchors of both sides (ordinary, DarkRealm, EndlessNight and monster-hunt
// layouts), the two side middles and the PlayGame controller.

namespace engine {
class GameObject;
}

/// Builds "PlayGame" under the battle root and returns it.
engine::GameObject* buildPlayGame(engine::GameObject& battleRoot);
