#include "items/M_Item.h"

#include "platform/core/Log.h"
#include "shell/GameManager.h"

M_Item& M_Item::UpdateItemById(const std::string& kindId, bool isInventory) {
    const std::string& key = kindId.empty() ? id : kindId;
    const GameManager* manager = GameManager::instance;
    DATA_FAIL_IF(!manager, *this, "item kind ", key, ": no game manager holds the item table");
    const auto* found = manager->ListItemsInfoDic.find(key);
    DATA_FAIL_IF(!found || !*found, *this, "item kind ", key, " is not in the item table");
    const M_Item& kind = **found;
    position = kind.position;
    kingdom = kind.kingdom;
    name = kind.name;
    expFis = kind.expFis;
    if (isInventory) star = kind.star;
    return *this;
}
