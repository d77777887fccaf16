// What each "user", "vip" and "social" reply changes, and the error rule.
#include <gtest/gtest.h>

#include "ConnectionFixture.h"
#include "connection/HandleUserInfo.h"
#include "connection/RemoteConfigsManager.h"
#include "data/CacheManager.h"
#include "shell/NotiManager.h"
#include "shell/TempNoti.h"

namespace {

using testing_support::ScopedLogCapture;

using connection_test::ConnectionFixture;

engine::ParamObject reply(const std::string& annotatedJson) {
    std::string error;
    auto params = engine::ParamObject::fromAnnotatedJson(annotatedJson, &error);
    EXPECT_TRUE(params) << error;
    return params.value_or(engine::ParamObject());
}

class HandleUserInfoTest : public ConnectionFixture {
protected:
    void TearDown() override {
        HandleUserInfo::screens = {};
        ConnectionFixture::TearDown();
    }
    static std::vector<std::string> toastTexts() {
        std::vector<std::string> texts;
        for (engine::Transform* child : GameManager::instance->transform()->children())
            if (auto* toast = child->gameObject()->getComponent<TempNoti>())
                texts.push_back(toast->tempNotiText);
        return texts;
    }
    static M_User& user() { return GameManager::instance->m_User; }
    /// The text the game manager's own toast gives a code (or a notice text).
    static std::string toastFor(const std::string& code, bool isText) {
        GameManager::instance->showNoti(code, isText);
        return toastTexts().back();
    }
};

TEST_F(HandleUserInfoTest, DisplayNameReachesTheRecordAndEndsTheTutorialOffTheFirstServer) {
    for (const bool firstServer : {true, false}) {
        user().first_server = firstServer;
        std::string shown;
        std::optional<bool> ended;
        HandleUserInfo::screens.displayName = [&](const std::string& name) { shown = name; };
        HandleUserInfo::screens.tutorialRenamed = [&](bool end) { ended = end; };
        HandleUserInfo::onMessage(reply(R"({"cmdid": 1004, "ec:short": 0, "dName": "Bo"})"));
        EXPECT_EQ(user().dName, "Bo");
        EXPECT_EQ(shown, "Bo");
        EXPECT_EQ(ended, !firstServer);
    }
}

TEST_F(HandleUserInfoTest, AnErrorCodeIsToastedAndChangesNothing) {
    user().dName = "Ann";
    bool told = false;
    HandleUserInfo::screens.displayName = [&](const std::string&) { told = true; };
    HandleUserInfo::onMessage(reply(R"({"cmdid": 1004, "ec:short": 221, "dName": "Bo"})"));
    EXPECT_EQ(user().dName, "Ann");
    EXPECT_FALSE(told);
    ASSERT_EQ(toastTexts().size(), 1u);
    EXPECT_EQ(toastTexts()[0], toastFor("221", false));
}

TEST_F(HandleUserInfoTest, OtherPlayerAndVipErrorsOnlyLogAndTheSpinnerGoes) {
    loading().Show(TypeLoading::LoadingIcon);
    ASSERT_TRUE(spinnerShown());
    bool shown = false;
    HandleUserInfo::screens.otherPlayer = [&](const engine::ParamObject&) { shown = true; };
    ScopedLogCapture log;
    HandleUserInfo::onMessage(reply(R"({"cmdid": 3200, "ec:short": 5})"));
    HandleUserInfo::onMessage(reply(R"({"cmdid": 62002, "ec:short": 5})"));
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_FALSE(shown);
    EXPECT_FALSE(spinnerShown());
}

TEST_F(HandleUserInfoTest, ServerInfoSwitchesZoneAndPortAndRunsTheStartAgain) {
    makeManager<RemoteConfigsManager>("RemoteConfigsManager");
    const int fetchesBefore = engine::sdk::services().remoteValues.fetchCount();
    bool closed = false;
    HandleUserInfo::screens.closeServerSwitch = [&] { closed = true; };
    HandleUserInfo::onMessage(
        reply(R"({"cmdid": 1014, "ec:short": 0, "zone": "Z2", "port": 9100})"));
    EXPECT_EQ(ServersManager::instance->nameActive, "Z2");
    EXPECT_EQ(ServersManager::instance->port, 9100);
    EXPECT_TRUE(GameManager::instance->reConnect);
    EXPECT_TRUE(closed);
    EXPECT_EQ(engine::sdk::services().remoteValues.fetchCount(), fetchesBefore + 1);
}

TEST_F(HandleUserInfoTest, SwitchAccountStoresTheTokenFirstAndKeepsTheReconnectFlag) {
    bool closed = false;
    HandleUserInfo::screens.closeAccountManagement = [&] { closed = true; };
    HandleUserInfo::onMessage(
        reply(R"({"cmdid": 1018, "ec:short": 0, "tk": "new-key", "zone": "Z3", "port": 9200})"));
    engine::PlayerPrefs::closeStore();  // what was saved survives a reopen
    EXPECT_EQ(engine::PlayerPrefs::GetString("loginToken"), "new-key");
    EXPECT_EQ(ServersManager::instance->nameActive, "Z3");
    EXPECT_EQ(ServersManager::instance->port, 9200);
    EXPECT_FALSE(GameManager::instance->reConnect);
    EXPECT_TRUE(closed);
}

TEST_F(HandleUserInfoTest, GiftCodeKeepsCurrencyItemAndFragmentRewardsOnly) {
    std::optional<std::vector<M_ItemRes>> rewards;
    HandleUserInfo::screens.showRewards = [&](const std::vector<M_ItemRes>& items) {
        rewards = items;
    };
    HandleUserInfo::onMessage(reply(R"({"cmdid": 1015, "ec:short": 0, "gift": [
        {"id": "MON_1", "amount:long": 4294967297}, {"id": "T100", "amount:long": 1},
        {"id": "SPI_2", "amount:long": 3}, {"id": "EQU_9", "amount:long": 1},
        {"id": "FRA_5", "amount:long": 10}]})"));
    ASSERT_TRUE(rewards);
    ASSERT_EQ(rewards->size(), 3u);
    EXPECT_EQ((*rewards)[0].id, "MON_1");
    EXPECT_EQ((*rewards)[0].amount, 1);  // cut to 32 bits
    EXPECT_EQ((*rewards)[1].id, "SPI_2");
    EXPECT_EQ((*rewards)[2].id, "FRA_5");

