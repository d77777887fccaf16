// The login scene end to end against the local server: without a stored token the start-up
// stops at "LoginScene", whose device-id button and social buttons each log in through the
// login API and reach the home scene; no social token reaches the log.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "connection/LoadingManager.h"
#include "connection/LoginGame.h"
#include "data/C_Util.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "support/LogCapture.h"

namespace {

using connection_test::StartupFixture;
using testing_support::ScopedLogCapture;

class LoginGameTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        useBuildSettings(R"({"isTest": false, "isBuildFull": false, "isTestPAD": true,
                             "deviceLoginWithoutToken": false, "app_version": "1.4.2",
                             "login_timeout_ms": 5000, "store_page": "market://test"})");
    }

    /// Starts without a token and waits for the login scene's controller.
    LoginGame* reachLoginScene() {
        engine::SceneManager::loadScene("StartScenes");
        LoginGame* login = nullptr;
        const bool reached = frameUntil([&] {
            login = engine::findObjectOfType<LoginGame>();
            return login != nullptr;
        });
        return reached ? login : nullptr;
    }

    /// Presses one of the scene's social buttons and returns the login API call it made.
    devserver::LoginApiCall socialLogin(engine::ObjRef<engine::Button> LoginGame::*button) {
        LoginGame* login = reachLoginScene();
        EXPECT_NE(login, nullptr);
        if (!login) return {};
        ScopedLogCapture log;
        EXPECT_TRUE((login->*button)->click());
        EXPECT_TRUE(frameUntil([this] { return homeLoads > 0; }));
        const auto calls = server->loginApiCalls();
        EXPECT_EQ(calls.size(), 1u);
        if (calls.empty()) return {};
        EXPECT_FALSE(calls[0].credential.empty());
        for (const auto& line : log.lines())
            EXPECT_EQ(line.message.find(calls[0].credential), std::string::npos) << line.message;
        // The login scene never links or switches accounts.
        EXPECT_EQ(requestsFor("user", 1018) + requestsFor("user", 1019), 0u);
        return calls[0];
    }
};

TEST_F(LoginGameTest, WithoutATokenTheDeviceIdButtonLogsInAndReachesHome) {
    LoginGame* login = reachLoginScene();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "LoginScene");
    EXPECT_EQ(CacheManager::getCurrentScene(), C_Enum::ScenceName::LoginGame);
    engine.step(5);
    EXPECT_TRUE(server->loginApiCalls().empty());

    ASSERT_TRUE(login->btnGuest->click());
    EXPECT_FALSE(login->btnGuest->interactable());
    EXPECT_TRUE(LoadingManager::Instance->LoadingIcon->activeSelf());
    ASSERT_TRUE(frameUntil([this] { return homeLoads > 0; }));

    const auto calls = server->loginApiCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].type, static_cast<int>(C_Enum::LOGIN_TYPE::DEVICE_ID));
    EXPECT_EQ(calls[0].credential, C_Util::GetDeviceID());
    EXPECT_EQ(engine::PlayerPrefs::GetString("loginToken"), "key-1");
}

TEST_F(LoginGameTest, TheSocialButtonLogsInWithTheSocialToken) {
    const auto call = socialLogin(&LoginGame::btnFB);
    EXPECT_EQ(call.type, static_cast<int>(C_Enum::LOGIN_TYPE::FACEBOOK));
    EXPECT_EQ(call.credential, engine::sdk::services().socialLogin.currentAccessToken());
}

TEST_F(LoginGameTest, ThePlatformSignInButtonLogsInWithTheIdentityToken) {
    const auto call = socialLogin(&LoginGame::btnGoogle);
    EXPECT_EQ(call.type, static_cast<int>(C_Enum::LOGIN_TYPE::GOOGLE));
}

TEST_F(LoginGameTest, ACancelledSignInChangesNothing) {
    LoginGame* login = reachLoginScene();
    ASSERT_NE(login, nullptr);
    engine::sdk::services().socialLogin.scriptNextLogin(engine::sdk::SignInStatus::Cancelled);
    engine::sdk::services().platformSignIn.scriptNextSignIn(engine::sdk::SignInStatus::Error);
    ASSERT_TRUE(login->btnFB->click());
    ASSERT_TRUE(login->btnGoogle->click());
    engine.step(10);
    EXPECT_TRUE(server->loginApiCalls().empty());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "LoginScene");
    EXPECT_TRUE(login->btnGuest->interactable());
}

}  // namespace
