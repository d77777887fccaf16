#include "items/M_Item.h"

#include "platform/core/Log.h"
#include "shell/GameManager.h"

M_Item::M_Item(const M_Item& source, DisplayCopy)
    : hash(source.hash), star(source.star), count(source.count), id(source.id) {}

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

void M_Item::CreateAttribute() {
    const GameManager* manager = GameManager::instance;
    DATA_FAIL_IF_VOID(!manager, "item attributes: no game manager holds the attribute names");
    const auto count = static_cast<int>(manager->attrDics.size());
    Attribute.reserve(Attribute.size() + static_cast<std::size_t>(count));
    for (int number = 0; number < count; ++number) Attribute.push_back({number, 0.0f});
}
