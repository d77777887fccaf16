#pragma once
// The battle view's extras: the dark gate score counters (counting texts), the candy counter
// with its icon and the flying candy templates, and the skill video player with its on/off
// toggle; and the versus intro's portrait cell template.

namespace engine {
class GameObject;
}
class FightingUI;
class PlayGame;

struct BattleExtrasTemplate {
    static constexpr const char* kCandy = "Prefabs/Battle/Candy";
    static constexpr const char* kCandyRealm = "Prefabs/Battle/CandyDR";
    static constexpr const char* kCandySprite = "Sprites/Battle/Candy";
    static constexpr const char* kVideoOnSprite = "Sprites/Battle/VideoOn";
    static constexpr const char* kVideoOffSprite = "Sprites/Battle/VideoOff";

    /// The two candy templates and the versus cell.
    static void registerAll();
    /// Builds the extras under the battle root and its screen; binds playback's fields.
    static void build(engine::GameObject& battle, FightingUI& screen, PlayGame& playback);
};
