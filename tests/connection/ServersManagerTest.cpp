// Server choice (buckets and pick), the server list, the login address and payload, and the
// login API's answers against the local server.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>

#include "ConnectionFixture.h"
#include "devserver/DevServer.h"
#include "devserver/LoginPayload.h"
#include "platform/config/BuildConfig.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/ScreenFader.h"
#include "shell/TempNoti.h"

namespace {

using testing_support::ScopedLogCapture;

using connection_test::ConnectionFixture;

// Covers ServersManager from its static helpers up to a whole login. The first tests call bucket,
// pick, list, address and payload functions directly, with no network. The fixture tests start a
// DevServer in the process, point URLLogin at it, call ConnectToServer and run frames until the
// outcome shows in serverReconnect, a dialog, a toast or a scene load. The config folder and the
// connection registries are shared by the whole process, so whatever a test changes there has to
// be put back afterwards.
M_Server named(const char* host) {
    M_Server server;
    server.Host = host;
    return server;
}

/// "%2B" and friends back into bytes, as the server's HTTP layer does.
std::string uriUnescape(const std::string& text) {
    // Works on one escape at a time: in "%2B" the two digits after the percent sign parse as hex
    // 43, which is '+', and i skips them. A '%' with fewer than two characters behind it is copied
    // as it stands.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Uses EXPECT because ASSERT cannot return from a function that yields a value. If the key does
// not load, the failure is recorded and the caller goes on with an empty string.
std::string cipherKey() {
    std::string error;
    const auto key = devserver::loadLoginCipherKey(
        std::filesystem::path(QUORLITH_SOURCE_DIR) / "config" / "cipher.json", &error);
    EXPECT_TRUE(key) << error;
    return key.value_or("");
}

TEST(ServersManagerBuckets, PingTimesFallIntoTheirBuckets) {
    // Both sides of each limit are listed, since the upper limits are inclusive: 100 ms is still
    // bucket 1 and 101 ms is already 2. A negative time lands in bucket 0, and everything listed
    // above 400 in bucket 5.
    const std::pair<int, int> cases[] = {{-1, 0},  {0, 1},   {100, 1}, {101, 2}, {200, 2}, {201, 3},
                                         {300, 3}, {301, 4}, {400, 4}, {401, 5}, {9999, 5}};
    for (const auto& [ms, bucket] : cases)
        EXPECT_EQ(ServersManager::latencyBucket(ms), bucket) << ms << " ms";
}

TEST(ServersManagerPick, EveryServerOfTheBucketIsDrawnAboutEquallyAndOneAlways) {
    // The fixed seed makes the draws repeatable, so the count limits below cannot fail by chance
    // from run to run.
    engine::Random random(7);
    EXPECT_EQ(ServersManager::GetCurrServer({}, random), std::nullopt);
    EXPECT_EQ(ServersManager::GetCurrServer({named("only")}, random)->Host, "only");

    const std::vector<M_Server> bucket = {named("a"), named("b"), named("c")};
    std::map<std::string, int> drawn;
    for (int i = 0; i < 3000; ++i) ++drawn[ServersManager::GetCurrServer(bucket, random)->Host];
    // An index range that stops one short would never draw "c", leaving two hosts in the map.
    ASSERT_EQ(drawn.size(), 3u);  // the last one too
    for (const auto& [host, count] : drawn) {
        // 3000 draws over three hosts average 1000 each with a standard deviation of about 26, so
        // a margin of 150 accepts ordinary spread but catches a real bias.
        EXPECT_GT(count, 850) << host;
        EXPECT_LT(count, 1150) << host;
    }
}

TEST(ServersManagerList, ProxiesAreReadInOrderAndBadEntriesOrListsAreRefused) {
    // Of the four entries, the third has no address and the fourth is a bare number. Both are
    // dropped without costing the two good ones, which keep their order.
    const auto proxies = ServersManager::parseServerList(
        R"({"list":[{"adr":"a.example","port":10800,"res":"http://a/rs/"},)"
        R"({"adr":"https://b.example/","port":443,"res":"https://b/rs/"},)"
        R"({"port":1},7]})");
    ASSERT_EQ(proxies.size(), 2u);
    EXPECT_EQ(proxies[0].Host, "a.example");
    EXPECT_EQ(proxies[0].TCPPort, 10800);
    EXPECT_EQ(proxies[0].res_proxy, "http://a/rs/");
    EXPECT_FALSE(proxies[0].useHttps);
    // The scheme and the trailing slash are cut from the host and the scheme survives as useHttps.
    // loginAddress later puts it back, together with the port, even when that is the default 443.
    EXPECT_EQ(proxies[1].Host, "b.example");
    EXPECT_TRUE(proxies[1].useHttps);
    EXPECT_EQ(ServersManager::loginAddress(proxies[0]),
              "http://a.example:10800/sdk/public?cmd=get_login_info&data=");
    EXPECT_EQ(ServersManager::loginAddress(proxies[1]),
              "https://b.example:443/sdk/public?cmd=get_login_info&data=");

    // Three ways to be unusable: text that is not JSON, an object without a list, and a list that
    // is not an array. Each must give an empty result and at least one logged error.
    for (const char* bad : {"nothing", "{}", R"({"list":{}})"}) {
        ScopedLogCapture log;
        EXPECT_TRUE(ServersManager::parseServerList(bad).empty()) << bad;
        EXPECT_GE(log.errors(), 1) << bad;
    }
}

/// The repository's settings (the login-payload key among them) for one test.
class SourceConfig {
public:
    SourceConfig() {
        engine::config::setFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "config");
    }
    // Runs on every exit from the test, including an early return by ASSERT, so later tests find
    // the usual folder again.
    ~SourceConfig() { engine::config::setFolder("config"); }
    // A copy's destructor would switch the folder back while the original is still in use.
    SourceConfig(const SourceConfig&) = delete;
    SourceConfig& operator=(const SourceConfig&) = delete;
};

TEST(ServersManagerPayload, PayloadIsEscapedCipherTextOfTheCredentialAndType) {
    const SourceConfig settings;
    // The first credential holds a quote and a backslash, which need escaping inside JSON; the
    // last is empty, which must survive the round trip too.
    for (const auto& [credential, type] :
         std::vector<std::pair<std::string, int>>{{"tok\"en\\1", 0}, {"device", 4}, {"", 2}}) {
        const std::string payload = ServersManager::EnCryptData(credential, type);
        // These characters can occur in Base64 but have their own meaning in a URL; a raw '+' in a
        // query, for one, is commonly read as a space.
        EXPECT_EQ(payload.find_first_of("+/="), std::string::npos) << payload;
        std::string error;
        const auto call = devserver::decodeLoginPayload(uriUnescape(payload), cipherKey(), &error);
        ASSERT_TRUE(call) << error;
        EXPECT_EQ(call->credential, credential);
        EXPECT_EQ(call->type, type);
    }
}

class ServersManagerLogin : public ConnectionFixture {
protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        engine::config::setFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "config");
        // Stands in for the real scene: loading it only raises the counter, which lets tests check
        // both that it opened and how often.
        engine::SceneManager::registerScene("LoginScene", [this] { ++loginSceneLoads; });
        std::string error;
        auto scenario = devserver::parseScenario(
            R"({"zone": "Z", "loginApi": {"loginKey": "key-9"}})", {}, &error);
        ASSERT_TRUE(scenario) << error;
        server = std::make_unique<devserver::DevServer>(
            std::move(*scenario), devserver::DevServerDef{.cipherKey = cipherKey()});
        // The server has to be running before its addresses are read for URLLogin below.
        ASSERT_TRUE(server->start(&error)) << error;
        servers().URLLogin = server->httpBase() + ServersManager::kLoginPath;
        servers().curtDomain = "127.0.0.1";
    }
    // Connections are dropped before the server they talk to is destroyed, and the base fixture is
    // torn down last because it was set up first.
    void TearDown() override {
        SmartFoxConnection::clearRegistries();
        server.reset();
        engine::config::reset();
        engine::config::setFolder("config");
        ConnectionFixture::TearDown();
    }
    static ServersManager& servers() { return *ServersManager::instance; }

    // Toasts are found as direct children of the game manager, in child order; the tests take the
    // last one as the newest.
    static std::vector<TempNoti*> toasts() {
        std::vector<TempNoti*> found;
        for (engine::Transform* child : GameManager::instance->transform()->children())
            if (auto* toast = child->gameObject()->getComponent<TempNoti>()) found.push_back(toast);
        return found;
    }
    static void buildSettings(const char* json) {
        auto settings = engine::ParamObject::fromJson(json);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(settings);
        engine::config::replaceForTests("build", *settings);
    }

    std::unique_ptr<devserver::DevServer> server;
    int loginSceneLoads = 0;
};

