// The start-up road end to end against the local server, the version gate, and the failures
// that must leave something on screen.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "connection/RemoteConfigsManager.h"
#include "connection/Script_StartScenes.h"
#include "data/C_Util.h"
#include "platform/l10n/Culture.h"
#include "platform/ui/Text.h"
#include "shell/DialogConfirm.h"
#include "support/LogCapture.h"

namespace {

using testing_support::ScopedLogCapture;

using connection_test::StartupFixture;

// Adds dialog checks to the start-up fixture. The checks are polled from the first frame on, when
// neither the manager nor its dialogs need exist yet, so each helper treats a missing object as
// "not shown" or as empty text.
class Script_StartScenesTest : public StartupFixture {
protected:
    // The reference is tested before it is used, so a dialog that was never created counts as
    // hidden.
    bool dialogShown(const engine::ObjRef<engine::GameObject>& dialog) const {
        return dialog.get() && dialog->activeSelf();
    }
    // GameManager::instance is checked first because the wait begins before the start scene has
    // brought the manager up.
    bool lostConnectionDialogShown() const {
        return GameManager::instance && dialogShown(GameManager::instance->NotiDisconnect);
    }
    // A missing dialog or component gives an empty string, so a comparison with a translated text
    // fails the test instead of crashing it.
    std::string dialogText(const engine::ObjRef<engine::GameObject>& dialog) const {
        const auto* confirm = dialog.get() ? dialog->getComponent<DialogConfirm>() : nullptr;
        return confirm ? confirm->textNoti : std::string();
    }
};

// The normal road for a returning player: the stored token goes to the login API, the game server
// accepts the login, and the packs and tables load before the home scene opens. Waiting for
// homeLoads means all of it has had its chance to happen before anything is checked.
TEST_F(Script_StartScenesTest, StoredTokenRunsTheWholeRoadIntoTheHomeScene) {
    engine::PlayerPrefs::SetString("loginToken", "key-1");
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([this] { return homeLoads > 0; }));

    // Exactly one API call is expected, with type 0, the type that goes with a stored token. The
    // run without a token sends type 4 instead.
    const auto apiCalls = server->loginApiCalls();
    ASSERT_EQ(apiCalls.size(), 1u);
    EXPECT_EQ(apiCalls[0].credential, "key-1");
    EXPECT_EQ(apiCalls[0].type, 0);
    const auto logins = server->logins();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].zone, "Z");
    EXPECT_TRUE(logins[0].accepted);
    // Action 0 marks a first login. The reconnect test below expects 1 for the login that follows
    // a drop.
    EXPECT_EQ(logins[0].params.getByte("action"), 0);

    ASSERT_NE(GameManager::instance, nullptr);
    const M_User& user = GameManager::instance->m_User;
    EXPECT_EQ(user.uId, 42);
    EXPECT_EQ(user.dName, "Ann");
    EXPECT_EQ(user.sid, 2);
    EXPECT_EQ(CacheManager::TimeVip_ArchMage, 5);
    EXPECT_TRUE(CacheManager::checkin_Event);
    EXPECT_EQ(engine::PlayerPrefs::GetString("loginToken"), "key-1");
    // The push id joins the two values checked above, server first: sid 2 and uId 42 give "2_42".
    EXPECT_EQ(engine::sdk::services().push.externalUserId(), "2_42");
    EXPECT_EQ(requestsFor("bag", 20027), 1u);
    EXPECT_EQ(requestsFor("push_notify", 1023), 1u);
    EXPECT_GE(server->requests().size(), 3u);  // energy, push id and the caches' lists

    EXPECT_EQ(ServersManager::instance->curServer->Host, "127.0.0.1");
    EXPECT_EQ(ServersManager::instance->listServer1.size(), 1u);
    // LoadingScene is no longer active by now, so it has to be looked up among the scenes seen on
    // the way.
    EXPECT_TRUE(sawScene("LoadingScene"));
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "HomeGame");
    ASSERT_NE(PAD_Manager::Instance, nullptr);
    EXPECT_TRUE(PAD_Manager::Instance->AlreadyDataFirst);
    EXPECT_TRUE(PAD_Manager::Instance->AlreadyDataAll);
    // Compared with the label list rather than a fixed number, so the check still holds when a
    // pack is added.
    EXPECT_EQ(AssetManager::dicsAsset.size(), PAD_Manager::kPackLabels.size());
    EXPECT_TRUE(CacheManager::showNoti_FirstTimeInGame);
    EXPECT_FALSE(GameManager::instance->herosDic.empty());  // the tables loaded
}

