#pragma once
// The bag fixture with the blacksmith's price tables, a gold and diamond balance, and helpers
// that put equipment and gems in the bag and read the requests the workshops send.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/CacheManager.h"
#include "data/M_ItemRes.h"
#include "items/BagFixture.h"
#include "platform/l10n/Localization.h"
#include "shop/M_MoneyCache.h"

namespace blacksmith_test {

/// A stack of a request's "list": hash and count.
using Sent = std::pair<std::string, std::int32_t>;

class BlacksmithTest : public bag_test::BagTest {
protected:
    void SetUp() override {
        BagTest::SetUp();
        CacheManager::Moneys.Init();
        CacheManager::Equips.Init();
        CacheManager::Gems.Init();
        CacheManager::Heros.Init();
        CacheManager::GemsEquiped.Init();
        GameManager::setLocalization(&terms);
    }
    void TearDown() override {
        GameManager::setLocalization(nullptr);
        BagTest::TearDown();
    }

    /// The toast text of a notice code.
    static std::string notice(const std::string& code) {
        const auto text = GameManager::FindTerm("ERR_" + code);
        EXPECT_TRUE(text) << code;
        return text.value_or(code);
    }

    static void setBalance(const std::string& currency, std::int64_t amount) {
        auto money = std::make_shared<M_MoneyCache>();
        money->id = currency;
        money->amount = amount;
        CacheManager::Moneys.Update(money);
    }
    static M_ItemRes price(const std::string& currency, std::int64_t amount) {
        M_ItemRes entry;
        entry.id = currency;
        entry.amount = amount;
        return entry;
    }
    void setArmoryPrice(std::int32_t star, std::int64_t amount) {
        manager->payItemDict.add(star, {price("MON1001", amount)});
    }
    void setGemPrice(std::int32_t level, std::vector<M_ItemRes> entries) {
        manager->payGemDict.add(level, std::move(entries));
    }

    /// An equipment stack in the bag (a kind of its own per hash, so stacks never merge).
    std::shared_ptr<M_ItemCache> holdItem(const std::string& hash, std::int32_t star,
                                          std::int64_t amount) {
        if (!manager->ListItemsInfoDic.contains("EQ_" + hash)) addItemKind("EQ_" + hash, star);
        auto item = std::make_shared<M_ItemCache>();
        item->hash = hash;
        item->id = "EQ_" + hash;
        item->star = star;
        item->amount = amount;
        CacheManager::Equips.Add(item);
        return CacheManager::Equips.Dict()->find(hash);
    }
    /// A gem stack in the bag; its kind is made when new.
    std::shared_ptr<M_GemCache> holdGem(const std::string& hash, const std::string& kind,
                                        std::int32_t type, std::int32_t level,
                                        std::int64_t amount) {
        if (!manager->stoneDics.contains(kind)) addGemKind(kind, type);
        auto gem = std::make_shared<M_GemCache>();
        gem->hash = hash;
        gem->id = kind;
        gem->level = level;
        gem->amount = amount;
        CacheManager::Gems.Add(gem);
        return CacheManager::Gems.Dict()->find(hash);
    }

    /// The requests of that command sent so far.
    std::vector<const engine::ParamObject*> requests(std::int32_t cmdid) const {
        std::vector<const engine::ParamObject*> found;
        for (const auto& request : sent)
            if (request.params.getInt("cmdid") == cmdid) found.push_back(&request.params);
        return found;
    }
    /// The {"hash", "count"} entries of an array.
    static std::vector<Sent> stacks(const engine::ParamArray& list) {
        std::vector<Sent> out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const engine::ParamObject& entry = list.getObject(i);
            out.emplace_back(entry.getText("hash"), entry.getInt("count"));
        }
        return out;
    }

    engine::Localization terms{std::filesystem::path(QUORLITH_SOURCE_DIR) / "content" /
                               "Localization"};
};

}  // namespace blacksmith_test
