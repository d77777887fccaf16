#pragma once
// The store screen's widget trees, built in code: the screen "Scenes/IAP" with its three
// sections, sub-tab panels, pass pages (rows for the longest configured pass), currency boxes
// and confirm box, and the templates it fills: store card, VIP card, VIP row, reward icon.

namespace iap_templates {

constexpr const char* kStoreCard = "Prefabs/IAP/PacketPrefab";
constexpr const char* kVipCard = "Prefabs/IAP/PacketVip";
constexpr const char* kVipRow = "Prefabs/IAP/InfoVip";
constexpr const char* kRewardIcon = "Prefabs/IAP/RewardIcon";

void registerTemplates();

}  // namespace iap_templates
