#pragma once
// The board's object templates built in code: the gem view, the effects of the cascade (one
// explosion and one recolour puff per element, the bomb blast, the lightning bolt) and the
// energy orbs. Their art is assets; here they carry the components, clip names and animation
// names the board plays.

namespace PuzzleGamePlay::BoardTemplates {

/// The battle board: the controller on its root, the shown and hidden main object with the
/// gems' container, and the board's own canvas with its move-count text.
inline constexpr const char* kBoard = "Prefabs/Board/BoardPuzzle";
inline constexpr const char* kGemView = "Prefabs/Board/PuzzleGO";
inline constexpr const char* kExplosionFire = "Prefabs/Board/FX_EXPLORE_FIRE";
inline constexpr const char* kExplosionForest = "Prefabs/Board/FX_EXPLORE_FOREST";
inline constexpr const char* kExplosionIce = "Prefabs/Board/FX_EXPLORE_ICE";
inline constexpr const char* kExplosionLightning = "Prefabs/Board/FX_EXPLORE_LIGHTNING";
inline constexpr const char* kExplosionGround = "Prefabs/Board/FX_EXPLORE_GROUND";
inline constexpr const char* kBombBlast = "Prefabs/Board/FX_Explore_Bomb";
inline constexpr const char* kLightning = "Prefabs/Board/FX_Lightning";
inline constexpr const char* kReplaceFire = "Prefabs/Board/FX_Replace_FIRE";
inline constexpr const char* kReplaceForest = "Prefabs/Board/FX_Replace_FOREST";
inline constexpr const char* kReplaceIce = "Prefabs/Board/FX_Replace_ICE";
inline constexpr const char* kReplaceLightning = "Prefabs/Board/FX_Replace_LIGHTNING";
inline constexpr const char* kReplaceGround = "Prefabs/Board/FX_Replace_GROUND";
// The energy orbs, one per element (a C_EFE each).
inline constexpr const char* kOrbFire = "Prefabs/Board/FX_Bui_FIRE";
inline constexpr const char* kOrbForest = "Prefabs/Board/FX_Bui_FOREST";
inline constexpr const char* kOrbIce = "Prefabs/Board/FX_Bui_ICE";
inline constexpr const char* kOrbLightning = "Prefabs/Board/FX_Bui_LIGHTNING";
inline constexpr const char* kOrbGround = "Prefabs/Board/FX_Bui_GROUND";

/// Registers every template above (replacing earlier ones).
void registerAll();

}  // namespace PuzzleGamePlay::BoardTemplates
