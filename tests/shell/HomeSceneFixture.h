#pragma once
// The home scene built in code over a game manager and a loading overlay, for a player who
// is past the tutorial, with test terms and a fixed calendar clock.

#include <filesystem>
#include <memory>

#include "ShellFixture.h"
#include "connection/LoadingManager.h"
#include "data/CacheManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/l10n/Localization.h"
#include "shell/HomeGame.h"
#include "shell/HomeScene.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"
#include "shop/M_MoneyCache.h"

namespace shell_test {

class HomeSceneFixture : public ShellFixture {
protected:
    static constexpr std::int64_t kNowSeconds = 1'800'000'000;

    void SetUp() override {
        ShellFixture::SetUp();
        engine::WallClock::setOverride(kNowSeconds * 1'000'000);
        GameManager::setLocalization(&terms);
        engine::GameObject::create("LoadingManager")->addComponent<LoadingManager>();
        M_User& user = manager->m_User;
        user.dName = "Ann";
        user.level = 7;
        user.vip = 3;
        user.avaId = "T1001";
        user.frameId = 2;
        user.afkTime = 30;
        user.stage = "1,2,3,4";
        CacheManager::Moneys.Init();
        addMoney("MON1001", 1500);
        addMoney("MON1000", 42);
        addMoney("MON1002", 1234567);
    }

    void TearDown() override {
        CacheManager::Moneys.Clear();
        CacheManager::TimeVip_Protector = -1;
        CacheManager::TimeVip_ArchMage = -1;
        CacheManager::checkin_Event = false;
        CacheManager::specialEvent = false;
        CacheManager::queueScene = {};
        engine::log::setMinimumLevel(engine::LogLevel::Debug);
        GameManager::setLocalization(nullptr);
        engine::WallClock::clearOverride();
        ShellFixture::TearDown();
    }

    static void addMoney(const char* id, std::int32_t amount) {
        auto money = std::make_shared<M_MoneyCache>();
        money->id = id;
        money->amount = amount;
        CacheManager::Moneys.Add(money);
    }

    /// Builds the home scene and runs its first frame.
    void buildHome() {
        engine::SceneManager::registerScene("HomeGame", buildHomeScene);
        engine::SceneManager::loadScene("HomeGame");
        engine.step(2);
        ASSERT_NE(playerGUIPrf::instance, nullptr);
        ASSERT_NE(HomeGame::instance, nullptr);
        ASSERT_NE(UiManager::instance, nullptr);
    }

    static playerGUIPrf& header() { return *playerGUIPrf::instance; }
    static HomeGame& home() { return *HomeGame::instance; }

    engine::Localization terms{std::filesystem::path(QUORLITH_FIXTURES_DIR) / "shell" /
                               "Localization"};
};

}  // namespace shell_test
