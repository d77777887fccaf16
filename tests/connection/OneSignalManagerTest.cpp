#include "connection/OneSignalManager.h"

#include <gtest/gtest.h>

#include "connection/ServersManager.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/Sdk.h"
#include "support/EngineHarness.h"

namespace {

using engine::sdk::Push;

class OneSignalManagerTest : public testing_support::EngineTest {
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
    static Push& push() { return engine::sdk::services().push; }
};

TEST_F(OneSignalManagerTest, StartsTheSdkWithTheAppIdOfTheBuild) {
    for (const bool test : {false, true}) {
        SCOPED_TRACE(test);
        engine::sdk::resetServices();
        ServersManager::isTest = test;
        engine::GameObject::create("OneSignalManager")->addComponent<OneSignalManager>();
        engine.step();
        const std::string expected =
            engine::config::text("sdk", test ? "push_app_id_test" : "push_app_id_live");
        EXPECT_EQ(expected.size(), 36u);
        EXPECT_EQ(push().appId(), expected);
        EXPECT_TRUE(push().initialised());
        EXPECT_EQ(push().inFocusDisplay(), Push::InFocusDisplay::Notification);
        const auto levels = engine::sdk::eventLog().find("push", "log_level");
        ASSERT_EQ(levels.size(), 1u);
        const std::string wanted =
            "\"log\":" +
            std::to_string(static_cast<int>(test ? Push::LogLevel::Verbose : Push::LogLevel::None));
        EXPECT_NE(levels[0].toJson().find(wanted), std::string::npos) << levels[0].toJson();
    }
    EXPECT_NE(engine::config::text("sdk", "push_app_id_test"),
              engine::config::text("sdk", "push_app_id_live"));
}

TEST_F(OneSignalManagerTest, ExternalIdOnAFreshLoginOnly) {
    EXPECT_EQ(OneSignalManager::externalUserId(3, 100045), "3_100045");
    EXPECT_EQ(OneSignalManager::externalUserId(12, 9007199254740993), "12_9007199254740993");

    OneSignalManager::OnLoginSucceeded(1, 3, 100045);  // a re-login after a lost connection
    EXPECT_EQ(push().externalUserId(), "");
    OneSignalManager::OnLoginSucceeded(0, 3, 100045);
    EXPECT_EQ(push().externalUserId(), "3_100045");
    EXPECT_EQ(engine::sdk::eventLog().find("push", "external_id").size(), 1u);
}

}  // namespace
