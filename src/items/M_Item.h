#pragma once
// An equipment kind from the configuration: the definition table fills
// GameManager::ListItemsInfoDic (slot, name, star...) and the level table
// GameManager::ListItemLvDic (ExpNeedByLv).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/OrderedDict.h"
#include "heroes/M_Attribute.h"
#include "heroes/M_HeroCache.h"
#include "items/M_ItemLv.h"
#include "items/M_Ngoc.h"

struct M_Item {
    std::string id;
    std::int32_t maxLv = 0;
    OrderedDict<std::int32_t, M_ItemLv> ExpNeedByLv;  // level → that level
    std::int32_t position = 0;                        // equipment slot
    std::string name;
    std::int32_t star = 0;
    std::string kingdom;
    std::int32_t expFis = 0;
    std::string profession;
    std::string type_weapon;
    std::int32_t slotNgoc = 1;
    std::vector<M_Ngoc> ListNgoc;
    std::shared_ptr<M_HeroCache> owner = std::make_shared<M_HeroCache>();
    std::vector<M_Attribute> Attribute;

    /// Copies slot, kingdom, name and experience value (and the star for an inventory item)
    /// from GameManager::ListItemsInfoDic, by kindId or by the record's own id when kindId
    /// is empty. A kind the table lacks (or no manager) is logged and changes nothing.
    M_Item& UpdateItemById(const std::string& kindId, bool isInventory);
};
