// The start-up road ends in the real home scene: the header shows the player of the login.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "items/ItemsStartup.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "shell/HomeGame.h"
#include "shell/ShellStartup.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"

namespace {

using connection_test::StartupFixture;

class HomeArrivalTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        registerShellScenes();
        registerShellFeatures();
        registerItemsFeatures();
    }
    void TearDown() override {
        engine::log::setMinimumLevel(engine::LogLevel::Debug);  // the home quiets the log
        StartupFixture::TearDown();
    }
    static std::string shown(const engine::ObjRef<engine::Text>& text) {
        return text.get() ? text->text() : std::string("<missing>");
    }
};

TEST_F(HomeArrivalTest, AStoredTokenArrivesInTheHomeWithTheHeaderFilledFromTheLogin) {
    engine::PlayerPrefs::SetString("loginToken", "key-1");
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([] {
        return engine::SceneManager::activeSceneName() == "HomeGame" && playerGUIPrf::instance &&
               playerGUIPrf::instance->isActiveAndEnabled();
    }));
    engine.step(3);

    ASSERT_NE(HomeGame::instance, nullptr);
    ASSERT_NE(UiManager::instance, nullptr);
    const playerGUIPrf& header = *playerGUIPrf::instance;
    EXPECT_EQ(shown(header.playerName), "Ann");
    EXPECT_EQ(shown(header.playerLv), "7");
    EXPECT_EQ(shown(header.playerVip), "3");
    EXPECT_EQ(header.SceneName, "HomeGame");
    EXPECT_TRUE(UiManager::instance->HomeScene->activeSelf());
    EXPECT_FALSE(UiManager::instance->FightingP2->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The login's check-in flag shows the check-in button; the open popup hook reads the header.
    EXPECT_TRUE(header.Check_In->activeSelf());
    ASSERT_TRUE(ConnectionHooks::currentPopup);
    EXPECT_EQ(ConnectionHooks::currentPopup(), -1);
    // The currencies are asked for, and the special-event tab by the header's first frame.
    ASSERT_TRUE(frameUntil([this] { return requestsFor("iap_store", 30003) == 1; }));
    EXPECT_GE(requestsFor("bag", 20020), 1u);
}

}  // namespace
