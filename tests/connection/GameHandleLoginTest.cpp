// The login success's two roads: a new player's first packs after the login (no second
// login request), and the re-login requests of the open popup and screen.
#include <gtest/gtest.h>

#include <set>

#include "StartupFixture.h"
#include "connection/CmdDefine.h"

namespace {

using connection_test::StartupFixture;

class GameHandleLoginTest : public StartupFixture {
protected:
    void arriveHome() {
        engine::PlayerPrefs::SetString("loginToken", "key-1");
        engine::SceneManager::loadScene("StartScenes");
        ASSERT_TRUE(frameUntil([this] { return homeLoads > 0; }));
    }
    /// Drops the connection and logs in again the way the lost-connection dialog does.
    void relogin() {
        const std::size_t before = server->logins().size();
        server->disconnectAll("unknown");
        ASSERT_TRUE(frameUntil([] { return !SmartFoxConnection::Instance->isLoggedIn; }));
        ServersManager::instance->ConnectToServer(std::nullopt);
        ASSERT_TRUE(frameUntil([&] {
            return server->logins().size() > before && SmartFoxConnection::Instance->isLoggedIn;
        }));
        engine.step(20);
    }
    /// The screen re-requests sent since `from`, in order.
    std::vector<std::int32_t> screenRequestsSince(std::size_t from) const {
        static const std::set<std::int32_t> kScreenCommands = {61000, 34000, 38000, 16018, 25010,
                                                               24000, 24007, 31000, 22001, 40008};
        std::vector<std::int32_t> sent;
        const auto requests = server->requests();
        for (std::size_t i = from; i < requests.size(); ++i)
            if (kScreenCommands.contains(requests[i].cmdid)) sent.push_back(requests[i].cmdid);
        return sent;
    }
};

TEST_F(GameHandleLoginTest, ReloginAsksTheOpenPopupThenTheScreenAndKeepsTheRecord) {
    arriveHome();
    struct Case {
        std::int32_t popup;
        C_Enum::ScenceName screen;
        std::int32_t typeBattle;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {2, C_Enum::ScenceName::Arena, 0, {61000, 38000}},
        {3, C_Enum::ScenceName::Sage_Academy, 0, {34000, 24000, 24007}},
        {-1, C_Enum::ScenceName::BattleSetUp, 6, {}},  // an arena fight asks nothing
        {-1, C_Enum::ScenceName::BattleSetUp, 1, {16018}},
        {-1, C_Enum::ScenceName::HomeGame, 0, {}},
        {9, C_Enum::ScenceName::HomeGame, 0, {22001}},  // the bag popup
        {1, C_Enum::ScenceName::HomeGame, 0, {40008}},  // the mail screen
    };
    for (const Case& c : cases) {
        ConnectionHooks::currentPopup = [&c] { return c.popup; };
        ConnectionHooks::requestLoadBattleSetupScene = [this](const std::string& mode) {
            engine::ParamObject params;
            params.putInt(CmdDefine::CMDID, 16018);
            params.putText("type", mode);
            SmartFoxConnection::Instance->SendExtention("hero", params);
        };
        CacheManager::enterScene(c.screen);
        GameManager::instance->typeBattle = c.typeBattle;
        const std::size_t from = server->requests().size();
        const std::size_t energyBefore = requestsFor("bag", CmdDefine::GET_ENERGY_INFO);
        relogin();
        // The server records requests on its own thread: wait until what is due has arrived.
        ASSERT_TRUE(frameUntil([&] {
            return requestsFor("bag", CmdDefine::GET_ENERGY_INFO) > energyBefore &&
                   screenRequestsSince(from).size() >= c.expected.size();
        }));
        EXPECT_EQ(screenRequestsSince(from), c.expected) << static_cast<int>(c.screen);
        EXPECT_EQ(requestsFor("bag", CmdDefine::GET_ENERGY_INFO), energyBefore + 1);
        EXPECT_EQ(GameManager::instance->m_User.uId, 42);
        EXPECT_EQ(server->logins().back().params.getByte("action"), 1);
    }
}

TEST_F(GameHandleLoginTest, ReloginWithTheChatOnTopAsksTheChatFeatureToLoadAgain) {
    arriveHome();
    int reloads = 0;
    ConnectionHooks::reloadChatScene = [&reloads] { ++reloads; };
    ConnectionHooks::currentPopup = [] { return -1; };
    CacheManager::enterScene(C_Enum::ScenceName::ChatScene);
    const std::size_t from = server->requests().size();
    relogin();
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(screenRequestsSince(from).empty()) << "no unaddressed 31000 is sent";
    ConnectionHooks::reloadChatScene = {};
}

TEST_F(GameHandleLoginTest, AReloginThatResumesTheFightOnScreenAsksNothingForTheScreen) {
    arriveHome();
    int resumes = 0;
    ConnectionHooks::resumeFight = [&resumes] { return ++resumes > 0; };
    ConnectionHooks::requestLoadBattleSetupScene = [](const std::string&) {
        ADD_FAILURE() << "the setup is not asked for again under a running fight";
    };
    ConnectionHooks::currentPopup = [] { return 2; };
    CacheManager::enterScene(C_Enum::ScenceName::BattleSetUp);
    GameManager::instance->typeBattle = 1;
    const std::size_t from = server->requests().size();
    relogin();
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(screenRequestsSince(from).empty());
    EXPECT_EQ(server->logins().back().params.getByte("action"), 1);
}

TEST_F(GameHandleLoginTest, ANewPlayersFirstPacksEndWithoutASecondLoginAndTheRestFollow) {
    ASSERT_TRUE(server->setPlayer(R"({"uId:long": 7, "dName": "New", "sid": 1, "stage": "0,-1,0,0",
                                      "language": "en", "first_server": true, "linked:intArray": []})"));
    arriveHome();
    ASSERT_TRUE(frameUntil([] { return PAD_Manager::Instance->AlreadyDataAll; }));
    engine.step(20);
    EXPECT_EQ(server->logins().size(), 1u);
    EXPECT_EQ(server->loginApiCalls().size(), 1u);
    EXPECT_TRUE(SmartFoxConnection::Instance->isLoggedIn);
    EXPECT_EQ(engine::PlayerPrefs::GetString("first_server"), "1");
    EXPECT_TRUE(sawScene("LoadingScene"));

    // Whoever asks, a logged-in connection sends no second login request.
    ServersManager::LoginWithToken();
    engine.step(20);
    EXPECT_EQ(server->logins().size(), 1u);
}

}  // namespace
