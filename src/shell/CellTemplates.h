#pragma once
// Registers the templates of the shared cells and popups built in code: the reward icon and
// its richer tiles, the hero cell, the reward popup with its condition and star-tier rows,
// and the tavern's confirm box. Called once at start-up, after an engine reset in tests.

void registerCellTemplates();
