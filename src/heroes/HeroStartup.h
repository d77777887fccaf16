#pragma once
// The heroes' start-up registration list. Call once at start-up (and again after the engine
// is reset).

/// The "hero" reply handler, and the hero handler's hook of the "social" offline-duel reply.
void registerHeroFeatures();
