#pragma once
// The soft-currency shop's widget trees, built in code: the screen "Scenes/MyrtleShop" with
// its counters, tabs row, slot grid, two buy popups, refresh confirmation and fly effect, and
// the tab button and slot card templates it fills.

namespace shop_templates {

constexpr const char* kTabButton = "Prefabs/Shop/BtnInShop";
constexpr const char* kSlotCard = "Prefabs/Shop/ItemInShop";

void registerShopScreenTemplates();

}  // namespace shop_templates
