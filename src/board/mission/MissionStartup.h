#pragma once
// The timed mission puzzle's start-up registration, called from the board's list.

/// Registers the screen template "Scenes/MissionPuzzle".
void registerMissionPuzzleTemplate();

/// The template, and the battle's and the connection's hooks that open, time and leave the
/// mission puzzle.
void registerMissionPuzzleFeatures();
