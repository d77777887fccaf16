#pragma once
// The store fixture with the soft-currency shop's templates, two configured shops (shop 0
// with three refresh prices) and four offers: 0 and 1 sell MON1002 for 99 gold (amounts 1
// and 2), 2 is empty, 3 sells the equipment EQU001 for 100 gold. Requests sent are read back
// from their log lines.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "platform/l10n/Localization.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shop/ShopUI.h"
#include "shop/ShopUITemplates.h"

namespace shop_test {

/// A request of the "store" extension as its log line shows it.
struct StoreRequest {
    int cmdid = 0;
    int idS = -1;
    std::optional<int> slot;
};

inline engine::ParamObject slotEntry(int slot, int position, int discount, bool status) {
    engine::ParamObject entry;
    entry.putInt("discount", discount);
    entry.putInt("slot", slot);
    entry.putInt("position", position);
    entry.putBool("status", status);
    return entry;
}

inline engine::ParamObject listAnswer(int idS, int count, int time,
                                      const std::vector<engine::ParamObject>& slots) {
    engine::ParamArray list;
    for (const auto& entry : slots) list.addObject(entry);
    engine::ParamObject resource;
    resource.putInt("count", count);
    resource.putInt("idS", idS);
    resource.putInt("time", time);
    resource.putArray("list", list);
    engine::ParamObject answer;
    answer.putInt("cmdid", 50000);
    answer.putShort("ec", 0);
    answer.putObject("resource", resource);
    return answer;
}

class ShopFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        GameManager::setLocalization(&terms);
        shop_templates::registerShopScreenTemplates();
        auto general = std::make_shared<M_Store>();
        general->id = 0;
        general->refresh = {{"MON1000", 20}, {"MON1000", 50}, {"MON1000", 100}};
        auto alliance = std::make_shared<M_Store>();
        alliance->id = 1;
        alliance->refresh = {{"MON1000", 30}};
        manager->storeDict = {};
        manager->storeDict.add(0, general);
        manager->storeDict.add(1, alliance);
        manager->storeItemDict = {};
        offer(0, "MON1001", 99, "MON1002", 1);
        offer(1, "MON1001", 99, "MON1002", 2);
        offer(2, "MON1001", 10, "", 0);
        offer(3, "MON1001", 100, "EQU001", 1);
    }
    void TearDown() override {
        GameManager::setLocalization(nullptr);
        StoreFixture::TearDown();
    }
    void offer(int position, const char* currency, int price, const char* item, int amount) {
        auto made = std::make_shared<M_ItemInStore>();
        made->price = reward(currency, price);
        made->item = reward(item, amount);
        manager->storeItemDict.add(position, made);
    }
    /// Opens the screen through the router and runs its first frames.
    ShopUI* open() {
        router->showMyrtleShop(true);
        engine.step();
        engine.step();
        return ShopUI::instance;
    }
    std::vector<StoreRequest> storeRequests() const {
        std::vector<StoreRequest> found;
        for (const auto& line : log.lines()) {
            const std::string& text = line.message;
            if (text.find("store request: ") != 0) continue;
            StoreRequest request;
            request.cmdid = field(text, "cmdid").value_or(0);
            request.idS = field(text, "idS").value_or(-1);
            request.slot = field(text, "slot");
            found.push_back(request);
        }
        return found;
    }
    int sentOf(int cmdid) const {
        int count = 0;
        for (const auto& request : storeRequests()) count += request.cmdid == cmdid;
        return count;
    }
    static std::optional<int> field(const std::string& text, const std::string& key) {
        const std::string marker = "(int) " + key + ": ";
        const auto at = text.find(marker);
        if (at == std::string::npos) return std::nullopt;
        return std::stoi(text.substr(at + marker.size()));
    }

    /// The shipped terms, so that notices show their players' texts.
    engine::Localization terms{std::filesystem::path(QUORLITH_SOURCE_DIR) / "content" /
                               "Localization"};
};

}  // namespace shop_test
