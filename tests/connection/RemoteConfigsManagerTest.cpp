// Remote values: the first successful fetch holds, a failure is retried with a growing delay.
#include <gtest/gtest.h>

#include "connection/RemoteConfigsManager.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/Sdk.h"
#include "support/EngineHarness.h"

namespace {

using FetchStatus = engine::sdk::RemoteValues::FetchStatus;

class RemoteConfigsManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        remoteValues().setServerValues(
            {{"server_config", "{\"list\":[]}"}, {"new_version", "1.2"}, {"flag_splash", "2"}});
    }
    void TearDown() override { engine::sdk::resetServices(); }
    static engine::sdk::RemoteValues& remoteValues() {
        return engine::sdk::services().remoteValues;
    }
    static RemoteConfigsManager* create() {
        return engine::GameObject::create("Remote")->addComponent<RemoteConfigsManager>();
    }
};

TEST_F(RemoteConfigsManagerTest, FirstFetchIsCachedAndALaterAskOnlyRaisesTheFlag) {
    RemoteConfigsManager* manager = create();
    engine.step(2);
    ASSERT_TRUE(manager->isFetchComplte);
    EXPECT_EQ(manager->jsonServers, "{\"list\":[]}");
    EXPECT_EQ(manager->new_version, "1.2");
    EXPECT_EQ(manager->flag_splash, -1);  // "2" is no splash
    EXPECT_EQ(remoteValues().fetchCount(), 1);

    manager->isFetchComplte = false;
    remoteValues().setServerValues({{"server_config", "other"}, {"new_version", "9.9"}});
    manager->FetchRemoteConfiguration();
    EXPECT_TRUE(manager->isFetchComplte);
    EXPECT_EQ(remoteValues().fetchCount(), 1);
    EXPECT_EQ(manager->jsonServers, "{\"list\":[]}");
}

TEST_F(RemoteConfigsManagerTest, FailedFetchesAreRetriedWithGrowingDelays) {
    remoteValues().scriptNextFetches(
        {FetchStatus::Failure, FetchStatus::Throttled, FetchStatus::Failure});
    RemoteConfigsManager* manager = create();
    engine.step(2);
    EXPECT_EQ(remoteValues().fetchCount(), 1);
    EXPECT_FALSE(manager->isFetchComplte);
    engine.runFor(1.1);  // first retry after 1 s
    EXPECT_EQ(remoteValues().fetchCount(), 2);
    engine.runFor(1.5);  // the second waits 2 s
    EXPECT_EQ(remoteValues().fetchCount(), 2);
    engine.runFor(1.0);
    EXPECT_EQ(remoteValues().fetchCount(), 3);
    engine.runFor(4.1);
    EXPECT_EQ(remoteValues().fetchCount(), 4);
    EXPECT_TRUE(manager->isFetchComplte);
    EXPECT_EQ(manager->new_version, "1.2");
}

TEST(RemoteConfigsManagerDelay, DelayDoublesUpToItsCap) {
    const std::pair<int, float> cases[] = {{1, 1.0f},  {2, 2.0f},  {3, 4.0f},
                                           {5, 16.0f}, {6, 30.0f}, {50, 30.0f}};
    for (const auto& [failures, seconds] : cases)
        EXPECT_FLOAT_EQ(RemoteConfigsManager::retryDelaySeconds(failures), seconds) << failures;
}

}  // namespace
