#pragma once
// Requests of the "bag" extension, one method a command: each puts "cmdid", then its keys in
// the order the server reads them, and sends. Hashes and ids go as long text unless the
// command reads a short one. The three armory builders are instance methods; the rest are
// static. Nothing waits for the reply (BagHandle takes it).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class M_ItemCache;

class BagSendUtil {
public:
    /// A hash or id with a count: a fed stack, a material, a gem stack to craft from.
    struct Count {
        std::string key;
        std::int32_t count = 0;
    };
    using Items = std::vector<std::shared_ptr<M_ItemCache>>;

    static void RequetsItemInfo(const std::string& hash);         // 20000
    static void RequetsUpgradeItemInfo(const std::string& hash);  // 20001
    static void RequestGetGems();                                 // 20002
    /// 20003: the fed stacks ("listW"), the materials ("list") and the item enhanced.
    static void RequestUpgrageItem(const std::vector<Count>& listItems,
                                   const std::vector<Count>& listHammers, const std::string& hash);
    static void RequestADDGEMINITEM(const std::string& hashW, const std::string& hashS,
                                    std::int32_t posS);                               // 20004
    static void RequestREMOVEGEMINITEM(const std::string& hashW, std::int32_t posS);  // 20005
    static void RequestquickUnequipStone(const std::string& hashw);                   // 20008
    void RequestListItem() const;                                                     // 20010
    /// 20011: each item's hash and amount.
    void RequestArmoryItem(const Items& items) const;
    static void RequestGetGemWorkInfo();                                           // 20012
    static void RequestUpgrageGem(const std::string& hash);                        // 20013
    static void RequestGetSPItems();                                               // 20015
    static void RequestGetFragments();                                             // 20016
    static void RequestUsedItemSpecial(std::int32_t numb, const std::string& id);  // 20018
    static void RequestUsedFragment(std::int32_t numb, const std::string& id);     // 20019
    static void RequestGetMoneys();                                                // 20020
    static void RequestQuickGemEquip(const std::string& hash);                     // 20022
    static void RequestSmartGemCrafting(const std::vector<Count>& list);           // 20023
    /// 20024: one inner array per group, in the given order.
    void RequestSmartArmoryItem(const std::vector<Items>& groups) const;
    static void RequestGetEquips();                       // 20025
    static void RequestGetListStonesInBag();              // 20026
    static void RequestGetEnergyInfo();                   // 20027
    static void RequestBuyEnergy(const std::string& id);  // 20028
};
