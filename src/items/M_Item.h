#pragma once
// An equipment kind from the configuration: the definition table fills
// GameManager::ListItemsInfoDic (slot, name, star...) and the level table
// GameManager::ListItemLvDic (ExpNeedByLv). The same record shows equipment that is not in
// the player's bag (rewards, another player's hero): hash, lv, power and count serve that use.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/I_ID.h"
#include "data/OrderedDict.h"
#include "heroes/M_Attribute.h"
#include "heroes/M_Hero.h"
#include "items/M_ItemLv.h"
#include "items/M_Ngoc.h"

struct M_Item : I_ID {
    /// Tag of the display copy, which keeps only hash, star, id and count.
    struct DisplayCopy {};

    std::string hash;
    std::string name;
    std::int32_t position = 0;  // equipment slot
    std::int32_t lv = 0;
    std::int32_t maxLv = 0;
    std::int32_t star = 0;
    std::int32_t power = 0;
    std::int32_t exp = 0;
    std::int32_t maxExp = 0;
    std::int32_t count = 0;
    std::int32_t expD = 0;
    std::int32_t expFis = 0;
    std::string id;
    std::string kingdom;
    std::int32_t avHero = 0;
    std::vector<std::int32_t> gem;
    std::int32_t slotNgoc = 1;
    std::vector<M_Ngoc> ListNgoc;
    std::shared_ptr<M_Hero> owner = std::make_shared<M_Hero>();
    bool isOwned = false;
    bool upgradeAble = false;
    OrderedDict<std::int32_t, M_ItemLv> ExpNeedByLv;  // level → that level
    std::vector<M_Attribute> Attribute;
    std::string profession;
    std::string type_weapon;

    M_Item() = default;
    /// The defaults with the source's hash, star, id and count.
    M_Item(const M_Item& source, DisplayCopy);

    /// Copies slot, kingdom, name and experience value (and the star for an inventory item)
    /// from GameManager::ListItemsInfoDic, by kindId or by the record's own id when kindId
    /// is empty. A kind the table lacks (or no manager) is logged and changes nothing.
    M_Item& UpdateItemById(const std::string& kindId, bool isInventory);
    const std::string& getId() const override { return id; }
    void setId(std::string value) override { id = std::move(value); }
    /// Appends one attribute of value 0 per entry of GameManager::attrDics, numbers 0 to n-1.
    void CreateAttribute();
};