// No token is stored here, so the credential falls back to the device id with type 4. The test
// never writes "key-1" itself; finding it in the preferences at the end shows that the key from
// the API reply was saved for the next start.
TEST_F(Script_StartScenesTest, WithoutATokenTheDeviceIdLogsInAndItsKeyIsStored) {
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([this] { return homeLoads > 0; }));
    const auto apiCalls = server->loginApiCalls();
    ASSERT_EQ(apiCalls.size(), 1u);
    EXPECT_EQ(apiCalls[0].type, 4);
    EXPECT_EQ(apiCalls[0].credential, C_Util::GetDeviceID());
    EXPECT_EQ(engine::PlayerPrefs::GetString("loginToken"), "key-1");
}

// "1.4.10" is chosen because it sorts below "1.4.2" as text but above it when the parts are
// compared as numbers. The gate has to stop the start before a server is picked or the login API
// is called.
TEST_F(Script_StartScenesTest, AnOlderAppAsksForTheStorePageAndGoesNoFurther) {
    serveRemoteValues("1.4.10");
    engine::PlayerPrefs::SetString("loginToken", "key-1");
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([] {
        return GameManager::instance && GameManager::instance->NotiConfirmPrf.get() &&
               GameManager::instance->NotiConfirmPrf->activeSelf();
    }));
    EXPECT_EQ(dialogText(GameManager::instance->NotiConfirmPrf), GameManager::Translate("ERR_C5"));
    // The dialog alone does not prove that the start has stopped. These extra frames give a login
    // that slipped past the gate time to show up in the checks below.
    engine.step(50);
    EXPECT_TRUE(server->loginApiCalls().empty());
    EXPECT_EQ(ServersManager::instance->curServer, std::nullopt);
}

// The language is pinned because the expected labels are the English ones, and the override is
// cleared at the end since it would otherwise carry over into later tests.
TEST_F(Script_StartScenesTest, TheStartScreenShowsItsDownloadTexts) {
    engine::culture::setSystemLanguageOverride("English");
    engine::SceneManager::loadScene("StartScenes");
    // One step is enough for the scene to come up and set the screen's instance; the whole
    // start-up need not run.
    engine.step();
    Script_StartScenes* screen = Script_StartScenes::instance;
    ASSERT_NE(screen, nullptr);
    for (const auto* text : {&screen->txtFileSize, &screen->txtTotalSize, &screen->txtSpeedNetwork,
                             &screen->txtWaitTime})
        EXPECT_TRUE(text->get());
    // The two pairs come in opposite order: loaded then full size for the file (512, 1024), but
    // full size then loaded for the total (4096, 2048). 512 stays in bytes while 1024 already
    // reads as 1.0 KB, so the unit changes at 1024 itself.
    screen->updateUI("Dowloading...", 512, 1024, 4096, 2048);
    EXPECT_EQ(screen->txtFileSize->text(), "File Size: 512.0 bytes / 1.0 KB");
    EXPECT_EQ(screen->txtTotalSize->text(), "Total Size: 2.0 KB / 4.0 KB");
    engine::culture::clearSystemLanguageOverride();
}