TEST_F(ServersManagerLogin, AStoredTokenIsExchangedAndTheNewKeyStoredBeforeConnecting) {
    engine::PlayerPrefs::SetString("loginToken", "old-token");
    servers().ConnectToServer(std::nullopt);
    // serverReconnect marks the end of the exchange. The checks after it run no further frames, so
    // the new key must already be stored by then.
    ASSERT_TRUE(frameUntil([] { return ServersManager::serverReconnect.has_value(); }));
    const auto calls = server->loginApiCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].credential, "old-token");
    EXPECT_EQ(calls[0].type, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString("loginToken"), "key-9");
    EXPECT_EQ(servers().nameActive, "Z");
    EXPECT_EQ(ServersManager::serverReconnect->host, "127.0.0.1");
    // This is the game connection's port, which differs from the httpPort that the login API is
    // reached through.
    EXPECT_EQ(ServersManager::serverReconnect->port, server->port());
    EXPECT_NE(SmartFoxConnection::getConn(ServersManager::zoneActive), nullptr);
}

TEST_F(ServersManagerLogin, WithoutATokenTheLoginSceneOpensAndNoApiIsCalled) {
    // With device login switched off, a missing token leaves the login scene as the way in.
    buildSettings(R"({"deviceLoginWithoutToken": false})");
    servers().ConnectToServer(std::nullopt);
    const ScreenFader* fader = ScreenFader::Instance();
    ASSERT_NE(fader, nullptr);
    const engine::CanvasGroup* cover = fader->loadingCanvasGroup.get();
    // Checked before any frame runs, so the cover has to be up as soon as ConnectToServer returns.
    EXPECT_TRUE(cover->gameObject()->activeSelf());
    ASSERT_TRUE(frameUntil([this] { return loginSceneLoads > 0; }));
    // Opened under the full cover; the uncover has taken its first step in the same frame.
    EXPECT_GT(cover->alpha(), 0.95f);
    ASSERT_TRUE(frameUntil([cover] { return !cover->gameObject()->activeSelf(); }));
    EXPECT_FLOAT_EQ(cover->alpha(), 0.0f);
    // Asked again after the cover is gone, to show that the scene was not loaded a second time
    // meanwhile.
    EXPECT_EQ(loginSceneLoads, 1);
    EXPECT_TRUE(server->loginApiCalls().empty());
}

