// The profile screens against the local game server: what each sends and what its replies
// show, through the real connection.
#include <gtest/gtest.h>

#include "LocalServer.h"
#include "ProfileFixture.h"
#include "connection/ChangeAva.h"
#include "connection/CmdDefine.h"
#include "connection/Honor.h"
#include "connection/PlayerInfo.h"
#include "devserver/DevServer.h"
#include "devserver/LoginPayload.h"

namespace {

using connection_test::MarkLoggedIn;
using connection_test::ProfileFixture;
using connection_test::startLocalServer;

constexpr const char* kScenario = R"({
    "zone": "Z",
    "loginApi": {"loginKey": "key-1"},
    "player": {"uId:long": 42, "dName": "Ann", "sid": 2},
    "replies": [
        {"extension": "user", "cmdid": 1003, "reply": {"ec:short": 0, "dName": "Ann", "aid": "A1",
            "avatar_frame": 1, "gender:short": 0, "id": "42", "p_heroes": [], "avaList": ["A1", "A2"],
            "af_list": [1], "timestamp_sv": 5, "cdnp": {"amount:long": 300}, "language": "en"}},
        {"extension": "user", "cmdid": 1009, "reply": {"ec:short": 220}},
        {"extension": "vip", "cmdid": 62001, "reply": {"ec:short": 0, "list": [{"id": 0, "status": 3}]}},
        {"extension": "vip", "cmdid": 62000, "reply": {"ec:short": 0}}
    ]
})";

class ProfileServerTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        server = startLocalServer(kScenario);
        ASSERT_NE(server, nullptr);
        connection().handleLogin = std::make_unique<MarkLoggedIn>(connection());
        GameHandleExtension::registerHandler(ResponseHandler::HandleUserInfo,
                                             &HandleUserInfo::onMessage);
        ConnectionHooks::sendLoginRequest = [](const std::string& token, std::int32_t lt,
                                               std::int32_t action) {
            engine::ParamObject params;
            params.putInt(CmdDefine::CMDID, CmdDefine::LOGIN);
            params.putText("tk", token);
            params.putInt("lt", lt);
            params.putInt("action", action);
            connection().SendLogin("Z", params);
        };
        engine::PlayerPrefs::SetString("loginToken", "key-1");
        ServersManager::GameConnect({.host = "127.0.0.1", .port = server->port(), .zone = "Z"});
        ASSERT_TRUE(frameUntil([] { return connection().isLoggedIn; }));
    }
    void TearDown() override {
        SmartFoxConnection::clearRegistries();
        server.reset();
        ProfileFixture::TearDown();
    }
    std::vector<devserver::ReceivedRequest> requestsFor(const std::string& extension,
                                                        std::int32_t cmdid) const {
        std::vector<devserver::ReceivedRequest> found;
        for (auto& request : server->requests())
            if (request.extension == extension && request.cmdid == cmdid) found.push_back(request);
        return found;
    }
    std::unique_ptr<devserver::DevServer> server;
};

TEST_F(ProfileServerTest, ShowingTheProfileTwiceAtOnceAsksOnceAndTheReplyFillsIt) {
    auto* popup = make<PlayerInfo>("Prefabs/Profile/PlayerInfo");
    ASSERT_NE(popup, nullptr);
    popup->gameObject()->setActive(false);
    popup->gameObject()->setActive(true);  // within the repeat guard's interval
    ASSERT_TRUE(frameUntil([&] { return popup->changeAvaPrice == 300; }));
    EXPECT_EQ(popup->Dname, "Ann");
    EXPECT_EQ(requestsFor("user", CmdDefine::PROFILE_INFO).size(), 1u);
    EXPECT_EQ(toastTexts().size(), 1u);  // the guard's notice
}

TEST_F(ProfileServerTest, TheAvatarChangeIsSentAsChosenAndTheServersRefusalPutsTheOldOneBack) {
    auto* popup = make<PlayerInfo>("Prefabs/Profile/PlayerInfo");
    ASSERT_TRUE(frameUntil([&] { return popup->changeAvaPrice == 300; }));
    auto* picker = popup->getComponentInChildren<ChangeAva>(true);
    ASSERT_NE(picker, nullptr);
    picker->gameObject()->setActive(true);
    picker->confirmChange();  // untouched: the current choice is sent again
    picker->updateCava("A2");
    picker->confirmChange();
    EXPECT_EQ(popup->CavaId, "A2");
    ASSERT_TRUE(
        frameUntil([&] { return requestsFor("user", CmdDefine::UPDATE_AVATAR).size() == 2; }));
    const auto sent = requestsFor("user", CmdDefine::UPDATE_AVATAR);
    EXPECT_EQ(sent[0].params.getText("avatar"), "A1");
    EXPECT_EQ(sent[0].params.getInt("frame"), 1);
    EXPECT_EQ(sent[1].params.getText("avatar"), "A2");
    ASSERT_TRUE(frameUntil([&] { return popup->CavaId == "A1"; }));  // both refused
    EXPECT_EQ(user().avaId, "A1");
}

TEST_F(ProfileServerTest, TheHonourScreenAsksForStatusesAndClaimsTheShownRank) {
    auto rank = std::make_shared<M_Honor>();
    rank->name = "first";
    GameManager::instance->honorConfig.add(0, rank);
    auto* screen = make<Honor>("Prefabs/Profile/Honor");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(frameUntil([&] { return rank->status == Honor::kClaimable; }));
    EXPECT_TRUE(NotiManager::instance->isLit("honor#0"));
    screen->onClaim();
    ASSERT_TRUE(frameUntil([&] { return rank->status == Honor::kClaimed; }));
    const auto claims = requestsFor("vip", CmdDefine::GET_HONOR_BENEFIT);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].params.getInt("position"), 0);
    EXPECT_FALSE(NotiManager::instance->isLit("honor#0"));
}

}  // namespace