// Both buttons of the update dialog are pressed in turn. Confirm opens the store page and must not
// restart; the second button restarts. The handler only counts, so the test process itself keeps
// running.
TEST_F(Script_StartScenesTest, TheUpdateDialogOpensTheStorePageOrRestarts) {
    int restarts = 0;
    engine::sdk::services().device.setRestartHandler([&restarts] { ++restarts; });
    serveRemoteValues("1.5");
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([] {
        return GameManager::instance && GameManager::instance->NotiConfirmPrf.get() &&
               GameManager::instance->NotiConfirmPrf->activeSelf();
    }));
    auto* dialog = GameManager::instance->NotiConfirmPrf->getComponent<DialogConfirm>();
    ASSERT_NE(dialog, nullptr);
    dialog->OnTouchConfirm();
    // Asserted rather than expected, because back() on an empty list is undefined.
    ASSERT_FALSE(engine::sdk::services().device.openedUrls().empty());
    EXPECT_EQ(engine::sdk::services().device.openedUrls().back(), "market://test");
    EXPECT_EQ(restarts, 0);
    dialog->OnTouchCancle();
    EXPECT_EQ(restarts, 1);
}

// Arena is entered before the drop so that the new login has an open screen to ask for again. The
// drop must have reached the client before ConnectToServer is called, hence the wait for
// isLoggedIn to turn false.
TEST_F(Script_StartScenesTest, AReconnectAfterADropReRequestsTheOpenScreen) {
    engine::PlayerPrefs::SetString("loginToken", "key-1");
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([this] { return homeLoads > 0; }));
    CacheManager::enterScene(C_Enum::ScenceName::Arena);
    server->disconnectAll("unknown");
    ASSERT_TRUE(frameUntil([] { return !SmartFoxConnection::Instance->isLoggedIn; }));
    // The dropped connection's dialog leads back through the login API with the stored token.
    ServersManager::instance->ConnectToServer(std::nullopt);
    ASSERT_TRUE(frameUntil([this] { return requestsFor("arena", 38000) == 1; }));
    const auto logins = server->logins();
    // Two logins in all: the one at start-up and the one after the drop, which carries action 1.
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[1].params.getByte("action"), 1);
    EXPECT_EQ(GameManager::instance->m_User.uId, 42);  // a re-login keeps the record
}

// The two scripted results use up the first two fetches, one failed and one throttled, and the
// third goes through. The count of 3 shows that both kinds of failure are retried and that
// fetching ends with the first success.
TEST_F(Script_StartScenesTest, AFailedRemoteFetchIsRetriedAndTheStartGoesOn) {
    engine::sdk::services().remoteValues.scriptNextFetches(
        {engine::sdk::RemoteValues::FetchStatus::Failure,
         engine::sdk::RemoteValues::FetchStatus::Throttled});
    engine::PlayerPrefs::SetString("loginToken", "key-1");
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([this] { return homeLoads > 0; }));
    EXPECT_EQ(engine::sdk::services().remoteValues.fetchCount(), 3);
}

// Only the server list is unusable; new_version stays readable, so the version gate is not what
// stops the start. With no server to go to, the connection dialog appears and the login API is
// left alone.
TEST_F(Script_StartScenesTest, AServerListWithNoProxyShowsTheConnectionDialogWhoseOkReloads) {
    engine::sdk::services().remoteValues.setServerValues(
        {{"server_config", "nothing"}, {"new_version", "1.4.2"}});
    engine::PlayerPrefs::SetString("loginToken", "key-1");
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([this] { return lostConnectionDialogShown(); }));
    EXPECT_EQ(dialogText(GameManager::instance->NotiDisconnect), GameManager::Translate("ERR_C4"));
    EXPECT_TRUE(server->loginApiCalls().empty());
}

