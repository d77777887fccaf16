#pragma once
// The older board's gem templates "Prefabs/Dots/Dot_" + type, one per colour and special kind
// (0-4, 10-14, 20-24): a sprite, a collider for touches and a Dot, tagged by kind so that
// lines compare kinds. Their art is assets.

#include <string>

namespace PuzzleGamePlay::LegacyBoardTemplates {

/// The tag of the gems of one kind.
std::string tagOf(int type);
/// Registers every gem template (replacing earlier ones).
void registerAll();

}  // namespace PuzzleGamePlay::LegacyBoardTemplates
