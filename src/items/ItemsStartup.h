#pragma once
// The items' start-up registration list: the bag's templates and its response handler.

/// Registers the bag screen and the item tile templates it makes, and BagHandle for "bag".
void registerItemsFeatures();