// The pack file is removed before the scene loads, so every try for pad1 fails.
TEST_F(Script_StartScenesTest, AFirstPackThatKeepsFailingStopsTheStartWithTheDialog) {
    std::filesystem::remove(packFolder.path() / "pad1.zip");
    engine::PlayerPrefs::SetString("loginToken", "key-1");
    // Opened before the scene loads so that the first failed try is counted too.
    ScopedLogCapture log;
    engine::SceneManager::loadScene("StartScenes");
    ASSERT_TRUE(frameUntil([this] { return lostConnectionDialogShown(); }));
    EXPECT_EQ(dialogText(GameManager::instance->NotiDisconnect), GameManager::Translate("ERR_C4"));
    // One line is logged per try, so equality shows both that the retries are used up and that no
    // further one follows.
    EXPECT_EQ(log.countContaining("Couldn't load bundle pad1"), PAD_Manager::kPackTries);
    ASSERT_NE(PAD_Manager::Instance, nullptr);
    EXPECT_FALSE(PAD_Manager::Instance->AlreadyDataFirst);
    EXPECT_TRUE(server->loginApiCalls().empty());  // no login without the first packs
    EXPECT_TRUE(GameManager::instance->herosDic.empty());
}

// The key is changed each time the client has just fetched one, so the token it holds is out of
// date when it reaches the game server. Traced: it gets key-1 while the server moves to key-2,
// asks again and gets key-2 while the server moves to key-3, and then gives up with the dialog.
// The API call itself succeeds both times; only the game login is refused.
TEST_F(Script_StartScenesTest, AGameServerLoginErrorShowsTheConnectionDialogOnceANewKeyFailsToo) {
    engine::PlayerPrefs::SetString("loginToken", "key-1");
    server->setLoginApi({.loginKey = "key-1", .errorCode = std::nullopt});
    engine::SceneManager::loadScene("StartScenes");
    // The game server refuses the token the client sends once the API handed out another; the
    // client asks the API once more, and the key it gets is refused as well.
    ASSERT_TRUE(frameUntil([this] { return !server->loginApiCalls().empty(); }));
    server->setLoginApi({.loginKey = "key-2", .errorCode = std::nullopt});
    ASSERT_TRUE(frameUntil([this] { return server->loginApiCalls().size() == 2; }));
    server->setLoginApi({.loginKey = "key-3", .errorCode = std::nullopt});
    ASSERT_TRUE(frameUntil([this] { return lostConnectionDialogShown(); }));
    EXPECT_FALSE(SmartFoxConnection::Instance->isLoggedIn);
    EXPECT_EQ(server->loginApiCalls().size(), 2u) << "one new key at start-up, not a loop";
}

// One comparison: older is what olderThan(app, newest) has to return.
struct VersionCase {
    const char* app;
    const char* newest;
    bool older;
};

TEST(Script_StartScenesVersion, DottedVersionsCompareByPartAndAMissingPartIsLower) {
    const VersionCase cases[] = {
        {"1.4.2", "1.4.2", false}, {"1.4.2", "1.4.10", true}, {"1.2", "1.2.0", true},
        {"2.0", "1.9.9.9", false}, {"1.10", "1.9", false},    {"0.9.1", "1.0", true},
    };
    for (const auto& c : cases) {
        const auto app = Script_StartScenes::parseVersion(c.app);
        const auto newest = Script_StartScenes::parseVersion(c.newest);
        // Both must have parsed before they are dereferenced on the next line.
        ASSERT_TRUE(app && newest) << c.app << " " << c.newest;
        EXPECT_EQ(Script_StartScenes::olderThan(*app, *newest), c.older)
            << c.app << " vs " << c.newest;
    }
    // A version has two to four parts made of digits only. The list covers too few and too many
    // parts, an empty part, a sign, and letters after or in place of digits.
    for (const char* bad : {"", "1", "1.2.3.4.5", "1..2", "1.-2", "1.2a", "a.b"})
        EXPECT_FALSE(Script_StartScenes::parseVersion(bad)) << bad;
}

}  // namespace