    HandleUserInfo::onMessage(
        reply(R"({"cmdid": 1015, "ec:short": 0, "gift": [{"id": "T100", "amount:long": 1}]})"));
    EXPECT_TRUE(rewards->empty());  // an empty popup still shows
}

TEST_F(HandleUserInfoTest, ChannelListKeepsReplyOrderAndEachIdOnce) {
    std::vector<ChatChannelRow> channels;
    HandleUserInfo::screens.channelList = [&](const std::vector<ChatChannelRow>& c) {
        channels = c;
    };
    ScopedLogCapture log;
    HandleUserInfo::onMessage(reply(R"({"cmdid": 1016, "ec:short": 0, "list": [
        {"id": "2", "name": "Two", "in": true, "full": false},
        {"id": "1", "name": "One", "in": false, "full": true},
        {"id": "2", "name": "Again", "in": false, "full": false}]})"));
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].id, "2");
    EXPECT_TRUE(channels[0].is_in);
    EXPECT_EQ(channels[1].name, "One");
    EXPECT_TRUE(channels[1].is_full);
    EXPECT_EQ(log.errors(), 1);
}

TEST_F(HandleUserInfoTest, LinkSupportAndHonourRepliesReachTheirScreens) {
    int linked = 0, linkFailed = 0, supported = 0, redrawn = 0;
    HandleUserInfo::screens.linkSuccess = [&] { ++linked; };
    HandleUserInfo::screens.linkError = [&] { ++linkFailed; };
    HandleUserInfo::screens.supportSent = [&] { ++supported; };
    HandleUserInfo::screens.playerInfoChanged = [&] { ++redrawn; };
    HandleUserInfo::onMessage(reply(R"({"cmdid": 1019, "ec:short": 0})"));
    HandleUserInfo::onMessage(reply(R"({"cmdid": 1019, "ec:short": 2200})"));
    HandleUserInfo::onMessage(reply(R"({"cmdid": 1020, "ec:short": 0})"));
    HandleUserInfo::onMessage(reply(R"({"cmdid": 62003, "ec:short": 0, "level": 8})"));
    EXPECT_EQ(linked, 1);
    EXPECT_EQ(linkFailed, 1);
    EXPECT_EQ(supported, 1);
    EXPECT_EQ(redrawn, 1);
    EXPECT_EQ(user().vip, 8);
    const auto texts = toastTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], toastFor("S1001", true));
    EXPECT_EQ(texts[1], toastFor("2200", false));
    EXPECT_EQ(texts[2], toastFor("S1000", true));
}

