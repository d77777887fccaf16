#pragma once
// The heroes' start-up registration list. Call once at start-up (and again after the engine
// is reset).

/// The "hero", "mage" and "celestial" reply handlers, the hero handler's hook of the "social"
/// offline-duel reply, and the hero, sage and celestial templates.
void registerHeroFeatures();
