#include "items/ItemsStartup.h"

#include "data/DataHooks.h"
#include "items/BagSendUtil.h"

void registerItemsFeatures() {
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
