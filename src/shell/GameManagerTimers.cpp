// The game manager's long-lived timers: the energy clock, the keep-alive ping and the
// request watchdog. All count seconds of game time on the main-thread scheduler.

#include <algorithm>

#include "connection/ErrorCode.h"
#include "connection/ZoneSendUtil.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "shell/GameManager.h"
#include "shop/Energy_Pref.h"
#include "shop/TavernScene.h"

namespace {

void refreshEnergyWidget() {
    if (Energy_Pref::Instance) Energy_Pref::Instance->UpdateUI();
}

}  // namespace

void GameManager::StartClockEnergy(std::int32_t timeR, std::int32_t odd) {
    energyClock_.kill();
    // A period of zero or less would add a point every second without end.
    DATA_FAIL_IF_VOID(timeR <= 0, "energy reply with a period of ", timeR, " s: clock stopped");
    energyClock_ = engine::scheduler().start(clockEnergy(timeR, odd));
}

engine::Routine GameManager::clockEnergy(std::int32_t timeR, std::int32_t odd) {
    std::int32_t countdown = timeR - odd;
    while (true) {
        co_await engine::WaitForSeconds(1.0f);
        CacheManager::EnergyTimeFull = std::max(CacheManager::EnergyTimeFull - 1, 0);
        countdown = std::max(countdown - 1, 0);
        if (countdown != 0) continue;
        countdown = timeR;
        if (CacheManager::EnergyPoint >= CacheManager::EnergyPointMax) continue;
        ++CacheManager::EnergyPoint;
        refreshEnergyWidget();
    }
}

void GameManager::ConsumeEnergy(std::int32_t value) {
    const std::int32_t max = CacheManager::EnergyPointMax;
    if (CacheManager::EnergyPoint < max) {
        CacheManager::EnergyTimeFull += value * CacheManager::EnergyTimeR;
    } else {
        const std::int32_t left = CacheManager::EnergyPoint - value;
        if (left < max)
            CacheManager::EnergyTimeFull = (max - std::max(left, 0)) * CacheManager::EnergyTimeR;
    }
    CacheManager::EnergyPoint = std::max(CacheManager::EnergyPoint - value, 0);
    refreshEnergyWidget();
}

void GameManager::Update() {
    const TavernScene* tavern = TavernScene::instance;
    if (instance != this || !tavern || !tavern->isActiveAndEnabled()) return;
    if (isSummonRequest) {
        summonTime += engine::Time::deltaTime();
    } else if (summonTime != 0.0) {
        C_Util::DebugLog("SUMMON TIME: " + std::to_string(summonTime), 0);
        summonTime = 0.0;
    }
}

void GameManager::PingToServer() {
    ZoneSendUtil::PingSendUtil();
}

void GameManager::startCoutingRequestTime() {
    engine::log::info("Start Request couting time");
    RequestServerTime.push_back(engine::scheduler().start(requestWatchdog()));
}

void GameManager::stopCountingRequest() {
    engine::log::info("Stop Request couting time");
    if (RequestServerTime.empty()) return;
    RequestServerTime.front().kill();
    RequestServerTime.erase(RequestServerTime.begin());
}

engine::Routine GameManager::requestWatchdog() {
    co_await engine::WaitForSeconds(kRequestWatchSeconds);
    if (!instance) co_return;
    const auto text = ErrorCode::description("C0").value_or("");
    instance->showNotiConfirm(std::string(text), nullptr, nullptr, "", "", nullptr);
}
