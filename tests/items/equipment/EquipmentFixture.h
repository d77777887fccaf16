#pragma once
// The hero screen fixture with the bag's and the equipment panels' templates and reply hooks,
// empty gem caches, a hero kind with a weapon type and a class, and helpers that make item
// and gem kinds, hold items and gems, and reach the panels of the open detail screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "heroes/HeroScreenFixture.h"
#include "items/ItemsStartup.h"
#include "items/M_Ngoc.h"
#include "items/bag/BagHandle.h"
#include "items/equipment/GemEquipment.h"
#include "items/equipment/ItemInListPrf.h"
#include "items/equipment/ItemsChooseList.h"
#include "items/equipment/ItemsInfo.h"
#include "items/equipment/UpgradeItemBox.h"

namespace equipment_test {

class EquipmentTest : public hero_screens::HeroScreenTest {
protected:
    static constexpr const char* kWeapon = "WCL001";
    static constexpr const char* kClass = "CLS201";

    void SetUp() override {
        HeroScreenTest::SetUp();
        BagHandle::screens = {};
        registerItemsFeatures();
        CacheManager::Gems.Init();
        CacheManager::GemsEquiped.Init();
        QuickFunction::resetGuard();
        std::shared_ptr<M_Hero>& kind = *manager->herosDic.find("T1");
        kind->weaponType = kWeapon;
        kind->Class = kClass;
    }
    void TearDown() override {
        BagHandle::screens = {};
        HeroScreenTest::TearDown();
    }

    static void bagReply(const std::string& json) {
        BagHandle::onMessage(hero_fixture::reply(json));
    }

    /// A gem kind of a type whose levels 1 to 5 give `attr` at 10 x level.
    void addGemKind(const std::string& id, int type, int attr = 0) {
        auto kind = std::make_shared<M_Ngoc>();
        kind->id = id;
        kind->name = id + " name";
        kind->type = type;
        for (int level = 1; level <= 5; ++level)
            kind->attrByLv[level] = {M_Attribute{attr, 10.0f * static_cast<float>(level)}};
        manager->stoneDics.add(id, kind);
    }
    /// A gem stack in the bag with a given power.
    std::shared_ptr<M_GemCache> bagGem(const std::string& hash, const std::string& kind, int level,
                                       int power, int amount = 1) {
        if (!manager->stoneDics.contains(kind)) addGemKind(kind, 1);
        auto gem = std::make_shared<M_GemCache>();
        gem->hash = hash;
        gem->id = kind;
        gem->level = level;
        gem->amount = amount;
        CacheManager::Gems.Add(gem);
        auto stored = CacheManager::Gems.Dict()->find(hash);
        stored->power = power;
        return stored;
    }
    /// A gem socketed in an item (the item's only gem).
    std::shared_ptr<M_GemCache> socketed(const std::shared_ptr<M_ItemCache>& item,
                                         const std::string& hash, const std::string& kind,
                                         int level, int power) {
        if (!manager->stoneDics.contains(kind)) addGemKind(kind, 1);
        auto gem = std::make_shared<M_GemCache>();
        gem->hash = hash;
        gem->id = kind;
        gem->level = level;
        gem->power = power;
        gem->updateItemEquip(item);
        item->ListNgoc->assign(1, gem);
        CacheManager::GemsEquiped.Add(gem);
        return gem;
    }
    /// A kind of a slot whose levels 0 to needs.size() - 1 need those amounts, with HP
    /// 100 x (level + 1) and STR 10 at every level.
    void addLeveledKind(const std::string& id, int slot, const std::vector<int>& needs) {
        auto kind = std::make_shared<M_Item>();
        kind->id = id;
        kind->name = id + " name";
        kind->position = slot;
        kind->type_weapon = "0";
        kind->maxLv = static_cast<int>(needs.size()) - 1;
        for (int level = 0; level < static_cast<int>(needs.size()); ++level) {
            M_ItemLv atLevel;
            atLevel.level = level;
            atLevel.expNeed = needs[static_cast<std::size_t>(level)];
            atLevel.AttrValueById.add(0, 100.0f * static_cast<float>(level + 1));
            atLevel.AttrValueById.add(1, 10.0f);
            kind->ExpNeedByLv.add(level, std::move(atLevel));
        }
        manager->ListItemsInfoDic.add(id, kind);
        manager->ListItemLvDic.add(id, kind);
    }

    /// The detail screen on an owned hero "h1" of kind T1.
    HeroAcademy& openHero() {
        shownHero = own("h1", 10);
        return openAcademy(shownHero);
    }
    template <class Panel>
    static Panel* panelOf(const engine::ObjRef<engine::GameObject>& object) {
        return object ? object->getComponent<Panel>() : nullptr;
    }
    /// The equipped-item panel opened on the slot's item.
    ItemsInfo& openInfo(std::int32_t slot) {
        academy->Cpos = slot;
        academy->itemInfo->setActive(false);
        academy->itemInfo->setActive(true);
        return *panelOf<ItemsInfo>(academy->itemInfo);
    }
    GemEquipment& openGems() {
        ItemsInfo::instance->openGemPanel();
        return *GemEquipment::instance;
    }
    UpgradeItemBox& openUpgrade() {
        ItemsInfo::instance->openUpgrade();
        return *UpgradeItemBox::instance;
    }
    static std::vector<std::string> rowHashes(const std::vector<ItemInListPrf*>& rows) {
        std::vector<std::string> hashes;
        for (const ItemInListPrf* row : rows)
            hashes.push_back(row->m_Item ? row->m_Item->hash : row->m_Ngoc->hash);
        return hashes;
    }
    static std::int64_t bagGemAmount(const std::string& hash) {
        const auto gem = CacheManager::Gems.Dict()->find(hash);
        return gem ? gem->amount : 0;
    }

    std::shared_ptr<M_HeroCache> shownHero;
};

}  // namespace equipment_test
