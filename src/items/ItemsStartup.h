#pragma once
// The items' start-up registration list: the bag's templates, its response handler and the
// data hooks the items serve.

/// Registers the bag screen and the item tile templates it makes, and BagHandle for "bag";
/// fills the items' data hooks.
void registerItemsFeatures();
/// Fills the DataHooks the items serve: the bag list requests of the caches.
void registerItemsDataHooks();
