// The money push and the energy replies of the bag extension.

#include <algorithm>
#include <string>

#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "items/bag/BagHandle.h"
#include "items/bag/BagReplyReading.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shell/playerGUIPrf.h"
#include "shop/M_MoneyCache.h"

namespace {

constexpr std::string_view kSageExperience = "MON1018";
constexpr std::string_view kSpecialSummonCard = "MON1010";

/// One new balance: replaces the cached one (or is inserted), then what follows from it.
void applyBalance(std::string id, std::int64_t balance) {
    auto money = std::make_shared<M_MoneyCache>();
    money->id = std::move(id);
    money->amount = balance;
    CacheManager::Moneys.Update(money);
    if (money->id == kSageExperience) {
        QuickFunction::updateUserLv(bag_reply::clampToInt(balance));
    } else if (money->id == kSpecialSummonCard && BagHandle::screens.tavernSpecialSummon) {
        BagHandle::screens.tavernSpecialSummon();
    }
}

void run(const BagHandle::Action& refresh) {
    if (refresh) refresh();
}

}  // namespace

void BagHandle::handleChangeMoney(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    bag_reply::forEachEntry(params, "cmoney", "money", [](const engine::ParamObject& entry) {
        applyBalance(entry.getText("mType"), entry.getLong("money"));
    });
    bag_reply::forEachEntry(params, "cresource", "resource", [](const engine::ParamObject& entry) {
        applyBalance(entry.getText("rType"), entry.getLong("resource"));
    });
    if (playerGUIPrf::instance) playerGUIPrf::instance->updateMoney();
    run(screens.summonUpdateMoney);
    run(screens.tavernUpdateMoney);
    run(screens.guildUpdateMoney);
    run(screens.storeUpdateMoney);
    run(screens.mirageUpdateMoney);
    run(screens.friendUpdateMoney);
    run(screens.heroLibraryUpdateMoney);
    run(screens.campaignUpdateMoney);
    run(screens.shopUpdateMoney);
    run(screens.exchangeChristmasUpdateMoney);
}

void BagHandle::handleGetEnergyInfo(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    const std::int32_t timeR = params.getInt("timeR");
    const std::int32_t max = params.getInt("max");
    const std::int32_t point = params.getInt("point");
    const std::int32_t odd = params.getInt("odd");
    bag_reply::forEachEntry(params, "energy", "energy offer", [](const engine::ParamObject& entry) {
        CacheManager::dicsEnergyCanBuy[entry.getText("id")] = entry.getInt("count");
    });
    CacheManager::EnergyPoint = point;
    CacheManager::EnergyPointMax = max;
    CacheManager::EnergyTimeR = timeR;
    CacheManager::EnergyTimeFull = bag_reply::clampToInt(
        (static_cast<std::int64_t>(max) - point) * timeR - static_cast<std::int64_t>(odd));
    if (GameManager::instance) GameManager::instance->StartClockEnergy(timeR, odd);
}

std::int32_t BagHandle::energyPointsOf(const std::string& offerId) {
    if (offerId == "free") return 25;
    if (offerId == "0") return 75;
    if (offerId == "1") return 100;
    return 0;
}

void BagHandle::handleBuyEnergy(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    const std::string& id = params.getText("id");
    if (const auto offer = CacheManager::dicsEnergyCanBuy.find(id);
        offer != CacheManager::dicsEnergyCanBuy.end())
        offer->second = std::max(offer->second - 1, 0);
    const std::int32_t points = energyPointsOf(id);
    CacheManager::EnergyPoint += points;
    const std::int64_t left = static_cast<std::int64_t>(CacheManager::EnergyTimeFull) -
                              static_cast<std::int64_t>(points) * CacheManager::EnergyTimeR;
    CacheManager::EnergyTimeFull = bag_reply::clampToInt(std::max<std::int64_t>(0, left));
    if (screens.energyBought) screens.energyBought(id);
}
