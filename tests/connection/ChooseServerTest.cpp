// The developer server chooser exists only in test builds; there it lists the developer
// servers, logs in as a typed test device, and takes a typed address only when it reads.
#include <gtest/gtest.h>

#include "ConnectionFixture.h"
#include "connection/AccountStartup.h"
#include "connection/ChooseServer.h"
#include "connection/ItemSelectServer.h"
#include "platform/config/BuildConfig.h"
#include "platform/ui/InputField.h"

namespace {

using connection_test::ConnectionFixture;
using testing_support::ScopedLogCapture;

class ChooseServerTest : public ConnectionFixture {
protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        engine::config::setFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "config");
        engine::SceneManager::registerScene("LoginScene", [] {});
    }
    void TearDown() override {
        engine::config::reset();
        engine::config::setFolder("config");
        ConnectionFixture::TearDown();
    }
    static void testBuild(bool on) {
        auto settings =
            engine::ParamObject::fromJson(on ? R"({"isTest": true})" : R"({"isTest": false})");
        ASSERT_TRUE(settings);
        engine::config::replaceForTests("build", *settings);
        ServersManager::isTest = on;
    }
    static std::vector<ItemSelectServer*> rows() {
        std::vector<ItemSelectServer*> found;
        engine::findObjectsOfType(found);
        return found;
    }
};

TEST_F(ChooseServerTest, OutsideTestBuildsTheChooserDoesNotExist) {
    testBuild(false);
    registerAccountScenes();
    EXPECT_FALSE(engine::SceneManager::hasScene(ChooseServer::kScene));
    ServersManager::instance->GetServerList();
    engine.step(3);
    EXPECT_TRUE(ServersManager::instance->servers.empty());
    EXPECT_EQ(engine::findObjectOfType<ChooseServer>(), nullptr);

    // Even a registered builder makes nothing while the switch is off.
    engine::SceneManager::registerScene(ChooseServer::kScene, &ChooseServer::buildScene);
    ScopedLogCapture log;
    engine::SceneManager::loadScene(ChooseServer::kScene);
    engine.step(2);
    EXPECT_EQ(engine::findObjectOfType<ChooseServer>(), nullptr);
    EXPECT_EQ(log.errors(), 1);
}

TEST_F(ChooseServerTest, InATestBuildItListsTheServersAndLogsInAsTheTypedDevice) {
    testBuild(true);
    registerAccountScenes();
    ASSERT_TRUE(engine::SceneManager::hasScene(ChooseServer::kScene));
    ServersManager::instance->GetServerList();
    ASSERT_FALSE(ServersManager::instance->servers.empty());
    // The chooser opens once the loading screen covers, and lists under it.
    ASSERT_TRUE(frameUntil([] { return !rows().empty(); }));
    ChooseServer* chooser = engine::findObjectOfType<ChooseServer>();
    ASSERT_NE(chooser, nullptr);
    const auto listed = rows();
    ASSERT_EQ(listed.size(), ServersManager::instance->servers.size());
    EXPECT_EQ(listed[0]->server, ServersManager::instance->servers[0]);
    EXPECT_EQ(listed[0]->server.TCPPort, ChooseServer::kGamePort);

    engine::PlayerPrefs::SetString("loginToken", "stale");
    chooser->inputDeviceId->setText("77");
    listed[0]->onClick();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("loginToken"));
    EXPECT_EQ(ServersManager::instance->m_deviceTest, "77");
    EXPECT_EQ(ServersManager::instance->serverTest, listed[0]->server);
}

TEST_F(ChooseServerTest, ATypedAddressIsUsedOnlyWhenItReads) {
    const auto local = ChooseServer::customServer("10.0.0.5", "");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->Host, "10.0.0.5");
    EXPECT_EQ(local->Api, "http://10.0.0.5:10800/sdk/public?cmd=get_login_info&data=");
    EXPECT_EQ(local->Zone, "1");
    EXPECT_EQ(local->Name, "CustomIP");
    EXPECT_EQ(local->TCPPort, 9933);
    EXPECT_EQ(local->Status, 1);
    EXPECT_EQ(ChooseServer::customServer("dev-box.lan", "8080")->Api,
              "http://dev-box.lan:8080/sdk/public?cmd=get_login_info&data=");

    const std::vector<std::pair<std::string, std::string>> refused = {
        {"", ""},     {"a/b", ""}, {"host:1", ""}, {"h", "99999"},
        {"h", "80x"}, {"h", "-1"}, {"h?x=1", "80"}};
    for (const auto& [address, port] : refused) {
        SCOPED_TRACE(address + " " + port);
        ScopedLogCapture log;
        EXPECT_FALSE(ChooseServer::customServer(address, port));
        EXPECT_EQ(log.errors(), 1);
    }
}

}  // namespace
