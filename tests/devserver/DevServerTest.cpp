// The server as a whole: the key the login API hands out is the one the game login requires.
#include "devserver/DevServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "DevServerFixture.h"
#include "WireTestClient.h"
#include "platform/crypto/Crypto.h"

namespace {

using namespace devserver_test;

std::string loginKeyFromApi(const devserver::DevServer& server) {
    namespace crypto = engine::crypto;
    const std::string payload = crypto::base64Encode(crypto::aes128EcbEncrypt(
        crypto::bytesOf(R"({"tk":"","type":4})"), crypto::bytesOf(devCipherKey())));
    httplib::Client client("127.0.0.1", server.httpPort());
    const auto result = client.Get(
        "/sdk/public", httplib::Params{{"cmd", "get_login_info"}, {"data", payload}}, {});
    EXPECT_TRUE(result && result->status == 200);
    if (!result) return {};
    const auto answer = engine::ParamObject::fromJson(result->body);
    return answer ? answer->getText("login_key") : std::string{};
}

TEST(DevServer, WithoutAScriptedKeyHandsOutARandomOneAndRequiresIt) {
    auto first = startServer(R"({"zone": "Z"})");
    auto second = startServer(R"({"zone": "Z"})");
    ASSERT_TRUE(first && second);
    const std::string key = loginKeyFromApi(*first);
    EXPECT_FALSE(key.empty());
    EXPECT_NE(key, loginKeyFromApi(*second));

    for (const std::string& token : {std::string(), std::string("dev-login-key")}) {
        WireTestClient client(first->port());
        const auto refused = client.login("Z", token);
        EXPECT_TRUE(refused && std::holds_alternative<wire::LoginError>(*refused)) << token;
    }
    WireTestClient client(first->port());
    const auto accepted = client.login("Z", key);
    EXPECT_TRUE(accepted && std::holds_alternative<wire::LoginOk>(*accepted));
}

TEST(DevServer, ShippedDefaultScenarioServesALoginAndTheEnergyState) {
    std::string error;
    auto scenario = devserver::loadScenarioFile(
        std::filesystem::path(QUORLITH_SOURCE_DIR) / "tools/devserver/scenarios/default.json",
        &error);
    ASSERT_TRUE(scenario) << error;
    const std::string zone = scenario->zone;
    devserver::DevServer server(std::move(*scenario), {.cipherKey = devCipherKey()});
    ASSERT_TRUE(server.start(&error)) << error;

    WireTestClient client(server.port());
    const auto answer = client.login(zone, loginKeyFromApi(server));
    ASSERT_TRUE(answer && std::holds_alternative<wire::LoginOk>(*answer));
    EXPECT_EQ(objectOf(std::get<wire::LoginOk>(*answer).data).getLong("uId"), 100001);
    client.sendExtension("bag", command(20027));
    const auto energy = client.receiveAs<wire::ExtensionResponse>();
    ASSERT_TRUE(energy);
    EXPECT_EQ(objectOf(energy->params).getInt("max"), 60);
}

TEST(DevServer, RestartsOnTheSamePortsKeepingWhatItRecorded) {
    auto server = startServer(R"({"zone": "Z"})");
    ASSERT_TRUE(server);
    const std::string key = loginKeyFromApi(*server);
    const std::uint16_t port = server->port();
    const std::uint16_t httpPort = server->httpPort();
    {
        WireTestClient client(port);
        const auto accepted = client.login("Z", key);
        EXPECT_TRUE(accepted && std::holds_alternative<wire::LoginOk>(*accepted));
    }
    server->stop();
    EXPECT_FALSE(WireTestClient(port).connected());
    std::string error;
    ASSERT_TRUE(server->restart(&error)) << error;
    EXPECT_EQ(server->port(), port);
    EXPECT_EQ(server->httpPort(), httpPort);
    WireTestClient client(port);
    const auto accepted = client.login("Z", key);
    EXPECT_TRUE(accepted && std::holds_alternative<wire::LoginOk>(*accepted));
    EXPECT_EQ(server->logins().size(), 2u);
}

TEST(DevServer, LoginAnswersThatAClientMustSurvive) {
    auto server = startServer(R"({"zone": "Z"})");
    ASSERT_TRUE(server);
    const std::string key = loginKeyFromApi(*server);

    server->setLoginAnswer(devserver::LoginAnswer::WithoutAction);
    {
        WireTestClient client(server->port());
        const auto answer = client.login("Z", key);
        ASSERT_TRUE(answer && std::holds_alternative<wire::LoginOk>(*answer));
        EXPECT_FALSE(objectOf(std::get<wire::LoginOk>(*answer).data).containsKey("action"));
    }
    server->setLoginAnswer(devserver::LoginAnswer::Close);
    {
        WireTestClient client(server->port());
        EXPECT_FALSE(client.login("Z", key));
        EXPECT_TRUE(client.closedByServer());
    }
    server->setLoginAnswer(devserver::LoginAnswer::Never);
    WireTestClient client(server->port());
    EXPECT_FALSE(client.login("Z", key));  // nothing within the bound
    EXPECT_EQ(server->logins().size(), 3u);
}

TEST(DevServer, RefusesToStartWithoutAUsableKeyOrPort) {
    std::string error;
    devserver::DevServer noKey(devserver::Scenario{}, {.cipherKey = "short"});
    EXPECT_FALSE(noKey.start(&error));
    EXPECT_NE(error.find("16 bytes"), std::string::npos);

    auto running = startServer("{}");
    ASSERT_TRUE(running);
    devserver::DevServer samePort(devserver::Scenario{},
                                  {.port = running->port(), .cipherKey = devCipherKey()});
    EXPECT_FALSE(samePort.start(&error));
    EXPECT_NE(error.find("cannot listen"), std::string::npos);
    EXPECT_EQ(samePort.port(), 0);
}

}  // namespace
