// The currency cache's tavern badges: each summon-scroll change switches its badges from the
// balance stored after the change; other currencies switch none.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CacheManager.h"
#include "platform/core/GameObject.h"
#include "shell/NotiManager.h"
#include "shop/M_MoneysCache.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

std::shared_ptr<M_MoneyCache> money(const std::string& id, std::int64_t amount) {
    auto record = std::make_shared<M_MoneyCache>();
    record->id = id;
    record->amount = amount;
    return record;
}

class MoneysCacheBadges : public testing_support::EngineTest {
protected:
    void SetUp() override {
        badges = engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
        badges->UpdateTree("tavern", "");  // as the configured tree has it
        cache.Init();
    }
    bool lit(const std::string& id) const { return badges->isLit(id); }
    std::optional<std::int64_t> held(const std::string& id) const {
        const auto record = cache.Dict()->find(id);
        return record ? std::optional(record->amount) : std::nullopt;
    }

    NotiManager* badges = nullptr;
    M_MoneysCache cache;
};

TEST_F(MoneysCacheBadges, ScrollBalancesLightTheirBadgesAtTheirThresholds) {
    enum class Op { Add, Remove, Update };
    struct Case {
        const char* what;
        std::optional<std::int64_t> before;  // stored first through Add
        Op op;
        const char* id;
        std::int64_t amount;
        std::optional<std::int64_t> after;
        bool one;   // "tavern#" + id + "_1" (or "tavern#MON1010")
        bool many;  // "tavern#" + id + "_10"
    };
    const std::vector<Case> cases = {
        {"friendship at 9", {}, Op::Add, "MON1009", 9, 9, false, false},
        {"friendship at 10", {}, Op::Add, "MON1009", 10, 10, true, false},
        {"friendship at 100", {}, Op::Add, "MON1009", 100, 100, true, true},
        {"normal at 1", {}, Op::Add, "MON1008", 1, 1, true, false},
        {"normal at 10", {}, Op::Add, "MON1008", 10, 10, true, true},
        {"normal pushed to 0", 12, Op::Update, "MON1008", 0, 0, false, false},
        {"a push sets the balance", 3, Op::Update, "MON1008", 25, 25, true, true},
        {"normal added on top", 4, Op::Add, "MON1008", 6, 10, true, true},
        {"kingdom removed whole", 5, Op::Remove, "MON1007", 5, {}, false, false},
        {"kingdom removed in part", 12, Op::Remove, "MON1007", 5, 7, true, false},
        {"element updated while not stored", {}, Op::Update, "MON1006", 25, 25, true, true},
        {"special card at 1", {}, Op::Add, "MON1010", 1, 1, true, false},
        {"special card pushed to 0", 1, Op::Update, "MON1010", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cache.Init();
        badges->RemoveAll("tavern");
        if (c.before) cache.Add(money(c.id, *c.before));
        switch (c.op) {
            case Op::Add:
                cache.Add(money(c.id, c.amount));
                break;
            case Op::Remove:
                cache.Remove(money(c.id, c.amount));
                break;
            case Op::Update:
                cache.Update(money(c.id, c.amount));
                break;
        }
        EXPECT_EQ(held(c.id), c.after);
        const std::string base = std::string("tavern#") + c.id;
        if (std::string(c.id) == "MON1010") {
            EXPECT_EQ(lit(base), c.one);
        } else {
            EXPECT_EQ(lit(base + "_1"), c.one);
            EXPECT_EQ(lit(base + "_10"), c.many);
        }
        EXPECT_EQ(lit("tavern"), c.one || c.many);
    }
}

TEST_F(MoneysCacheBadges, DiamondsChangeTheBalanceAndNoBadge) {
    cache.Add(money("MON1000", 50));
    cache.Update(money("MON1000", 5'000'000'000LL));
    EXPECT_EQ(held("MON1000"), 5'000'000'000LL);
    EXPECT_FALSE(lit("tavern"));
    EXPECT_FALSE(badges->tree.contains("tavern#MON1000_1"));
}

TEST_F(MoneysCacheBadges, BadgesReadTheWholeSixtyFourBitBalance) {
    // 2^32 cut to 32 bits would read as 0.
    cache.Update(money("MON1009", 4'294'967'296LL));
    EXPECT_TRUE(lit("tavern#MON1009_1"));
    EXPECT_TRUE(lit("tavern#MON1009_10"));
}

TEST_F(MoneysCacheBadges, AChangeWhileNotLoadedSwitchesNoBadge) {
    cache.Clear();
    cache.Add(money("MON1008", 10));
    EXPECT_FALSE(cache.isLoaded());
    EXPECT_FALSE(lit("tavern#MON1008_1"));
}

TEST_F(MoneysCacheBadges, AHeldAmountIsTheBalanceOrZeroWithoutAnErrorForACurrencyNotHeld) {
    cache.Update(money("MON1022", 7'000'000'000LL));
    testing_support::ScopedLogCapture log;
    EXPECT_EQ(cache.heldAmount("MON1022"), 7'000'000'000LL);
    EXPECT_EQ(cache.heldAmount("MON1009"), 0);
    cache.Clear();
    EXPECT_EQ(cache.heldAmount("MON1022"), 0);
    EXPECT_EQ(log.errors(), 0);
}

}  // namespace
