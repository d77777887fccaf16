#pragma once
// Replies and pushes of the "bag" extension: onMessage switches on "cmdid" to one handler.
// Each handler reads the short "ec" first; a non-zero code shows the error toast and stops
// with no cache touched. On success the player caches are kept in step with the server, then
// the screen that asked, while it exists, gets the parsed records.
//
// Screens of other features are reached through `screens`, one hook per call; a hook left
// empty is a screen that is not there (its part of the reply is dropped, the cache part is
// still done). The bag screen (Inventory) is called directly. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "heroes/M_HeroCache.h"
#include "items/M_ItemSpecial.h"

namespace engine {
class ParamObject;
}

class BagHandle {
public:
    using Items = std::vector<std::shared_ptr<M_ItemCache>>;
    using Gems = std::vector<std::shared_ptr<M_GemCache>>;
    using Action = std::function<void()>;

    /// The other features' screens a bag reply reaches.
    struct Screens {
        // Money push refreshes after the header's, in this order.
        Action summonUpdateMoney;
        Action tavernUpdateMoney;
        Action guildUpdateMoney;
        Action storeUpdateMoney;
        Action mirageUpdateMoney;
        Action friendUpdateMoney;
        Action heroLibraryUpdateMoney;
        Action campaignUpdateMoney;
        Action shopUpdateMoney;
        Action exchangeChristmasUpdateMoney;
        /// The special summon card balance changed (tavern).
        Action tavernSpecialSummon;
        /// 20001: exp, fodder items, materials.
        std::function<void(std::int32_t, const Items&, const std::vector<M_ItemSpecial>&)>
            enhancementSetData;
        /// 20003: materials given back.
        std::function<void(const std::vector<M_ItemSpecial>&)> enhancementAddHammer;
        /// 20003: the gem of that hash in the enhancement box's gem list, or none.
        std::function<std::shared_ptr<M_GemCache>(const std::string&)> enhancementGem;
        Action enhancementRefused;                                   // 20003 refused
        std::function<void(const std::string&)> itemsInfoGemEquip;   // 20004
        Action itemsInfoGemRefused;                                  // 20004 refused
        std::function<void(const std::string&)> itemsInfoGemRemove;  // 20005, then power
        std::function<void(const std::shared_ptr<M_GemCache>&, std::int32_t)>
            itemsInfoAutoEquip;                                               // 20022
        std::function<void(const std::shared_ptr<M_ItemCache>&)> armoryItem;  // 20011
        std::function<void(const Items&)> armorySmartCraft;                   // 20024
        Action armoryRefused;                                    // 20011, 20024 refused
        std::function<void(const std::string&)> gemWorksNewGem;  // 20013
        Action gemWorksFilter;                                   // 20013 refused
        Action gemWorksSmartCraft;                               // 20023
        std::function<void(const std::string&)> energyBought;    // 20028
    };
    static inline Screens screens;

    /// Every reply and push of the extension "bag"; another cmdid is ignored.
    static void onMessage(const engine::ParamObject& params);

    // Pushes.
    static void handleChangeMoney(const engine::ParamObject& params);  // 1011
    static void getInfoMoney(const engine::ParamObject& params);       // 20009

    // List replies: each restarts its cache from empty and sets its loaded flag.
    static void HandleGetGems(const engine::ParamObject& params);       // 20002
    static void HandleGetSPItems(const engine::ParamObject& params);    // 20015
    static void HandleGetFragments(const engine::ParamObject& params);  // 20016
    static void HandleGetMoneys(const engine::ParamObject& params);     // 20020
    static void HandleGetEquips(const engine::ParamObject& params);     // 20025

    // Energy.
    static void handleGetEnergyInfo(const engine::ParamObject& params);  // 20027
    static void handleBuyEnergy(const engine::ParamObject& params);      // 20028
    /// The points an energy offer gives: "free" 25, "0" 75, "1" 100, else 0.
    static std::int32_t energyPointsOf(const std::string& offerId);

    // Using items.
    static void handleRequestUsedItemSpecial(const engine::ParamObject& params);  // 20018
    static void handleUsedFragment(const engine::ParamObject& params);            // 20019

    // Equipment and gem works.
    static void handleItemInfo(const engine::ParamObject& params);           // 20000
    static void handleUpgradeItemInfo(const engine::ParamObject& params);    // 20001
    static void handleUpgradeInfo(const engine::ParamObject& params);        // 20003
    static void HandleEquipGem(const engine::ParamObject& params);           // 20004
    static void HandleRemoveGem(const engine::ParamObject& params);          // 20005
    static void getListItemBS(const engine::ParamObject& params);            // 20010
    static void getArmoryItem(const engine::ParamObject& params);            // 20011
    static void handleGemFission(const engine::ParamObject& params);         // 20013
    static void handleQuickGemEquip(const engine::ParamObject& params);      // 20022
    static void handleSmartGemCraffting(const engine::ParamObject& params);  // 20023
    static void handleSmartArmoryItem(const engine::ParamObject& params);    // 20024

    /// A new owned hero of that kind from a reward or combine entry: type hero, "star",
    /// "hash" and "level" when present, configuration filled in.
    static std::shared_ptr<M_HeroCache> heroFromEntry(const engine::ParamObject& entry);

    /// Whether the reply succeeded; a non-zero "ec" shows its toast (unless silent).
    static bool succeeded(const engine::ParamObject& params, bool showToast = true);
};
