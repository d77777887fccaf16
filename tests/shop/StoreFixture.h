/*
 * Puts process-wide store state into a known condition around each case, on top of the router's
 * scene. SetUp first resets the services and the product list, then fills in templates, six priced
 * products, a balance of 1500 MON1000 and an "sdk" configuration. TearDown empties the shared
 * state before the router's own teardown, since it would otherwise leak into the next case. Cases
 * adjust prices and balances with the same helpers SetUp uses, and observe results through
 * captured log lines or the live reward popups.
 */
#pragma once
// The router's home scene with the store's templates, the reward popup's templates, a
// product list in the purchase manager and a record of the store requests sent (their log
// lines: no connection is open).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/RewardConditions.h"
#include "data/CacheManager.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Templates.h"
#include "platform/sdk/Sdk.h"
#include "shell/RouterFixture.h"
#include "shell/rewardPrf.h"
#include "shop/AdsManager.h"
#include "shop/IAPManager.h"
#include "shop/IAPStoreTemplates.h"
#include "shop/M_MoneyCache.h"
#include "support/LogCapture.h"

namespace shop_test {

inline M_ItemRes reward(const std::string& id, std::int64_t amount) {
    M_ItemRes made;
    made.id = id;
    made.amount = amount;
    return made;
}

class StoreFixture : public shell_test::RouterFixture {
protected:
    void SetUp() override {
        RouterFixture::SetUp();
        engine::sdk::resetServices();
        AdsManager::reset();
        IAPManager::Instance().dicsProducts.clear();
        // The two template names differ only in the case of one letter and build different things,
        // the popup and a single reward entry, so both must be registered exactly as spelled.
        engine::Templates::add("Prefabs/RewardPrf", &RewardConditions::build);
        engine::Templates::add("Prefabs/rewardPrf", &rewardPrf::build);
        iap_templates::registerTemplates();
        // Some products have a "_sale" twin at a lower price, such as vip1_2m at $12.99 and $8.99,
        // so cases can tell which of the two was used.
        for (const auto& [id, price] :
             std::vector<std::pair<std::string, std::string>>{{"sky_daily_1", "$0.99"},
                                                              {"vip1_2m", "$12.99"},
                                                              {"vip1_2m_sale", "$8.99"},
                                                              {"prestige1", "$9.99"},
                                                              {"prestige1_sale", "$4.99"},
                                                              {"sky_diamond_100", "$99.99"}})
            product(id, price);
        CacheManager::Moneys.Init();
        money("MON1000", 1500);
        engine::ParamObject settings;
        settings.putText("ads_app_id", "live-app");
        engine::config::replaceForTests("sdk", settings);
    }
    void TearDown() override {
        IAPManager::Instance().dicsProducts.clear();
        AdsManager::reset();
        engine::sdk::resetServices();
        CacheManager::Clear();
        engine::config::reset();
        RouterFixture::TearDown();
    }
    // The map key and definitionId are kept equal. Calling it again with the same id replaces the
    // price.
    static void product(const std::string& id, const std::string& price) {
        engine::sdk::StoreProduct known;
        known.definitionId = id;
        known.localizedPriceString = price;
        IAPManager::Instance().dicsProducts[id] = known;
    }
    static void money(const std::string& id, std::int64_t amount) {
        auto record = std::make_shared<M_MoneyCache>();
        record->id = id;
        record->amount = amount;
        CacheManager::Moneys.Update(record);
    }
    /// Store requests sent with this command whose dump holds `fragment` (as the log line holds
    /// it: the dump's line breaks escaped).
    int sent(int cmdid, const std::string& fragment) const {
        // Log lines hold control characters in escaped form, so a fragment with a line break would
        // never match unless it is escaped the same way.
        const std::string logged = engine::log::escapeControls(fragment);
        int found = 0;
        for (const auto& line : log.lines()) {
            const std::string& text = line.message;
            if (text.find("iap_store request") != std::string::npos &&
                text.find(std::to_string(cmdid)) != std::string::npos &&
                text.find(logged) != std::string::npos)
                ++found;
        }
        return found;
    }
    static std::vector<RewardConditions*> popups() {
        std::vector<RewardConditions*> all;
        engine::findObjectsOfType(all, true);
        std::vector<RewardConditions*> open;
        for (RewardConditions* popup : all)
            if (!popup->gameObject()->isDestroyFlagged()) open.push_back(popup);
        // A popup closed during the current frame may still be found, so those flagged for
        // destruction are left out.
        return open;
    }
    // As a member it starts capturing before SetUp runs, so lines logged there are included.
    testing_support::ScopedLogCapture log;
};

}  // namespace shop_test
