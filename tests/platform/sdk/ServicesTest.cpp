// Analytics, attribution, publisher, push, sign-in, device and update stand-ins.
#include <fstream>

#include "SdkTestSupport.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/DataFolder.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

using namespace engine::sdk;

namespace {

class ServicesTest : public sdk_test::SdkTest {};

TEST_F(ServicesTest, EventsGoToTheLogAsJsonLinesWithoutTokens) {
    const testing_support::ScopedTempFolder temp;
    const std::string path = (temp / "events.jsonl").string();
    eventLog().setPath(path);
    auto& analytics = sdk().analytics;
    analytics.checkDependencies([](AnalyticsService::DependencyStatus) {});
    analytics.logEvent(AnalyticsService::kScreenViewEvent, AnalyticsService::kLevelNameParam,
                       "Home");
    analytics.logEvent("TOWER", "Floor", 12);
    analytics.signIn({AnalyticsService::Provider::Social, "SECRET-ACCESS-TOKEN"}, {});
    sdk().publisher.configure("com.example.game", "SECRET-PUBLISHER-TOKEN");
    sdk().publisher.acceptTermsAndStart();
    sdk().publisher.acceptTermsAndStart();
    sdk().publisher.recordPurchase("gem_1", "T1", "{\"data\":1}", "SECRET-SIGNATURE");
    drain();

    const auto towers = eventLog().find("analytics", "TOWER");
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0].getObject("params").getLong("Floor"), 12);
    EXPECT_EQ(eventLog().find("publisher", "start").size(), 1u) << "started once per process";
    EXPECT_EQ(sdk().publisher.startCount(), 2);

    std::ifstream in(path);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("\"level_name\":\"Home\""), std::string::npos);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'),
              static_cast<long>(eventLog().events().size()));
    EXPECT_EQ(all.find("SECRET"), std::string::npos) << "tokens and signatures are never written";
}

TEST_F(ServicesTest, AnalyticsSignInOutcomes) {
    auto& analytics = sdk().analytics;
    std::vector<AnalyticsService::SignInResult> results;
    auto collect = [&results](AnalyticsService::SignInResult r) { results.push_back(r); };
    analytics.signIn({}, collect);  // before the dependency check: refused
    analytics.checkDependencies([](AnalyticsService::DependencyStatus) {});
    analytics.scriptNextSignIn(AnalyticsService::SignInOutcome::Cancelled);
    analytics.signIn({}, collect);
    analytics.signIn({AnalyticsService::Provider::PhoneAccount, "id-token"}, collect);
    analytics.signIn({AnalyticsService::Provider::PhoneAccount, "id-token"}, collect);
    drain();
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].outcome, AnalyticsService::SignInOutcome::Failed);
    EXPECT_EQ(results[1].outcome, AnalyticsService::SignInOutcome::Cancelled);
    EXPECT_EQ(results[2].outcome, AnalyticsService::SignInOutcome::Success);
    EXPECT_EQ(results[2].userId, results[3].userId) << "one credential, one identity";
}

TEST_F(ServicesTest, PushInitialisesAndDeliversOpenedNotifications) {
    auto& push = sdk().push;
    std::vector<std::string> opened;
    push.openNotification({"n0", "{}"});  // not initialised yet: dropped
    push.beginInit(
        "11111111-2222-3333-4444-555555555555",
        [&opened](const Push::OpenedNotification& n) { opened.push_back(n.notificationId); });
    push.endInit();
    push.setExternalUserId("3_100045");
    bool answered = false;
    push.scriptPermission(false);
    push.promptForPermission([&answered](bool accepted) { answered = !accepted; });
    push.openNotification({"n1", "{}"});
    drain();
    EXPECT_TRUE(push.initialised());
    EXPECT_EQ(push.externalUserId(), "3_100045");
    EXPECT_EQ(opened, std::vector<std::string>{"n1"});
    EXPECT_TRUE(answered);
    EXPECT_EQ(push.permissionPrompts(), 1);
    const auto prompts = eventLog().find("push", "permission_prompt");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_FALSE(prompts[0].getObject("params").getBool("accepted"));
    EXPECT_EQ(
        eventLog().find("push", "external_id").at(0).getObject("params").getText("externalId"),
        "3_100045");
}

TEST_F(ServicesTest, AttributionDeliversOnlyAfterStart) {
    auto& attribution = sdk().attribution;
    int conversions = 0;
    std::string failure;
    Attribution::Receiver receiver;
    receiver.onConversionData = [&conversions](const Attribution::Data&) { ++conversions; };
    receiver.onConversionDataFail = [&failure](const std::string& e) { failure = e; };
    attribution.init("devkey1234567890abcde", "", receiver);
    attribution.deliverConversionData({{"af_status", "Organic"}});
    attribution.start();
    attribution.deliverConversionData({{"af_status", "Organic"}});
    attribution.deliverConversionFailure("offline");
    drain();
    EXPECT_EQ(conversions, 1);
    EXPECT_EQ(failure, "offline");
}

