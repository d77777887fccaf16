// The in-game server switch end to end: the player picks another server on the panel, the
// server-info reply (user 1014) names its zone and port, the client drops the connection,
// runs the start scene again and logs in on the new server without the login API.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "connection/SelectServer.h"
#include "shell/TempNoti.h"

namespace {

using connection_test::StartupFixture;

// Runs a second local server next to the one from the start-up fixture, so that a switch has a
// real place to go.
class ServerSwitchTest : public StartupFixture {
protected:
    // The second server has zone Z5 and the same player, 42, but with sid 5. It loads its login
    // cipher key from the project's config, and it has to be running before a test builds the
    // server-info reply, because that reply carries its port.
    void SetUp() override {
        StartupFixture::SetUp();
        std::string error;
        auto scenario = devserver::parseScenario(
            R"({"zone": "Z5", "loginApi": {"loginKey": "key-1"},
                "player": {"uId:long": 42, "dName": "Ann", "sid": 5, "stage": "1,2,3,4",
                           "language": "en", "linked:intArray": []}})",
            {}, &error);
        ASSERT_TRUE(scenario) << error;
        const auto key = devserver::loadLoginCipherKey(source() / "config" / "cipher.json", &error);
        ASSERT_TRUE(key) << error;
        other = std::make_unique<devserver::DevServer>(std::move(*scenario),
                                                       devserver::DevServerDef{.cipherKey = *key});
        ASSERT_TRUE(other->start(&error)) << error;
    }
    void TearDown() override {
        // The clients go first, then the second server, then the fixture's own, so no registered
        // client outlives the server it talks to.
        SmartFoxConnection::clearRegistries();
        other.reset();
        StartupFixture::TearDown();
    }

    std::unique_ptr<devserver::DevServer> other;
};

// The player starts on server 2 and picks 5. The first server answers with the zone and port of
// the second, and the client then goes through the start scene and logs in there.
TEST_F(ServerSwitchTest, TheServerInfoReplyReloadsTheStartSceneAndConnectsToTheNewServer) {
    engine::PlayerPrefs::SetString("loginToken", "key-1");
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([this] { return homeLoads == 1; }));
    ASSERT_EQ(GameManager::instance->m_User.sid, 2);
    server->setReply(
        "user", 1014,
        R"({"ec:short": 0, "zone": "Z5", "port": )" + std::to_string(other->port()) + "}");

    SelectServer* panel = SelectServer::open(nullptr);
    ASSERT_NE(panel, nullptr);
    panel->openConfirmBox(5);
    ASSERT_TRUE(panel->confirmBox->activeSelf());
    // The first start has already passed through StartScenes. Clearing the record makes the later
    // check speak for the switch alone.
    scenesSeen.clear();
    panel->onConfirm();

    // Both conditions are needed: the login shows that the new server was reached, the second home
    // load that the start ran to its end.
    ASSERT_TRUE(frameUntil([this] { return !other->logins().empty() && homeLoads == 2; }));
    const auto request = server->waitForRequest("user", 1014);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->params.getInt("sid"), 5);
    EXPECT_TRUE(sawScene("StartScenes"));
    const auto logins = other->logins();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].zone, "Z5");
    EXPECT_TRUE(logins[0].accepted);
    // Straight to the new server: the login API was called once, at the first start.
    EXPECT_EQ(server->loginApiCalls().size(), 1u);
    EXPECT_TRUE(other->loginApiCalls().empty());
    EXPECT_EQ(ServersManager::instance->nameActive, "Z5");
    EXPECT_EQ(ServersManager::instance->port, other->port());
    // The reconnect flag must be down again once the switch is done, or a later start could be
    // taken for another switch.
    EXPECT_FALSE(GameManager::instance->reConnect);
    EXPECT_EQ(SelectServer::instance, nullptr);  // the panel went with the home scene
}

// An error code in place of zone and port ends the switch with a toast. The connection, the login
// and the open panel all stay as they were.
TEST_F(ServerSwitchTest, AnErrorCodeInTheServerInfoReplyKeepsThePlayerWhereTheyAre) {
    engine::PlayerPrefs::SetString("loginToken", "key-1");
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([this] { return homeLoads == 1; }));
    server->setReply("user", 1014, R"({"ec:short": 17})");
    SelectServer* panel = SelectServer::open(nullptr);
    ASSERT_NE(panel, nullptr);
    panel->openConfirmBox(5);
    panel->onConfirm();
    ASSERT_TRUE(frameUntil([] {
        for (engine::Transform* child : GameManager::instance->transform()->children())
            if (child->gameObject()->getComponent<TempNoti>()) return true;
        return false;
    }));
    // A few more frames after the toast, so that a reconnect started by mistake would show in the
    // checks that follow.
    engine.step(5);
    EXPECT_FALSE(GameManager::instance->reConnect);
    EXPECT_TRUE(SmartFoxConnection::Instance->isLoggedIn);
    EXPECT_TRUE(other->logins().empty());
    EXPECT_EQ(SelectServer::instance, panel);
}

}  // namespace
