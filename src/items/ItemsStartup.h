#pragma once
// The items' start-up registration list. Call once at start-up (and again after the engine is
// reset).

/// Fills the DataHooks the items serve: the bag list requests of the caches.
void registerItemsFeatures();