TEST_F(HandleUserInfoTest, VipTimesNeedBothEntries) {
    CacheManager::TimeVip_ArchMage = -1;
    CacheManager::TimeVip_Protector = -1;
    {
        ScopedLogCapture log;
        HandleUserInfo::onMessage(
            reply(R"({"cmdid": 62002, "ec:short": 0, "list": [{"time": 9}]})"));
        EXPECT_EQ(log.errors(), 1);
        EXPECT_EQ(CacheManager::TimeVip_ArchMage, -1);
    }
    int redraws = 0;
    HandleUserInfo::screens.vipTimesChanged = [&] { ++redraws; };
    HandleUserInfo::onMessage(
        reply(R"({"cmdid": 62002, "ec:short": 0, "list": [{"time": 9}, {"time": 11}]})"));
    EXPECT_EQ(CacheManager::TimeVip_ArchMage, 9);
    EXPECT_EQ(CacheManager::TimeVip_Protector, 11);
    EXPECT_EQ(redraws, 1);
}

TEST_F(HandleUserInfoTest, AReplyOfTheWrongShapeIsLoggedNotThrown) {
    ScopedLogCapture log;
    HandleUserInfo::onMessage(reply(R"({"cmdid": 1014, "ec:short": 0, "zone": 5})"));
    EXPECT_GE(log.errors(), 1);
}

class HandleUserInfoScreens : public ConnectionFixture {
protected:
    void TearDown() override {
        HandleUserInfo::screens = {};
        ConnectionFixture::TearDown();
    }
};

TEST_F(HandleUserInfoScreens, ScreenRepliesReachTheirScreenWithTheWholeReply) {
    using Sink = HandleUserInfo::Params HandleUserInfo::Screens::*;
    const std::pair<std::int32_t, Sink> cases[] = {
        {1003, &HandleUserInfo::Screens::profileInfo},
        {1012, &HandleUserInfo::Screens::serverList},
        {1013, &HandleUserInfo::Screens::setting},
        {3200, &HandleUserInfo::Screens::otherPlayer},
        {3201, &HandleUserInfo::Screens::offlineFight},
        {62000, &HandleUserInfo::Screens::honorClaimed},
        {62001, &HandleUserInfo::Screens::honorStatus},
    };
    for (const auto& [cmdid, sink] : cases) {
        std::optional<std::int32_t> received;
        HandleUserInfo::screens = {};
        HandleUserInfo::screens.*
            sink = [&](const engine::ParamObject& params) { received = params.getInt("marker"); };
        engine::ParamObject params;
        params.putInt("cmdid", cmdid);
        params.putShort("ec", 0);
        params.putInt("marker", cmdid + 1);
        HandleUserInfo::onMessage(params);
        EXPECT_EQ(received, cmdid + 1) << cmdid;
    }
}

TEST_F(HandleUserInfoScreens, ChangingChannelSwitchesTheChatBadgeOff) {
    auto* badges = makeManager<NotiManager>("NotiManager");
    badges->RecNoti(true, {"chat#type_1"});
    ASSERT_NE(badges->tree.find("chat#type_1"), nullptr);
    ASSERT_TRUE(badges->tree.find("chat#type_1")->isShow);
    engine::ParamObject params;
    params.putInt("cmdid", 1017);
    params.putShort("ec", 0);
    HandleUserInfo::onMessage(params);
    EXPECT_FALSE(badges->tree.find("chat#type_1")->isShow);
}

}  // namespace
