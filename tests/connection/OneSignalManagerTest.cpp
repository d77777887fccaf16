// The push set-up as the start scene makes it: the SDK started with the build's app id on
// every load of the scene, permission asked, the external id handed over on a fresh login.
#include "connection/OneSignalManager.h"

#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "connection/ServersManager.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/Sdk.h"

namespace {

using engine::sdk::Push;

// push() looks the service up on each call, so a test reads its current state and not a copy taken
// before the scene was loaded.
class OneSignalManagerTest : public connection_test::StartupFixture {
protected:
    static Push& push() { return engine::sdk::services().push; }
    void loadStartScene() {
        // Two frames run after the load, so what the scene's objects do on their first frames has
        // already reached the push service when a test reads it.
        engine::SceneManager::loadScene("StartScenes");
        engine.step(2);
    }
};

// The parameter is the isTest flag of the build: true for the test build, false for the live one.
class OneSignalBuildTest : public OneSignalManagerTest,
                           public ::testing::WithParamInterface<bool> {};

TEST_P(OneSignalBuildTest, TheStartSceneStartsTheSdkWithTheAppIdOfTheBuildAndAsksPermission) {
    const bool test = GetParam();
    // The settings must be in place before the scene loads, since the app id and log level
    // asserted below follow from isTest at start-up.
    useBuildSettings(test ? R"({"isTest": true, "app_version": "1.4.2"})"
                          : R"({"isTest": false, "app_version": "1.4.2"})");
    loadStartScene();
    const std::string expected =
        engine::config::text("sdk", test ? "push_app_id_test" : "push_app_id_live");
    // Checking the length first keeps the equality below from passing on two empty or shortened
    // ids.
    EXPECT_EQ(expected.size(), 36u);
    EXPECT_EQ(push().appId(), expected);
    EXPECT_TRUE(push().initialised());
    EXPECT_EQ(push().inFocusDisplay(), Push::InFocusDisplay::Notification);
    EXPECT_EQ(push().permissionPrompts(), 1);
    const auto levels = engine::sdk::eventLog().find("push", "log_level");
    ASSERT_EQ(levels.size(), 1u);
    // The event log holds the level as a number, so the enum is cast and the text "log": plus that
    // number is searched for in the record's JSON.
    const std::string wanted =
        "\"log\":" +
        std::to_string(static_cast<int>(test ? Push::LogLevel::Verbose : Push::LogLevel::None));
    EXPECT_NE(levels[0].toJson().find(wanted), std::string::npos) << levels[0].toJson();
    // If both builds had the same id, the comparison above would pass even with the wrong one
    // chosen.
    EXPECT_NE(engine::config::text("sdk", "push_app_id_test"),
              engine::config::text("sdk", "push_app_id_live"));
}

INSTANTIATE_TEST_SUITE_P(Builds, OneSignalBuildTest, ::testing::Bool());

TEST_F(OneSignalManagerTest, EachLoadOfTheStartSceneStartsTheSdkAgain) {
    loadStartScene();
    loadStartScene();
    // The counters belong to the push service and outlive the scene, so two loads add up to 2
    // while only one manager is left.
    EXPECT_EQ(push().initCount(), 2);
    EXPECT_EQ(push().permissionPrompts(), 2);
    std::vector<OneSignalManager*> managers;
    engine::findObjectsOfType(managers, true);
    EXPECT_EQ(managers.size(), 1u);  // the first scene's went with it
}

TEST_F(OneSignalManagerTest, ExternalIdOnAFreshLoginOnly) {
    loadStartScene();
    EXPECT_EQ(OneSignalManager::externalUserId(3, 100045), "3_100045");
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; the exact digits
    // show that the id stays an integer on its way into the text.
    EXPECT_EQ(OneSignalManager::externalUserId(12, 9007199254740993), "12_9007199254740993");

    OneSignalManager::OnLoginSucceeded(1, 3, 100045);  // a re-login after a lost connection
    EXPECT_EQ(push().externalUserId(), "");
    OneSignalManager::OnLoginSucceeded(0, 3, 100045);
    EXPECT_EQ(push().externalUserId(), "3_100045");
    // One record after both calls shows that the call with 1 sent nothing at all, not even an
    // empty id.
    EXPECT_EQ(engine::sdk::eventLog().find("push", "external_id").size(), 1u);
}

}  // namespace