TEST_F(ServicesTest, SocialAndPlatformSignInUseStableLocalIdentities) {
    auto& social = sdk().socialLogin;
    std::vector<SocialLogin::LoginResult> logins;
    social.login({"public_profile"},
                 [&logins](SocialLogin::LoginResult r) { logins.push_back(r); });
    bool initialised = false;
    std::vector<bool> visibility;
    social.init([&initialised](bool ok) { initialised = ok; },
                [&visibility](bool shown) { visibility.push_back(shown); });
    social.scriptNextLogin(SignInStatus::Cancelled);
    social.login({}, [&logins](SocialLogin::LoginResult r) { logins.push_back(r); });
    social.login({}, [&logins](SocialLogin::LoginResult r) { logins.push_back(r); });
    drain();
    ASSERT_EQ(logins.size(), 3u);
    EXPECT_EQ(logins[0].status, SignInStatus::Error);
    EXPECT_EQ(logins[1].status, SignInStatus::Cancelled);
    EXPECT_EQ(logins[2].status, SignInStatus::Success);
    EXPECT_EQ(logins[2].accessToken, social.currentAccessToken());
    EXPECT_TRUE(initialised);
    EXPECT_EQ(visibility, (std::vector<bool>{false, true, false, true}));

    auto& platform = sdk().platformSignIn;
    std::vector<PlatformSignIn::Result> results;
    auto collect = [&results](PlatformSignIn::Result r) { results.push_back(r); };
    platform.configure({.webClientId = "client", .requestEmail = true, .requestIdToken = true});
    platform.signInSilently(collect);  // nobody signed in before: refused
    platform.signIn(collect);
    platform.signInSilently(collect);
    drain();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].status, SignInStatus::Error);
    EXPECT_EQ(results[1].status, SignInStatus::Success);
    EXPECT_FALSE(results[1].idToken.empty());
    EXPECT_EQ(results[1].idToken, results[2].idToken);
    EXPECT_TRUE(results[1].authCode.empty()) << "no auth code was asked for";
}

TEST_F(ServicesTest, DeviceIdIsStableAcrossRestartsAndReplacesAGarbledFile) {
    const testing_support::ScopedTempFolder temp;
    const auto folder = temp.path();
    engine::storage::setDataFolder(folder);
    const std::string first = sdk().device.secureDeviceId();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(
        std::filesystem::status(folder / "device-id").permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    sdk().device.reset();  // a new process reads the stored id
    EXPECT_EQ(sdk().device.secureDeviceId(), first);

    std::ofstream(folder / "device-id") << "garbage";
    sdk().device.reset();
    testing_support::ScopedLogCapture capture;
    const std::string replaced = sdk().device.secureDeviceId();
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced.size(), 36u);
    EXPECT_EQ(capture.errors(), 1);
    engine::storage::setDataFolder({});
}

TEST_F(ServicesTest, RestartUsesTheHandlerUnderTestAndUrlsAreRecorded) {
    int restarts = 0;
    sdk().device.setRestartHandler([&restarts] { ++restarts; });
    EXPECT_TRUE(sdk().device.restartApp());
    EXPECT_EQ(restarts, 1);
    sdk().device.openUrl("market://details?id=com.example.game");
    EXPECT_EQ(sdk().device.openedUrls().back(), "market://details?id=com.example.game");
}

TEST_F(ServicesTest, QuitIsARequestTheMainLoopReadsAndResetClears) {
    EXPECT_FALSE(sdk().device.quitRequested());
    sdk().device.quitApp();
    EXPECT_TRUE(sdk().device.quitRequested());
    engine::sdk::resetServices();
    EXPECT_FALSE(sdk().device.quitRequested());
}

TEST_F(ServicesTest, AnAnnouncedUpdateAndItsDownloadArriveLaterAsNotifications) {
    auto& update = sdk().inAppUpdate;
    std::vector<std::string> seen;
    update.updateAvailable.add([&seen] { seen.push_back("available"); });
    update.updateDownloaded.add([&seen] { seen.push_back("downloaded"); });
    update.start(InAppUpdate::Mode::Flexible, nullptr);  // nothing to start yet
    update.announceUpdate();
    EXPECT_TRUE(seen.empty()) << "never inside the call";
    drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"available"}));
    update.start(InAppUpdate::Mode::Flexible, nullptr);
    drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"available", "downloaded"}));
    update.complete(nullptr);
    drain();
    EXPECT_EQ(update.completions(), 1);
}

TEST_F(ServicesTest, InAppUpdateFlow) {
    auto& update = sdk().inAppUpdate;
    std::vector<int> seen;
    update.check([&seen](InAppUpdate::Availability a) { seen.push_back(static_cast<int>(a)); });
    update.scriptAvailability(InAppUpdate::Availability::Available);
    update.start(InAppUpdate::Mode::Immediate,
                 [&seen](InAppUpdate::Result r) { seen.push_back(10 + static_cast<int>(r)); });
    update.check([&seen](InAppUpdate::Availability a) { seen.push_back(static_cast<int>(a)); });
    update.complete([&seen](InAppUpdate::Result r) { seen.push_back(10 + static_cast<int>(r)); });
    update.complete([&seen](InAppUpdate::Result r) { seen.push_back(10 + static_cast<int>(r)); });
    drain();
    using A = InAppUpdate::Availability;
    using R = InAppUpdate::Result;
    EXPECT_EQ(seen, (std::vector<int>{
                        static_cast<int>(A::NotAvailable), 10 + static_cast<int>(R::Started),
                        static_cast<int>(A::InProgress), 10 + static_cast<int>(R::Completed),
                        10 + static_cast<int>(R::Failed)}));
    EXPECT_EQ(update.completions(), 1);
}

}  // namespace
