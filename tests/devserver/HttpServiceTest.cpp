// The server's HTTP side: login API, content mirror and stored battles, over cpp-httplib's
// client.
#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <fstream>

#include "DevServerFixture.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/ParamObject.h"

namespace {

using namespace devserver_test;

// The client's login payload: Base64 of the AES-128-ECB cipher text of {"tk","type"}.
std::string loginPayload(const std::string& json, const std::string& key) {
    namespace crypto = engine::crypto;
    // The key text is used byte for byte, without derivation, so it has to be 16 characters long
    // for AES-128. Encryption comes first and Base64 second; the server undoes them in the
    // opposite order.
    return crypto::base64Encode(
        crypto::aes128EcbEncrypt(crypto::bytesOf(json), crypto::bytesOf(key)));
}

// A body that doesn't parse is reported as a failure together with its text, and the caller gets
// an empty object. ASSERT isn't possible here because the function returns a value.
engine::ParamObject jsonOf(const std::string& body) {
    std::string error;
    auto object = engine::ParamObject::fromJson(body, &error);
    EXPECT_TRUE(object) << error << " in " << body;
    return object.value_or(engine::ParamObject{});
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the bytes and so the lengths that the tests compare. The stream is a
    // temporary that closes at the end of the statement, so the file is complete before the server
    // reads it.
    std::ofstream(file, std::ios::binary) << bytes;
}

class HttpServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders. What an earlier run with the same name left behind is removed before the files
        // are written.
        root = std::filesystem::temp_directory_path() /
               ("devserver-http-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        writeFile(root / "mirror/GameVersion.json",
                  R"([{"path":"Text/a.json","length":2,"date":1}])");
        writeFile(root / "mirror/Text/a.json", "{}");
        writeFile(root / "mirror/Puzzle.zip", std::string(6000, '\x01'));
        // This file lies beside the mirror and the battles folder. The path tests try to reach it
        // and search each answer for its text.
        writeFile(root / "secret.txt", "outside the mirror");
        writeFile(root / "battles/b42", R"({"turns":[1,2]})");
        // Both folder names are relative and are resolved against root, which is passed along as
        // the scenario's base.
        server = startServer(R"({"zone": "Z", "loginApi": {"loginKey": "key-9"},
                                 "contentDir": "mirror", "battleDir": "battles"})",
                             root);
        ASSERT_TRUE(server);
        client = std::make_unique<httplib::Client>("127.0.0.1", server->httpPort());
        client->set_url_encode(false);  // paths go out exactly as the tests write them
    }

    void TearDown() override { std::filesystem::remove_all(root); }

    httplib::Result loginApi(const std::string& data, const std::string& cmd = "get_login_info") {
        return client->Get("/sdk/public", httplib::Params{{"cmd", cmd}, {"data", data}}, {});
    }

    // Members are destroyed in reverse order, so the client goes before the server it is connected
    // to.
    std::filesystem::path root;
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(HttpServiceTest, LoginApiHandsOutTheGameServerAndRecordsTheCredential) {
    const std::string key = devCipherKey();
    struct Case {
        std::string json;
        std::string credential;
        int type;
    };
    const Case cases[] = {
        {R"({"tk":"stored-token+/=","type":0})", "stored-token+/=", 0},
        {R"({"tk":"0123456789abcdef0123456789abcdef","type":4})",
         "0123456789abcdef0123456789abcdef", 4},
    };
    for (const Case& c : cases) {
        // The payload goes through the server's real decoding, so the credentials recorded below
        // show that it was decrypted and parsed correctly, down to the characters + / and =.
        const auto result = loginApi(loginPayload(c.json, key));
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, 200);
        const auto answer = jsonOf(result->body);
        // The port handed out is the one of the socket server, not the HTTP port that this answer
        // came from.
        EXPECT_EQ(answer.getInt("port"), server->port());
        EXPECT_EQ(answer.getText("zone"), "Z");
        EXPECT_EQ(answer.getText("login_key"), "key-9");
        // A success has no "ec" key at all, rather than one that is 0.
        EXPECT_FALSE(answer.containsKey("ec"));
    }
    const auto calls = server->loginApiCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].credential, "stored-token+/=");
    EXPECT_EQ(calls[0].type, 0);
    EXPECT_EQ(calls[1].type, 4);
}

TEST_F(HttpServiceTest, LoginApiAnswersTheScriptedErrorCode) {
    // The error code takes precedence over the key: the answer is still HTTP status 200, but its
    // body holds "ec" 101 and no login_key.
    server->setLoginApi({.loginKey = "unused", .errorCode = 101});
    const auto result = loginApi(loginPayload(R"({"tk":"t","type":0})", devCipherKey()));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    const auto answer = jsonOf(result->body);
    EXPECT_EQ(answer.getInt("ec"), 101);
    EXPECT_FALSE(answer.containsKey("login_key"));
}

