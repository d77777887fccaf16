#include "platform/sdk/RemoteValues.h"

#include <fstream>

#include "SdkTestSupport.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

using engine::sdk::RemoteValues;

namespace {

class RemoteValuesTest : public sdk_test::SdkTest {};

TEST_F(RemoteValuesTest, CompletionArrivesLaterAndValuesOnlyAfterActivation) {
    auto& remote = sdk().remoteValues;
    remote.setServerValues({{"new_version", "1.2"}});
    remote.setDefaults({{"server_config", "nothing"}});
    std::vector<RemoteValues::FetchStatus> seen;
    remote.fetch(0, [&seen](RemoteValues::FetchStatus s) { seen.push_back(s); });
    EXPECT_TRUE(seen.empty()) << "a completion must not run inside the call";
    drain();
    ASSERT_EQ(seen, std::vector{RemoteValues::FetchStatus::Success});
    EXPECT_EQ(remote.getString("new_version"), "") << "fetched values need activation";
    EXPECT_EQ(remote.getString("server_config"), "nothing");
    EXPECT_TRUE(remote.activate());
    EXPECT_EQ(remote.getString("new_version"), "1.2");
    EXPECT_FALSE(remote.activate()) << "nothing new to activate";
}

TEST_F(RemoteValuesTest, ScriptedOutcomesLeaveValuesUntouched) {
    auto& remote = sdk().remoteValues;
    remote.setServerValues({{"flag_splash", "1"}});
    remote.scriptNextFetches({RemoteValues::FetchStatus::Throttled,
                              RemoteValues::FetchStatus::Failure,
                              RemoteValues::FetchStatus::Pending});
    for (int i = 0; i < 3; ++i) {
        remote.fetch(0, {});
        drain();
        EXPECT_FALSE(remote.activate());
        EXPECT_EQ(remote.getString("flag_splash"), "");
    }
    EXPECT_EQ(remote.lastFetchStatus(), RemoteValues::FetchStatus::Pending);
    remote.fetch(0, {});
    EXPECT_TRUE(remote.activate());
    EXPECT_EQ(remote.getString("flag_splash"), "1");
    EXPECT_EQ(remote.fetchCount(), 4);
}

TEST_F(RemoteValuesTest, LoadsTextsAndServesObjectsAsTheirJsonText) {
    const testing_support::ScopedTempFolder temp;
    const std::string path = (temp / "remote.json").string();
    std::ofstream(path) << R"({"server_config": {"list": [{"adr": "127.0.0.1", "port": 8080}]},
                               "new_version": "0.1", "bad": 5})";
    testing_support::ScopedLogCapture capture;
    auto& remote = sdk().remoteValues;
    ASSERT_TRUE(remote.loadServerValues(path));
    EXPECT_TRUE(capture.contains("bad")) << "a value of another kind is reported";
    remote.fetch(0, {});
    remote.activate();
    EXPECT_EQ(remote.getString("server_config"), R"({"list":[{"adr":"127.0.0.1","port":8080}]})");
    EXPECT_EQ(remote.getString("new_version"), "0.1");
    EXPECT_FALSE(remote.loadServerValues(path + ".missing"));
}

}  // namespace
