// The way back from a dropped game connection, and a game-server login that never completes,
// on the whole road against the local server.
#include <gtest/gtest.h>

#include <vector>

#include "StartupFixture.h"
#include "connection/CmdDefine.h"
#include "connection/LoadingManager.h"
#include "connection/NoNetworkOverlay.h"
#include "devserver/ServerState.h"
#include "platform/ui/Text.h"
#include "shell/DialogConfirm.h"
#include "support/LogCapture.h"

namespace {

using connection_test::StartupFixture;

engine::ParamObject command(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt(CmdDefine::CMDID, cmdid);
    return params;
}

std::vector<engine::ParamObject> bagReplies;
void onBag(const engine::ParamObject& params) {
    bagReplies.push_back(params);
}

class ReconnectTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        bagReplies.clear();
        engine::PlayerPrefs::SetString("loginToken", "key-1");
    }
    void TearDown() override {
        engine::log::setMinimumLevel(engine::LogLevel::Debug);  // the home quiets the log
        StartupFixture::TearDown();
    }

    void arriveHome() {
        engine::SceneManager::loadScene("StartScenes");
        ASSERT_TRUE(frameUntil([this] { return homeLoads > 0; }));
    }
    static bool loggedIn() { return SmartFoxConnection::Instance->isLoggedIn; }
    static NoNetworkOverlay* overlay() {
        engine::GameObject* object = LoadingManager::Instance->WithoutInternet.get();
        if (!object || !object->activeSelf()) return nullptr;
        return object->getComponent<NoNetworkOverlay>();
    }
    static DialogConfirm* failureDialog() {
        if (!GameManager::instance) return nullptr;
        engine::GameObject* object = GameManager::instance->NotiDisconnect.get();
        if (!object || !object->activeSelf()) return nullptr;
        return object->getComponent<DialogConfirm>();
    }
    std::string term(const char* key) const { return std::string(*terms.find(key)); }

    /// Starts with the server answering the login so; the failure dialog must follow, with the
    /// line logged and the client gone.
    void expectFailureDialogFor(devserver::LoginAnswer answer, const char* logged) {
        useBuildSettings(R"({"isTest": false, "isBuildFull": false, "isTestPAD": true,
                             "deviceLoginWithoutToken": true, "app_version": "1.4.2",
                             "login_timeout_ms": 5000, "game_login_timeout_ms": 3000,
                             "store_page": "market://test"})");
        server->setLoginAnswer(answer);
        testing_support::ScopedLogCapture log;
        engine::SceneManager::loadScene("StartScenes");
        ASSERT_TRUE(frameUntil([] { return failureDialog() != nullptr; }));
        EXPECT_EQ(failureDialog()->textNoti, term("ERR_C4"));
        EXPECT_EQ(failureDialog()->btnTxtYes, term("Confirm"));
        EXPECT_TRUE(log.contains(logged));
        EXPECT_EQ(homeLoads, 0);
        EXPECT_FALSE(SmartFoxConnection::isExistConnect(ServersManager::zoneActive));
        EXPECT_GE(server->logins().size(), 1u);
    }
};

TEST_F(ReconnectTest, RetryDelaysDoubleFromOneSecondUpToThirty) {
    std::vector<float> delays;
    for (int attempt = 0; attempt < 8; ++attempt)
        delays.push_back(NoNetworkOverlay::retryDelay(attempt));
    EXPECT_EQ(delays, (std::vector<float>{1, 2, 4, 8, 16, 30, 30, 30}));
}

TEST_F(ReconnectTest, ServerRestartedOnTheSamePortIsReachedAgainByItself) {
    arriveHome();
    engine::log::setMinimumLevel(engine::LogLevel::Warn);  // as the home leaves it
    testing_support::ScopedLogCapture log;
    GameHandleExtension::registerHandler(ResponseHandler::BagHandle, &onBag);
    const std::size_t loginsBefore = server->logins().size();

    server->stop();
    ASSERT_TRUE(frameUntil([] { return !loggedIn(); }));
    engine.step();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->message->text(), term("ERR_C6"));
    EXPECT_EQ(overlay()->reconnectCaption->text(), term("retry"));
    EXPECT_TRUE(log.contains("connection lost: unknown"));

    // Down for 5 s: the tries at 1 and 3 s fail quietly, the overlay stays and no dialog opens.
    engine.runFor(5.0);
    EXPECT_GE(overlay()->attempts(), 2);
    EXPECT_LE(overlay()->attempts(), 3);
    EXPECT_EQ(failureDialog(), nullptr);
    SmartFoxConnection::Instance->SendExtention("bag",
                                                command(CmdDefine::GET_ENERGY_INFO));  // dropped
    EXPECT_NE(overlay(), nullptr) << "a dropped request leaves the way back running";

    std::string error;
    ASSERT_TRUE(server->restart(&error)) << error;
    ASSERT_TRUE(frameUntil([] { return loggedIn(); }));
    EXPECT_EQ(overlay(), nullptr);
    const auto logins = server->logins();
    ASSERT_GT(logins.size(), loginsBefore);
    EXPECT_EQ(logins.back().params.getByte("action"), 1);

    bagReplies.clear();
    SmartFoxConnection::Instance->SendExtention("bag", command(CmdDefine::GET_ENERGY_INFO));
    ASSERT_TRUE(frameUntil([] { return !bagReplies.empty(); }));
    EXPECT_EQ(failureDialog(), nullptr);
}