TEST_F(HttpServiceTest, LoginApiRefusesPayloadsItCannotRead) {
    const std::string key = devCipherKey();
    struct Case {
        const char* name;
        std::string data;
        std::string cmd;
    };
    // Each case breaks one step of reading the request: the Base64, the decryption, the JSON, the
    // credential, the kind of "type" and the command. The last one has a good payload, so the
    // command alone causes its refusal.
    const Case cases[] = {
        {"not Base64", "%%%", "get_login_info"},
        {"another key", loginPayload(R"({"tk":"t","type":0})", "0000000000000000"),
         "get_login_info"},
        {"not JSON inside", loginPayload("tk=t", key), "get_login_info"},
        {"no credential", loginPayload(R"({"type":0})", key), "get_login_info"},
        {"type as text", loginPayload(R"({"tk":"t","type":"0"})", key), "get_login_info"},
        {"another command", loginPayload(R"({"tk":"t","type":0})", key), "get_other"},
    };
    for (const Case& c : cases) {
        const auto result = loginApi(c.data, c.cmd);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->status, 400) << c.name;
        EXPECT_EQ(result->body.find("login_key"), std::string::npos) << c.name;
    }
    // A refused payload leaves no record, so loginApiCalls lists only calls that were read in
    // full.
    EXPECT_TRUE(server->loginApiCalls().empty());
}

TEST_F(HttpServiceTest, MirrorServesFilesByRelativePathAndAnswersHead) {
    const auto list = client->Get("/GameVersion.json");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->status, 200);
    EXPECT_EQ(list->body, R"([{"path":"Text/a.json","length":2,"date":1}])");

    const auto nested = client->Get("/Text/a.json");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->body, "{}");

    const auto head = client->Head("/Puzzle.zip");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    // HEAD reports the size of the file, 6000 bytes, although it sends no body.
    EXPECT_EQ(head->get_header_value("Content-Length"), "6000");
    EXPECT_TRUE(head->body.empty());

    const auto zip = client->Get("/Puzzle.zip");
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->body, std::string(6000, '\x01'));
}

TEST_F(HttpServiceTest, MirrorNeverServesOutsideItsFolder) {
    struct Case {
        const char* path;
        int status;
    };
    // Status 400 stands for a path that is refused by its form, 404 for a proper path with no file
    // behind it. "%2e%2e" is ".." once decoded, so the check has to work on the decoded path. In
    // "//etc/passwd" an absolute path remains after the first slash, and joining that to a folder
    // with std::filesystem would drop the folder.
    const Case cases[] = {
        {"/../secret.txt", 400},
        {"/Text/../../secret.txt", 400},
        {"/%2e%2e/secret.txt", 400},
        {"//etc/passwd", 400},
        {"/Text", 404},  // a folder, not a file
        {"/Text/missing.json", 404},
    };
    for (const Case& c : cases) {
        const auto result = client->Get(c.path);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, c.status) << c.path;
        EXPECT_EQ(result->body.find("outside the mirror"), std::string::npos) << c.path;
    }
}

TEST_F(HttpServiceTest, StoredBattleIsAnsweredWithItsData) {
    const auto result = client->Get("/battledata/battledata?cmd=getData&id=b42");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    const auto answer = jsonOf(result->body);
    // The stored file is passed on as text inside the answer, not as nested JSON, so its bytes
    // come back unchanged.
    EXPECT_EQ(answer.getText("data"), R"({"turns":[1,2]})");
    EXPECT_EQ(answer.getText("battleID"), "b42");
}

TEST_F(HttpServiceTest, StoredBattleRefusesUnknownAndUnsafeIds) {
    struct Case {
        const char* query;
        int status;
    };
    // An id has to be a plain file name. "..%2Fsecret.txt" decodes to "../secret.txt", which from
    // the battles folder would be the file outside, and an empty id would name the folder itself.
    // The last case has an id that exists, so only its command is wrong.
    const Case cases[] = {
        {"cmd=getData&id=missing", 404},
        {"cmd=getData&id=..", 400},
        {"cmd=getData&id=..%2Fsecret.txt", 400},
        {"cmd=getData&id=", 400},
        {"cmd=getList&id=b42", 400},
    };
    for (const Case& c : cases) {
        const auto result = client->Get(std::string("/battledata/battledata?") + c.query);
        ASSERT_TRUE(result) << c.query;
        EXPECT_EQ(result->status, c.status) << c.query;
        EXPECT_EQ(result->body.find("outside the mirror"), std::string::npos) << c.query;
    }
}

// The scenario sets neither contentDir nor battleDir. Both routes then answer 404, as for a
// missing file, and the server still starts.
TEST(HttpServiceWithoutFolders, AnswersNotFound) {
    auto server = startServer("{}");
    ASSERT_TRUE(server);
    httplib::Client client("127.0.0.1", server->httpPort());
    for (const char* path : {"/GameVersion.json", "/battledata/battledata?cmd=getData&id=b1"}) {
        const auto result = client.Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
    }
}

}  // namespace
