#include "items/ItemsStartup.h"

#include "connection/GameHandleExtension.h"
#include "data/DataHooks.h"
#include "items/BagSendUtil.h"
#include "items/C_Item.h"
#include "items/ItemSpecial.h"
#include "items/bag/BagHandle.h"
#include "items/bag/Inventory.h"
#include "items/bag/ItemSPIChooseHero.h"
#include "items/blacksmith/BlacksmithStartup.h"
#include "items/equipment/EquipmentStartup.h"
#include "items/smartGemPrf.h"
#include "platform/core/Templates.h"

void registerItemsFeatures() {
    engine::Templates::add(Inventory::kTemplate, &Inventory::build);
    engine::Templates::add("Prefabs/ItemSpecial", &ItemSpecial::build);
    engine::Templates::add("Prefabs/C_Item", &C_Item::build);
    engine::Templates::add("Prefabs/smartGemPrf", &smartGemPrf::build);
    engine::Templates::add("Prefabs/ItemSPIChooseHero", &ItemSPIChooseHero::build);
    GameHandleExtension::registerHandler(ResponseHandler::BagHandle, &BagHandle::onMessage);
    registerBlacksmithFeatures();
    registerEquipmentFeatures();
    registerItemsDataHooks();
}

void registerItemsDataHooks() {
    DataHooks::table().requestBagList = [](DataHooks::BagList list) {
        switch (list) {
            case DataHooks::BagList::SPItems:
                BagSendUtil::RequestGetSPItems();
                break;
            case DataHooks::BagList::Fragments:
                BagSendUtil::RequestGetFragments();
                break;
            case DataHooks::BagList::Gems:
                BagSendUtil::RequestGetGems();
                break;
            case DataHooks::BagList::Equips:
                BagSendUtil::RequestGetEquips();
                break;
        }
    };
}
