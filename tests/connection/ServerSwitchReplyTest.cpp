// Server-switch and account-switch replies whose zone, port or token do not read leave the
// player where they are: nothing stored, no reconnect, no restart.
#include <gtest/gtest.h>

#include "ConnectionFixture.h"
#include "connection/HandleUserInfo.h"
#include "connection/RemoteConfigsManager.h"

namespace {

using connection_test::ConnectionFixture;
using testing_support::ScopedLogCapture;

class ServerSwitchReplyTest : public ConnectionFixture {
protected:
    // The callbacks set by the test refer to a counter on its stack, so they must be cleared
    // before another test can call them.
    void TearDown() override {
        HandleUserInfo::screens = {};
        ConnectionFixture::TearDown();
    }
};

// A server switch (1014) needs a zone and a port; an account switch (1018) needs a token as well.
// Missing fields, an empty zone or token, a port sent as text and a port above 65535 are all
// refused. Each reply is tried against the same starting values, so any that is partly stored
// shows up at once.
TEST_F(ServerSwitchReplyTest, ABrokenSwitchReplyChangesNothing) {
    makeManager<RemoteConfigsManager>("RemoteConfigsManager");
    engine::PlayerPrefs::SetString("loginToken", "old-key");
    ServersManager::instance->nameActive = "Z";
    ServersManager::instance->port = 9000;
    int closes = 0;
    HandleUserInfo::screens.closeServerSwitch = [&] { ++closes; };
    HandleUserInfo::screens.closeAccountManagement = [&] { ++closes; };
    // Running the start again would fetch the remote values once more, so an unchanged count at
    // the end stands for no restart.
    const int fetches = engine::sdk::services().remoteValues.fetchCount();
    const std::vector<std::string> broken = {
        R"({"cmdid": 1014, "ec:short": 0, "zone": "Z2"})",
        R"({"cmdid": 1014, "ec:short": 0, "port": 9100})",
        R"({"cmdid": 1014, "ec:short": 0, "zone": "", "port": 9100})",
        R"({"cmdid": 1014, "ec:short": 0, "zone": "Z2", "port": 70000})",
        R"({"cmdid": 1014, "ec:short": 0, "zone": "Z2", "port": "9100"})",
        R"({"cmdid": 1018, "ec:short": 0, "tk": "new-key", "zone": "Z3"})",
        R"({"cmdid": 1018, "ec:short": 0, "zone": "Z3", "port": 9200})",
        R"({"cmdid": 1018, "ec:short": 0, "tk": "", "zone": "Z3", "port": 9200})",
    };
    for (const std::string& json : broken) {
        SCOPED_TRACE(json);
        auto params = engine::ParamObject::fromAnnotatedJson(json);
        // The JSON itself must parse, so that the single error logged below comes from the handler
        // and not from a mistake in the test data.
        ASSERT_TRUE(params);
        ScopedLogCapture log;
        HandleUserInfo::onMessage(*params);
        EXPECT_EQ(log.errors(), 1);
        EXPECT_EQ(ServersManager::instance->nameActive, "Z");
        EXPECT_EQ(ServersManager::instance->port, 9000);
        EXPECT_FALSE(GameManager::instance->reConnect);
        EXPECT_EQ(engine::PlayerPrefs::GetString("loginToken"), "old-key");
    }
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(engine::sdk::services().remoteValues.fetchCount(), fetches);
}

}  // namespace
