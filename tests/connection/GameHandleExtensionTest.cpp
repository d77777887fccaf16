#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConnectionFixture.h"
#include "support/LogCapture.h"

namespace {

using connection_test::ConnectionFixture;

// Records which handler got which reply.
std::vector<std::string> received;

template <ResponseHandler Handler>
void record(const engine::ParamObject& params) {
    received.push_back(std::to_string(static_cast<int>(Handler)) + ":" +
                       std::to_string(params.getInt("cmdid")));
}

std::string expected(ResponseHandler handler, int cmdid) {
    return std::to_string(static_cast<int>(handler)) + ":" + std::to_string(cmdid);
}

engine::GameEvent reply(std::string extension, std::int32_t cmdid) {
    engine::GameEvent event;
    event.type = engine::GameEventType::ExtensionResponse;
    event.cmd = std::move(extension);
    event.params.putInt("cmdid", cmdid);
    return event;
}

class GameHandleExtensionTest : public ConnectionFixture {
protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        received.clear();
        GameHandleExtension::registerHandler(ResponseHandler::FriendHandle,
                                             &record<ResponseHandler::FriendHandle>);
        GameHandleExtension::registerHandler(ResponseHandler::HandleEvent,
                                             &record<ResponseHandler::HandleEvent>);
        GameHandleExtension::registerHandler(ResponseHandler::HandleUserInfo,
                                             &record<ResponseHandler::HandleUserInfo>);
    }
};

TEST_F(GameHandleExtensionTest, RepliesReachTheHandlerTheirExactNameMapsTo) {
    struct Case {
        const char* extension;
        std::vector<std::string> reaches;
    };
    const std::vector<Case> cases = {
        {"friend", {expected(ResponseHandler::FriendHandle, 7)}},
        {"event", {expected(ResponseHandler::HandleEvent, 7)}},
        {"invite", {expected(ResponseHandler::HandleEvent, 7)}},
        {"user", {expected(ResponseHandler::HandleUserInfo, 7)}},
        {"vip", {expected(ResponseHandler::HandleUserInfo, 7)}},
        {"social", {expected(ResponseHandler::HandleUserInfo, 7)}},
        {"Friend", {}},
        {"zone", {}},
        {"push_notify", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        received.clear();
        connection().OnExtensionResponse(reply(c.extension, 7));
        EXPECT_EQ(received, c.reaches);
    }
}

TEST_F(GameHandleExtensionTest, ReplyForAnUnregisteredHandlerIsLoggedAndDropped) {
    testing_support::ScopedLogCapture log;
    connection().OnExtensionResponse(reply("bag", 20027));
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(log.contains("\"bag\""));

    log.clear();
    connection().OnExtensionResponse(reply("zone", 4005));  // a name without a handler
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(GameHandleExtensionTest, EveryExtensionWithRepliesHasAHandlerSlot) {
    for (const char* name :
         {"user",    "vip",      "social",   "notify",    "hero",  "mage",   "celestial",
          "bag",     "fighting", "campaign", "adventure", "arena", "tower",  "hunt",
          "mission", "quest",    "wol",      "dark_gate", "event", "invite", "iap_store",
          "store",   "friend",   "guild",    "chat",      "mail"}) {
        EXPECT_TRUE(GameHandleExtension::handlerFor(name)) << name;
    }
    EXPECT_FALSE(GameHandleExtension::handlerFor("zone"));
    EXPECT_FALSE(GameHandleExtension::handlerFor("push_notify"));
}

TEST_F(GameHandleExtensionTest, RegistrationCanBeReplacedAndWithdrawn) {
    GameHandleExtension::registerHandler(ResponseHandler::FriendHandle,
                                         &record<ResponseHandler::GuildHandle>);
    connection().OnExtensionResponse(reply("friend", 61000));
    EXPECT_EQ(received, (std::vector<std::string>{expected(ResponseHandler::GuildHandle, 61000)}));

    GameHandleExtension::registerHandler(ResponseHandler::FriendHandle, nullptr);
    EXPECT_FALSE(GameHandleExtension::isRegistered(ResponseHandler::FriendHandle));
    testing_support::ScopedLogCapture log;
    connection().OnExtensionResponse(reply("friend", 61000));
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(log.errors(), 1);
}

}  // namespace