TEST_F(ServersManagerLogin, MaintenanceShowsErrC1AndOtherCodesAToastAndNothingIsStored) {
    engine::PlayerPrefs::SetString("loginToken", "old-token");
    // Code 101 leads to the dialog, while code 5 further down leads to a toast. Both answers carry
    // a loginKey, which must not replace the stored token.
    server->setLoginApi({.loginKey = "key-9", .errorCode = 101});
    servers().ConnectToServer(std::nullopt);
    ASSERT_TRUE(frameUntil([] { return disconnectDialog() != nullptr; }));
    EXPECT_EQ(disconnectDialog()->textNoti, GameManager::Translate("ERR_C1"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("loginToken"), "old-token");

    server->setLoginApi({.loginKey = "key-9", .errorCode = 5});
    servers().ConnectToServer(std::nullopt);
    ASSERT_TRUE(frameUntil([] { return !toasts().empty(); }));
    // Copied before showNoti adds another toast. That second toast, made from the same code,
    // supplies the expected text, so the wording is not fixed here.
    const std::string shown = toasts().back()->tempNotiText;
    GameManager::instance->showNoti("5", false);
    EXPECT_EQ(shown, toasts().back()->tempNotiText);
    EXPECT_FALSE(ServersManager::serverReconnect.has_value());
    EXPECT_EQ(SmartFoxConnection::getConn(ServersManager::zoneActive), nullptr);
}

TEST_F(ServersManagerLogin, AFailedRequestShowsItsTextOrElseTheTranslatedErrC4) {
    const std::string translated = GameManager::Translate("ERR_C4");
    // If the lookup merely echoed the key, the comparison below would pass without proving a
    // translation.
    ASSERT_NE(translated, "ERR_C4");  // the shipped terms hold it
    EXPECT_EQ(ServersManager::loginFailureText(""), translated);
    EXPECT_EQ(ServersManager::loginFailureText("HTTP/1.1 500"), "HTTP/1.1 500");

    // An unknown path on the running server gives a real HTTP 404, whose status line becomes the
    // dialog's text.
    servers().URLLogin = server->httpBase() + "/no-such-api?data=";
    engine::PlayerPrefs::SetString("loginToken", "old-token");
    servers().ConnectToServer(std::nullopt);
    ASSERT_TRUE(frameUntil([] { return disconnectDialog() != nullptr; }));
    EXPECT_EQ(disconnectDialog()->textNoti, "HTTP/1.1 404");
}

TEST_F(ServersManagerLogin, AnApiThatNeverAnswersTimesOutIntoTheRestartDialog) {
    // Accepts connections (the kernel's backlog) and never answers.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    // The port stays zero, so the kernel picks a free one at bind; getsockname then reads it back
    // for the URL.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // Shortens the wait to 200 ms so the timeout happens within the frames the test is ready to
    // run.
    buildSettings(R"({"login_timeout_ms": 200})");
    servers().URLLogin =
        "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + ServersManager::kLoginPath;
    engine::PlayerPrefs::SetString("loginToken", "old-token");
    servers().ConnectToServer(std::nullopt);
    // EXPECT rather than ASSERT, so that a failure still reaches the close of the listener.
    EXPECT_TRUE(frameUntil([] { return disconnectDialog() != nullptr; }));
    EXPECT_EQ(engine::PlayerPrefs::GetString("loginToken"), "old-token");
    ::close(listener);
}

TEST_F(ServersManagerLogin, ProxiesThatFailTheLookupFallBackToTheFirstAndALiveOneIsPicked) {
    // The .invalid domain is reserved and never resolves, so both lookups fail on any machine.
    const std::string dead = R"({"list":[{"adr":"no-such-host.invalid","port":1,"res":"r1"},)"
                             R"({"adr":"also-missing.invalid","port":2,"res":"r2"}]})";
    const engine::RoutineHandle first = servers().StartCoroutine(servers().SetConfig(dead));
    ASSERT_TRUE(frameUntil([&] { return !first.isRunning(); }));
    ASSERT_TRUE(servers().curServer);
    // With no reachable proxy the first entry of the list is taken, not the last one tried.
    EXPECT_EQ(servers().curServer->res_proxy, "r1");

    // The choice holds for the process: a second list is not even pinged.
    const std::string live = R"({"list":[{"adr":"127.0.0.1","port":)" +
                             std::to_string(server->httpPort()) + R"(,"res":"live"}]})";
    const engine::RoutineHandle second = servers().StartCoroutine(servers().SetConfig(live));
    ASSERT_TRUE(frameUntil([&] { return !second.isRunning(); }));
    EXPECT_EQ(servers().curServer->res_proxy, "r1");
    // An empty list here shows that the live proxy was never measured, not merely passed over.
    EXPECT_TRUE(servers().listServer1.empty());
}

}  // namespace