TEST_F(ReconnectTest, TheOverlaysButtonTriesAtOnce) {
    arriveHome();
    const std::size_t loginsBefore = server->logins().size();
    server->disconnectAll("unknown");
    ASSERT_TRUE(frameUntil([] { return overlay() != nullptr; }));
    overlay()->OnTouchReconnect();
    EXPECT_EQ(overlay()->attempts(), 1);
    ASSERT_TRUE(frameUntil([] { return loggedIn(); }));
    EXPECT_EQ(server->logins().size(), loginsBefore + 1);
    EXPECT_EQ(server->logins().back().params.getByte("action"), 1);
}

TEST_F(ReconnectTest, LoginNeverAnsweredEndsInTheFailureDialogWhoseOkStartsAgain) {
    expectFailureDialogFor(devserver::LoginAnswer::Never, "login unanswered");
    server->setLoginAnswer(devserver::LoginAnswer::Accept);
    failureDialog()->OnTouchConfirm();
    ASSERT_TRUE(frameUntil([this] { return homeLoads > 0; }));
    EXPECT_EQ(failureDialog(), nullptr);
}

TEST_F(ReconnectTest, ConnectionClosedBeforeTheLoginIsAnsweredEndsInTheFailureDialog) {
    expectFailureDialogFor(devserver::LoginAnswer::Close, "login unanswered");
}

TEST_F(ReconnectTest, LoginReplyWithoutActionIsRefusedAsBadData) {
    expectFailureDialogFor(devserver::LoginAnswer::WithoutAction, "without a byte \"action\"");
}

TEST_F(ReconnectTest, ADropDuringTheFirstLoginIsMetWithAFreshLoginThatReachesTheHome) {
    // The first login's connection closes unanswered; the overlay's try then gets the player.
    server->setLoginAnswer(devserver::LoginAnswer::Close);
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([this] { return !server->logins().empty(); }));
    server->setLoginAnswer(devserver::LoginAnswer::Accept);
    ASSERT_TRUE(frameUntil([this] { return homeLoads > 0 || failureDialog() != nullptr; }));
    EXPECT_EQ(homeLoads, 1);
    EXPECT_EQ(failureDialog(), nullptr);
    const auto logins = server->logins();
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[1].params.getByte("action"), 0) << "a re-login would have nothing to load";
}

TEST_F(ReconnectTest, AReLoginAnswerBeforeAnyPlayerWasLoadedEndsInTheFailureDialog) {
    expectFailureDialogFor(devserver::LoginAnswer::ReloginOnly, "before any player was loaded");
}

TEST_F(ReconnectTest, ALoginKeyTheRestartedServerRefusesIsReplacedThroughTheLoginApi) {
    arriveHome();
    const std::size_t apiCallsBefore = server->loginApiCalls().size();
    server->stop();
    ASSERT_TRUE(frameUntil([] { return !loggedIn(); }));
    // Back with a new key, and a login API that refuses for a while.
    server->setLoginApi({.loginKey = "key-2", .errorCode = 5});
    std::string error;
    ASSERT_TRUE(server->restart(&error)) << error;
    ASSERT_TRUE(frameUntil([&] { return server->loginApiCalls().size() > apiCallsBefore; }));
    engine.runFor(20.0);
    EXPECT_FALSE(loggedIn());
    EXPECT_NE(overlay(), nullptr) << "the way back goes on";
    EXPECT_EQ(failureDialog(), nullptr);

    server->setLoginApi({.loginKey = "key-2", .errorCode = std::nullopt});
    ASSERT_TRUE(frameUntil([] { return loggedIn(); }));
    EXPECT_EQ(overlay(), nullptr);
    const auto logins = server->logins();
    EXPECT_EQ(logins.back().params.getText("tk"), "key-2");
    EXPECT_EQ(logins.back().params.getByte("action"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("loginToken"), "key-2");
}

TEST_F(ReconnectTest, AKickDialogAskingToReconnectClosesOnceTheClientIsBack) {
    arriveHome();
    server->disconnectAll("kick");
    ASSERT_TRUE(frameUntil([] { return failureDialog() != nullptr; }));
    EXPECT_EQ(failureDialog()->textNoti, term("ERR_C2"));
    // Back by another road than the dialog's OK (the start scene's retry, say).
    ServersManager::instance->ConnectToServer(std::nullopt);
    ASSERT_TRUE(frameUntil([] { return loggedIn(); }));
    EXPECT_EQ(failureDialog(), nullptr) << "no \"Reconnect?\" once reconnected";
}

}  // namespace
