#pragma once
// The game modes' start-up registration list. Call once at start-up (and again after the
// engine is reset), after registerHeroFeatures.

/// The blessing garden's and the retirement cottage's reply handlers and screen templates.
void registerModesFeatures();
