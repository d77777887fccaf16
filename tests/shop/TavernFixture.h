/*
 * Fills the tables and caches the tavern reads, makes the tavern from its template and feeds it
 * server replies written as JSON. SetUp puts banners, chests, kingdoms and elements into the
 * manager before the test body runs, and the info answer refers to them by id. Held money goes
 * into the static money cache, replies go through HandleHeroInfo, and what the tavern asks for is
 * read back from the request list. openTavern has to come before card and reveal, because both
 * reach through the pointer it sets.
 */
#pragma once
// The hero fixture with the tavern's templates, four banners of the shipped shape (ids "0" to
// "3"), two chests, a legendary kind, kingdoms and elements, and helpers that open the tavern
// from its template, hold money and deliver the summoning replies.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "heroes/HandleHeroInfo.h"
#include "heroes/HeroFixture.h"
#include "heroes/HeroStartup.h"
#include "platform/core/Templates.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/CellTemplates.h"
#include "shop/BannerPrf.h"
#include "shop/HeroSMcard.h"
#include "shop/M_Chest.h"
#include "shop/M_MoneyCache.h"
#include "shop/SummonScene.h"
#include "shop/TavernScene.h"
#include "shop/TavernTemplates.h"
#include "support/LogCapture.h"

namespace tavern_fixture {

using testing_support::ScopedLogCapture;

class TavernTest : public hero_fixture::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // openTavern finds its template by name, so the registrations must come before it.
        registerCellTemplates();
        registerHeroFeatures();
        registerTavernTemplates();
        CacheManager::Heros.Init();
        CacheManager::Moneys.Init();
        // PlayerPrefs outlives the fixture, so TearDown deletes this key; otherwise a later test
        // would start with 200 places.
        engine::PlayerPrefs::SetInt("heroBagSize", 200);
        addHeroKind("L3", 3, 6);  // legendary
        addHeroKind("L4", 4, 6);  // above legendary: never presented
        addBanner("0", "0", {{"MON1008", 1, 10}, {"MON1000", 280, 2700}});
        addBanner("1", "1", {{"MON1006", 1, 10}});
        addBanner("2", "2", {{"MON1007", 1, 10}});
        // Each summon here takes ten scrolls, so 50 held cover one summon but not the 100 for ten.
        addBanner("3", "3", {{"MON1009", 10, 100}});
        addChest("CH1", 100, {{"MON1001", 50}});
        addChest("CH2", 200, {{"MON1010", 1}, {"MON1000", 30}});
        for (const auto& [id, status] :
             std::vector<std::pair<std::string, int>>{{"1", 0}, {"2", 1}, {"3", 0}, {"4", 2}}) {
            auto kingdom = std::make_shared<M_Kingdom>(id, "Kingdom" + id);
            kingdom->status = status;
            kingdom->costChange.add("MON1000", 800);
            // The list and the dictionary share one object, so a change made through either shows
            // in both.
            manager->kingdoms.push_back(kingdom);
            manager->kingdomsDic.add(id, kingdom);
        }
        for (const std::string id : {"401", "402"}) {
            auto element = std::make_shared<M_Element>(id, "Element" + id);
            element->costChange.add("MON1000", 500);
            manager->elements.push_back(element);
            manager->elementsDic.add(id, element);
        }
    }

    void TearDown() override {
        engine::PlayerPrefs::DeleteKey("heroBagSize");
        HeroTest::TearDown();
    }

    struct Price {
        std::string currency;
        int one, ten;
    };
    // The inner keys "1" and "10" are summon counts as text. Banner "0" gets two currencies: 1 or
    // 10 scrolls, and 280 or 2700 diamonds.
    void addBanner(const std::string& id, const std::string& type,
                   const std::vector<Price>& prices) {
        auto banner = std::make_shared<M_Banner>();
        banner->id = id;
        banner->type = type;
        banner->desc = "desc" + id;
        for (const Price& price : prices) {
            OrderedDict<std::string, std::int32_t> counts;
            counts.add("1", price.one);
            counts.add("10", price.ten);
            banner->money.add(price.currency, std::move(counts));
        }
        banner->rate.add(0, 80.0);
        banner->rate.add(1, 17.5);
        banner->rate.add(3, 2.5);
        manager->listBanner.push_back(banner);
        manager->BannerDic.add(id, banner);
    }
    // The cost is the number of points that fills the bar: 40 points toward CH1's 100 show as 0.4.
    void addChest(const std::string& id, int cost,
                  const std::vector<std::pair<std::string, std::int64_t>>& rewards) {
        auto chest = std::make_shared<M_Chest>();
        chest->id = id;
        chest->cost = cost;
        for (const auto& [rewardId, amount] : rewards) {
            M_ItemRes& reward = chest->reward.emplace_back();
            reward.id = rewardId;
            reward.amount = amount;
        }
        manager->listChest.add(id, chest);
    }
    // The lookup is dereferenced without a check, so the id must be one that SetUp added.
    M_Banner& banner(const std::string& id) { return **manager->BannerDic.find(id); }

    // The amount is the new total, not an addition. The card costs are not redrawn here; a test
    // calls updateMoney for that.
    static void holdMoney(const std::string& id, std::int64_t amount) {
        auto money = std::make_shared<M_MoneyCache>();
        money->id = id;
        money->amount = amount;
        CacheManager::Moneys.Update(money);
    }

    /// The tavern made from its template and shown, with the info answer delivered.
    TavernScene& openTavern(const std::string& info = kInfo) {
        // The tavern is shown before the info answer arrives. An empty info string skips the
        // answer.
        engine::GameObject* made =
            engine::Instantiate(std::string("Other/") + TavernScene::kTemplate);
        made->setActive(true);
        tavern = made->getComponent<TavernScene>();
        if (!info.empty()) receive(info);
        return *tavern;
    }
    void receive(const std::string& json) { HandleHeroInfo::onMessage(hero_fixture::reply(json)); }
    int sentCount(int cmdid) const {
        int found = 0;
        for (const auto& request : sent) found += request.cmdid == cmdid ? 1 : 0;
        return found;
    }
    // Needs an open tavern; an index past the last card throws.
    BannerPrf& card(std::size_t index) { return *tavern->cards().at(index); }
    SummonScene& reveal() { return *tavern->summonScene.get(); }

    /// A summon answer of these kinds (hashes made up), with the points and resources given.
    static std::string summonAnswer(const std::vector<std::string>& kinds, int point = 10,
                                    const std::string& resources = "[]") {
        std::string heroes;
        // With the counter at 0, kinds T1 and T2 become entries with hashes h1 and h2.
        for (std::size_t i = 0; i < kinds.size(); ++i)
            heroes += (i ? ", " : "") + std::string(R"({"id": ")") + kinds[i] + R"(", "hash": "h)" +
                      std::to_string(++hashes) + R"("})";
        // The resources text goes in unquoted, so it must itself be a JSON array.
        return R"({"cmdid": 16014, "ec:short": 0, "point": )" + std::to_string(point) +
               R"(, "hero": [)" + heroes + R"(], "resource": )" + resources + "}";
    }

    static constexpr const char* kInfo = R"({"cmdid": 16013, "ec:short": 0, "point": 40,
        "chest": "CH1", "time": 3600, "kingdom": {"current": "1", "next": "3"},
        "element": {"current": "401", "next": "402"}, "summon": [{"id": "0", "time": 100}]})";

    TavernScene* tavern = nullptr;
    // Static, so the numbering runs on from test to test and no hash is repeated within a run.
    static inline int hashes = 0;
};

}  // namespace tavern_fixture
