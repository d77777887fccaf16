#pragma once
// The hero fixture with the hero screens' templates registered, a gold balance, a level cap
// for star 1, the owned-hero and bag caches loaded, and helpers that open the detail screen
// on an owned hero and make equipment of a kind with attributes.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "heroes/HeroAcademy.h"
#include "heroes/HeroLibrary.h"
#include "heroes/HeroStartup.h"
#include "items/M_Item.h"
#include "platform/core/Templates.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Text.h"
#include "shell/CellTemplates.h"
#include "shop/M_MoneyCache.h"

namespace hero_screens {

class HeroScreenTest : public hero_fixture::HeroTest {
protected:
    static constexpr int kStarOneCap = 50;

    void SetUp() override {
        HeroTest::SetUp();
        registerCellTemplates();
        registerHeroFeatures();
        manager->HeroMaxLevelConfig.add(1, kStarOneCap);
        CacheManager::Heros.Init();
        CacheManager::Equips.Init();
        CacheManager::Moneys.Init();
        holdMoney("MON1001", 1'000'000);
        // The notices' texts; the screens' own terms stay untranslated.
        GameManager::setLocalization(&terms);
    }
    void TearDown() override {
        GameManager::setLocalization(nullptr);
        HeroTest::TearDown();
    }

    static void holdMoney(const std::string& id, std::int64_t amount) {
        auto money = std::make_shared<M_MoneyCache>();
        money->id = id;
        money->amount = amount;
        CacheManager::Moneys.Update(money);
    }

    /// An owned hero stored in the cache.
    static std::shared_ptr<M_HeroCache> own(const std::string& hash, int level,
                                            const std::string& kind = "T1", int star = 1) {
        auto made = hero(hash, level, kind, star);
        CacheManager::Heros.Update(made);
        return made;
    }

    /// The detail screen opened on an owned hero.
    HeroAcademy& openAcademy(const std::shared_ptr<M_HeroCache>& shown) {
        manager->status = C_Enum::status::user;
        manager->m_HeroCache = shown;
        return open();
    }
    HeroAcademy& open() {
        if (!academy)
            academy = engine::Instantiate(std::string("Other/") + HeroAcademy::kTemplate)
                          ->getComponent<HeroAcademy>();
        academy->gameObject()->setActive(false);
        academy->gameObject()->setActive(true);
        return *academy;
    }

    /// An equipment kind for a slot whose level-1 attributes are `attributes`.
    void addEquipKind(const std::string& id, int slot, std::vector<M_Attribute> attributes,
                      const std::string& weapon = {}, const std::string& profession = {}) {
        auto kind = std::make_shared<M_Item>();
        kind->id = id;
        kind->position = slot;
        kind->type_weapon = weapon;
        kind->profession = profession;
        M_ItemLv atLevel;
        atLevel.level = 1;
        for (const M_Attribute& attribute : attributes)
            atLevel.AttrValueById.add(attribute.attr, attribute.param);
        kind->ExpNeedByLv.add(1, std::move(atLevel));
        manager->ListItemsInfoDic.add(id, kind);
        manager->ListItemLvDic.add(id, kind);
    }

    /// A piece of a kind, its power from its attributes. Each piece has a star of its own, so
    /// the bag never stacks two of them.
    std::shared_ptr<M_ItemCache> piece(const std::string& hash, const std::string& kind) {
        auto made = std::make_shared<M_ItemCache>();
        made->hash = hash;
        made->id = kind;
        made->star = ++pieces;
        made->calcPower();
        return made;
    }
    /// A piece in the bag, with a given power.
    std::shared_ptr<M_ItemCache> inBag(const std::string& hash, const std::string& kind,
                                       int power) {
        auto made = piece(hash, kind);
        made->power = power;
        CacheManager::Equips.Update(made);
        return made;
    }
    /// A piece worn by `wearer`.
    std::shared_ptr<M_ItemCache> worn(const std::shared_ptr<M_HeroCache>& wearer,
                                      const std::string& hash, const std::string& kind,
                                      int power = -1) {
        auto made = piece(hash, kind);
        if (power >= 0) made->power = power;
        made->updateOwner(wearer);
        wearer->listItem[made->getItemPosition()] = made;
        CacheManager::Heros.AddEquip(made);
        wearer->calcPower();
        return made;
    }

    static std::string textOf(const engine::ObjRef<engine::Text>& text) {
        return text ? text->text() : std::string("<no text>");
    }

    HeroAcademy* academy = nullptr;
    int pieces = 0;
    engine::Localization terms{std::filesystem::path(QUORLITH_FIXTURES_DIR) / "heroes" /
                               "HeroTerms"};
};

}  // namespace hero_screens
