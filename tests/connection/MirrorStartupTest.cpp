// The content-mirror path of the start as the client runs it: the start scene against the
// local server's content host, then the tables and the login, or the start-up failure dialog.
#include "connection/MirrorStartup.h"

#include <gtest/gtest.h>

#include <fstream>

#include "StartupFixture.h"
#include "connection/ContentMirror.h"
#include "data/TableFixture.h"
#include "platform/storage/Files.h"
#include "shell/DialogConfirm.h"

namespace {

using connection_test::StartupFixture;

// The same relative path is used in the host's folder and in the client's data folder.
constexpr const char* kListedFile = "Sprites/mirror.txt";

// Replaces the fixture's server with one that also serves files from a temporary folder. Each case
// fills that folder before it loads the start scene, and a case that leaves it empty gets a host
// without a version list.
class MirrorStartupTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        useBuildSettings(R"({"isTest": false, "isBuildFull": false, "isTestPAD": false,
                             "app_version": "1.4.2", "login_timeout_ms": 5000})");
        // A server whose content host serves the folder below under "rs/".
        std::string scenario = connection_test::kStartupScenario;
        // Puts the new key straight after the scenario's first brace, followed by a comma. This
        // relies on the scenario being an object with at least one key of its own.
        scenario.replace(scenario.find('{'), 1, R"({"contentDir": "mirror",)");
        std::string error;
        auto parsed = devserver::parseScenario(scenario, hostFolder.path(), &error);
        ASSERT_TRUE(parsed) << error;
        const auto key = devserver::loadLoginCipherKey(source() / "config" / "cipher.json", &error);
        ASSERT_TRUE(key) << error;
        server = std::make_unique<devserver::DevServer>(std::move(*parsed),
                                                        devserver::DevServerDef{.cipherKey = *key});
        ASSERT_TRUE(server->start(&error)) << error;
        serveRemoteValues("1.4.2");
        // With a stored token the start can log in by itself and does not stop at the login scene.
        engine::PlayerPrefs::SetString("loginToken", "key-1");
    }

    // The folders are created first because ofstream does not create them. The stream is a
    // temporary, so the file is written and closed when the statement ends, and binary mode keeps
    // its length equal to that of the text.
    void hostWrites(const std::string& relative, const std::string& text) const {
        const auto file = hostFolder.path() / "mirror" / "rs" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void hostListsOneFile() const {
        hostWrites(kListedFile, "hello");
        // The listed length has to match the file on the host: "hello" is 5 bytes.
        hostWrites("GameVersion.json",
                   std::string(R"([{"path":")") + kListedFile + R"(","length":5,"date":1}])");
    }
    std::filesystem::path mirrored(const std::string& relative) const {
        return dataFolder.path() / "Data" / relative;
    }
    // Polled on every frame from the start of the scene, when there may be no manager or dialog
    // yet, so each pointer is tested before the next is used.
    bool failureDialogShown() const {
        const GameManager* manager = GameManager::instance;
        return manager && manager->NotiDisconnect.get() && manager->NotiDisconnect->activeSelf();
    }
    // Call it only after failureDialogShown() has returned true, since it uses the manager and the
    // dialog object without testing them.
    std::string failureDialogText() const {
        const auto* dialog = GameManager::instance->NotiDisconnect->getComponent<DialogConfirm>();
        return dialog ? dialog->textNoti : std::string();
    }

    testing_support::ScopedTempFolder hostFolder;
};

TEST_F(MirrorStartupTest, ACompletedUpdateLoadsTheTablesAndLogsIn) {
    hostListsOneFile();
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([this] { return homeLoads > 0; }));
    EXPECT_EQ(engine::files::readText(mirrored(kListedFile)).value.value_or(""), "hello");
    // The client keeps the version list next to the files it describes.
    EXPECT_TRUE(std::filesystem::exists(mirrored("GameVersion.json")));
    EXPECT_FALSE(GameManager::instance->herosDic.empty());
    EXPECT_EQ(server->loginApiCalls().size(), 1u);
    EXPECT_FALSE(failureDialogShown());
}

TEST_F(MirrorStartupTest, TablesThatDoNotLoadAfterTheUpdateStopTheStartWithTheDialog) {
    hostListsOneFile();
    // The shipped tables are copied first, so the hero table written next is the only one that
    // differs and the only cause for the load to fail.
    testing_support::TableFixture tables;
    tables.copyShippedContent();
    tables.write("characters/CFG_hero/Hero",
                 R"({"listHero":[{"id":"H001","health":100,"skill":[]}]})");
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([this] { return failureDialogShown(); }));
    EXPECT_EQ(failureDialogText(), GameManager::Translate("ERR_C4"));
    EXPECT_TRUE(std::filesystem::exists(mirrored("GameVersion.json")));  // the update completed
    // The tables are loaded before the login, so a failure there means that no login request is
    // sent at all.
    EXPECT_TRUE(server->loginApiCalls().empty());
    EXPECT_EQ(homeLoads, 0);
}

TEST_F(MirrorStartupTest, AnUpdateThatFailsStopsTheStartWithTheDialog) {
    // No version list on the host: every try fails until the mirror gives up.
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([this] { return failureDialogShown(); }));
    EXPECT_EQ(failureDialogText(), GameManager::Translate("ERR_C4"));
    std::size_t listTries = 0;
    // Each comparison adds 0 or 1, so this counts the requests for the version list alone. The
    // count must be exact: fewer means the mirror gave up early, more means it kept trying after
    // its limit.
    for (const std::string& path : server->contentRequests())
        listTries += path == "rs/GameVersion.json";
    EXPECT_EQ(listTries, static_cast<std::size_t>(ContentMirror::kFetchTries));
    // A failed run must not leave a version list behind that would look like a completed update.
    EXPECT_FALSE(std::filesystem::exists(mirrored("GameVersion.json")));
    EXPECT_TRUE(server->loginApiCalls().empty());
}

}  // namespace
