#pragma once
// The shop's start-up registration list: the store's response handler, the connection hooks
// the store serves and the store catalogue.

/// Registers IAPHandle for "iap_store" and ShopHandle for "store", the screens' templates,
/// fills the store's connection hooks and loads the store catalogue (config/store.json).
void registerShopFeatures();
