// The analytics manager as the start scene makes it: one persistent instance, the three
// services started, the screen stack's changes reported as screen views.
#include "connection/AnalyticsManager.h"

#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "connection/ServersManager.h"
#include "data/CacheManager.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/Sdk.h"
#include "shell/C_Enum.h"
#include "support/LogCapture.h"

namespace {

using engine::sdk::AnalyticsService;
using engine::sdk::eventLog;

class AnalyticsManagerTest : public connection_test::StartupFixture {
protected:
    void TearDown() override {
        CacheManager::queueScene = {};
        StartupFixture::TearDown();
    }
    /// Loads the start scene and gives the analytics manager it made (or kept).
    AnalyticsManager* create() {
        engine::SceneManager::loadScene("StartScenes");
        engine.step();
        return AnalyticsManager::Instance;
    }
    static std::size_t count(const char* sdk, const char* event) {
        return eventLog().find(sdk, event).size();
    }
    /// The level names of the screen views logged so far, in order.
    static std::vector<std::string> screenViews() {
        std::vector<std::string> names;
        for (const auto& event : eventLog().find("analytics", AnalyticsService::kScreenViewEvent))
            names.push_back(event.toJson());
        return names;
    }
};

TEST_F(AnalyticsManagerTest, TheStartSceneMakesTheManagerAndAReloadKeepsIt) {
    AnalyticsManager* first = create();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "AnalyticsManager");
    EXPECT_EQ(create(), first);
    engine.step();
    std::vector<AnalyticsManager*> managers;
    engine::findObjectsOfType(managers, true);
    EXPECT_EQ(managers.size(), 1u);
    EXPECT_EQ(engine::sdk::services().publisher.startCount(), 1);
    EXPECT_EQ(count("publisher", "configure"), 1u);
    // Every copy starts the attribution SDK again.
    EXPECT_EQ(engine::sdk::services().attribution.startCount(), 2);
    EXPECT_EQ(first->fireBaseAuth, &engine::sdk::services().analytics);
}

TEST_F(AnalyticsManagerTest, EveryScreenChangeIsReportedAsAScreenView) {
    ASSERT_NE(create(), nullptr);
    CacheManager::queueScene = {};
    eventLog().clear();
    CacheManager::enterScene(C_Enum::ScenceName::HomeGame);
    CacheManager::enterScene(C_Enum::ScenceName::HomeGame);  // already on top: still reported
    CacheManager::enterScene(C_Enum::ScenceName::ListHero);
    CacheManager::backScene();
    const std::vector<std::string> views = screenViews();
    const std::string home(C_Enum::nameOf(C_Enum::ScenceName::HomeGame));
    const std::string inventory(C_Enum::nameOf(C_Enum::ScenceName::ListHero));
    ASSERT_EQ(views.size(), 4u);
    for (const auto& [index, name] : std::vector<std::pair<std::size_t, std::string>>{
             {0, home}, {1, home}, {2, inventory}, {3, home}}) {
        EXPECT_NE(views[index].find("\"" + name + "\""), std::string::npos) << views[index];
    }

    // Without the manager the stack still works and nothing is reported.
    engine::Destroy(AnalyticsManager::Instance->gameObject());
    engine.step();
    ASSERT_EQ(AnalyticsManager::Instance, nullptr);
    const std::size_t before = screenViews().size();
    CacheManager::enterScene(C_Enum::ScenceName::ListHero);
    EXPECT_EQ(screenViews().size(), before);
    EXPECT_EQ(CacheManager::getCurrentScene(), C_Enum::ScenceName::ListHero);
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
    ASSERT_NE(manager, nullptr);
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
    testing_support::ScopedLogCapture log;
    AnalyticsManager* manager = create();
    ASSERT_NE(manager, nullptr);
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

class AnalyticsDebugLogTest : public AnalyticsManagerTest,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(AnalyticsDebugLogTest, AttributionDebugLogFollowsTheTestBuildSwitch) {
    const bool test = GetParam();
    useBuildSettings(test ? R"({"isTest": true, "app_version": "1.4.2"})"
                          : R"({"isTest": false, "app_version": "1.4.2"})");
    ASSERT_NE(create(), nullptr);
    EXPECT_EQ(ServersManager::isTest, test);
    const auto init = eventLog().find("attribution", "init");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_NE(init[0].toJson().find(test ? "true" : "false"), std::string::npos)
        << init[0].toJson();
}

INSTANTIATE_TEST_SUITE_P(Builds, AnalyticsDebugLogTest, ::testing::Bool());

}  // namespace
