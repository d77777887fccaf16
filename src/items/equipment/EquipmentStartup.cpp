/*
 * Connects the equipment panels to the rest of the game at startup. It registers a builder for
 * each panel's template, then fills the callback slots through which bag and hero replies reach
 * whichever panel exists at that moment. The reply handlers thus need to know nothing of the
 * panels' classes.
 */
#include "items/equipment/EquipmentStartup.h"

#include "heroes/HandleHeroInfo.h"
#include "items/bag/BagHandle.h"
#include "items/equipment/GemEquipment.h"
#include "items/equipment/ItemInListPrf.h"
#include "items/equipment/ItemsChooseList.h"
#include "items/equipment/ItemsInfo.h"
#include "items/equipment/UpgradeItemBox.h"
#include "platform/core/Templates.h"

void registerEquipmentFeatures() {
    engine::Templates::add(ItemInListPrf::kTemplate, &ItemInListPrf::build);
    engine::Templates::add(ItemsChooseList::kTemplate, &ItemsChooseList::build);
    engine::Templates::add(ItemsInfo::kTemplate, &ItemsInfo::build);
    engine::Templates::add(GemEquipment::kTemplate, &GemEquipment::build);
    engine::Templates::add(UpgradeItemBox::kTemplate, &UpgradeItemBox::build);

    // This must stay a reference: the callbacks are stored in the handler's own slots, and a copy
    // would lose them on return.
    BagHandle::Screens& screens = BagHandle::screens;
    // Like the callbacks below, this captures nothing and reads the instance when it is called. It
    // can be set before a panel exists, and a reply that comes while there is none is dropped.
    screens.enhancementSetData = [](std::int32_t exp, const BagHandle::Items& items,
                                    const std::vector<M_ItemSpecial>& hammers) {
        if (UpgradeItemBox::instance) UpgradeItemBox::instance->setData(exp, items, hammers);
    };
    screens.enhancementAddHammer = [](const std::vector<M_ItemSpecial>& hammers) {
        if (UpgradeItemBox::instance) UpgradeItemBox::instance->addHammer(hammers);
    };
    // The one callback that returns something: with no upgrade box the result is null, which its
    // caller has to expect.
    screens.enhancementGem = [](const std::string& hash) -> std::shared_ptr<M_GemCache> {
        return UpgradeItemBox::instance ? UpgradeItemBox::instance->gemOf(hash) : nullptr;
    };
    screens.enhancementRefused = [] {
        if (UpgradeItemBox::instance) UpgradeItemBox::instance->upgradeRefused();
    };
    screens.itemsInfoGemEquip = [](const std::string& hash) {
        if (ItemsInfo::instance) ItemsInfo::instance->HandleGemEquip(hash);
    };
    screens.itemsInfoGemRefused = [] {
        if (ItemsInfo::instance) ItemsInfo::instance->gemEquipRefused();
    };
    screens.itemsInfoGemRemove = [](const std::string& hash) {
        if (ItemsInfo::instance) ItemsInfo::instance->handleRemoveGem(hash);
    };
    screens.itemsInfoAutoEquip = [](const std::shared_ptr<M_GemCache>& gem, std::int32_t power) {
        if (ItemsInfo::instance) ItemsInfo::instance->handleAutoEquip(gem, power);
    };
    HandleHeroInfo::screens.slotItems = [] {
        if (ItemsChooseList::instance) ItemsChooseList::instance->setData();
    };
}
