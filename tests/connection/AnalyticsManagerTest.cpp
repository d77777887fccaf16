#include "connection/AnalyticsManager.h"

#include <gtest/gtest.h>

#include "connection/ServersManager.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/sdk/Sdk.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace {

using engine::sdk::AnalyticsService;
using engine::sdk::eventLog;

class AnalyticsManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::config::setFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "config");
        engine::sdk::resetServices();
    }
    void TearDown() override {
        engine::config::setFolder("config");
        engine::sdk::resetServices();
        ServersManager::isTest = false;
    }
    static AnalyticsManager* create() {
        return engine::GameObject::create("AnalyticsManager")->addComponent<AnalyticsManager>();
    }
    static std::size_t count(const char* sdk, const char* event) {
        return eventLog().find(sdk, event).size();
    }
};

TEST_F(AnalyticsManagerTest, SecondCopyKeepsTheFirstAndStartsThePublisherOnce) {
    AnalyticsManager* first = create();
    engine.step();
    const engine::ObjRef<AnalyticsManager> copy(create());
    engine.step(2);
    EXPECT_EQ(AnalyticsManager::Instance, first);
    EXPECT_FALSE(copy.valid());
    EXPECT_EQ(engine::sdk::services().publisher.startCount(), 1);
    EXPECT_EQ(count("publisher", "configure"), 1u);
    EXPECT_EQ(engine::sdk::services().attribution.startCount(), 2);
    EXPECT_EQ(first->fireBaseAuth, &engine::sdk::services().analytics);
}

TEST_F(AnalyticsManagerTest, ConfigurationComesFromTheBuildSettingsAndNoSecretIsLogged) {
    testing_support::ScopedLogCapture log;
    create();
    engine.step();
    const auto configured = eventLog().find("publisher", "configure");
    ASSERT_EQ(configured.size(), 1u);
    EXPECT_EQ(configured[0].toJson().find("eyJ"), std::string::npos);
    EXPECT_NE(configured[0].toJson().find("com.kestru.quorlith"), std::string::npos);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.message.find("eyJhbGci"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("QrlDevAttrKey"), std::string::npos) << line.message;
    }
}

TEST_F(AnalyticsManagerTest, EachCallReachesItsService) {
    AnalyticsManager* manager = create();
    engine.step();
    eventLog().clear();
    struct Case {
        const char* name;
        void (*call)(AnalyticsManager&);
        const char* sdk;
        const char* event;
    };
    const Case cases[] = {
        {"plain event", [](AnalyticsManager& m) { m.LogEvents("3-2"); }, "analytics", "3-2"},
        {"valued event", [](AnalyticsManager& m) { m.LogEventsValue("TOWER", "Floor", 12); },
         "analytics", "TOWER"},
        {"screen view", [](AnalyticsManager& m) { m.LogScreen(); }, "analytics",
         AnalyticsService::kScreenViewEvent},
        {"tutorial complete", [](AnalyticsManager& m) { m.LogTutComplete(); }, "analytics",
         AnalyticsService::kTutorialCompleteEvent},
        {"user id", [](AnalyticsManager& m) { m.OnUserIdAssgined("acc-9"); }, "publisher",
         "user_id"},
        {"purchase", [](AnalyticsManager& m) { m.RecordingPurchases("p", "t", "{}", "sig"); },
         "publisher", "purchase"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::size_t before = eventLog().events().size();
        test.call(*manager);
        EXPECT_EQ(count(test.sdk, test.event), 1u);
        EXPECT_EQ(eventLog().events().size(), before + 1);
    }
    const auto valued = eventLog().find("analytics", "TOWER");
    ASSERT_EQ(valued.size(), 1u);
    EXPECT_NE(valued[0].toJson().find("\"Floor\""), std::string::npos);
    EXPECT_NE(valued[0].toJson().find("12"), std::string::npos);
    EXPECT_EQ(engine::sdk::services().publisher.userId(), "acc-9");

    manager->RequestIncentivizedAd();
    manager->BeginIncentivizedAd();
    manager->FinishIncentivizedAd();
    EXPECT_EQ(eventLog().events().size(), std::size(cases) + 3u);
    for (std::size_t i = eventLog().events().size() - 3; i < eventLog().events().size(); ++i) {
        EXPECT_EQ(eventLog().events()[i].getText("sdk"), "publisher");
    }
}

TEST_F(AnalyticsManagerTest, SignInByTypeAndNotBeforeTheServiceIsAvailable) {
    engine::sdk::services().analytics.scriptDependencies(
        AnalyticsService::DependencyStatus::UnavailableOther);
    AnalyticsManager* manager = create();
    testing_support::ScopedLogCapture log;
    engine.step();
    EXPECT_EQ(manager->fireBaseAuth, nullptr);
    manager->SignInOnFirebase("", AnalyticsManager::LoginType::Anonymous);
    engine.step();
    EXPECT_EQ(count("analytics", "sign_in"), 0u);
    EXPECT_TRUE(log.contains("dependencies unavailable"));

    manager->CheckVersionGooglePlay();
    engine::sdk::services().analytics.scriptDependencies(
        AnalyticsService::DependencyStatus::Available);
    manager->CheckVersionGooglePlay();
    engine.step();
    ASSERT_NE(manager->fireBaseAuth, nullptr);
    for (const auto type :
         {AnalyticsManager::LoginType::Anonymous, AnalyticsManager::LoginType::Google,
          AnalyticsManager::LoginType::Facebook, AnalyticsManager::LoginType::Apple}) {
        manager->SignInOnFirebase("secret-token-7", type);
    }
    engine.step();
    EXPECT_EQ(count("analytics", "sign_in"), 3u);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.message.find("secret-token-7"), std::string::npos) << line.message;
    }
}

TEST_F(AnalyticsManagerTest, AttributionDebugLogFollowsTheTestBuildSwitch) {
    for (const bool test : {false, true}) {
        SCOPED_TRACE(test);
        engine::sdk::resetServices();
        ServersManager::isTest = test;
        create();
        engine.step();
        const auto init = eventLog().find("attribution", "init");
        ASSERT_EQ(init.size(), 1u);
        EXPECT_NE(init[0].toJson().find(test ? "true" : "false"), std::string::npos)
            << init[0].toJson();
        if (AnalyticsManager::Instance) {
            engine::Destroy(AnalyticsManager::Instance->gameObject());
            engine.step();
        }
    }
}

}  // namespace
