// The home header opens the own profile popup and, from its profile panel, the account
// screens; the header's link-account button opens the account popup.
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "connection/AccountManagementAnim.h"
#include "connection/Community.h"
#include "connection/LanguageBox.h"
#include "connection/LinkAcountEvent.h"
#include "connection/PlayerInfo.h"
#include "connection/ProfileScreens.h"
#include "connection/SelectServer.h"
#include "connection/Setting.h"
#include "connection/Support.h"
#include "data/CacheManager.h"
#include "data/DataHooks.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "shell/ShellStartup.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"

namespace {

using connection_test::SettingsFixture;

class HomeHeaderWiringTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        registerProfileScreens();
        SelectServer::registerTemplates();
        AccountManagementAnim::registerTemplates();
        registerShellScenes();
        engine::SceneManager::loadScene("HomeGame");
        engine.step(2);
        ASSERT_NE(playerGUIPrf::instance, nullptr);
    }
    void TearDown() override {
        engine::log::setMinimumLevel(engine::LogLevel::Debug);  // the home quiets the log
        SettingsFixture::TearDown();
    }

    static playerGUIPrf& header() { return *playerGUIPrf::instance; }
    static engine::GameObject& profilePanel() { return *header().profile.get(); }

    /// Presses the button found at `path` under `root`.
    static void press(const engine::GameObject& root, std::string_view path) {
        engine::Transform* found = root.transform()->find(path);
        ASSERT_NE(found, nullptr) << path;
        auto* button = found->gameObject()->getComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->click();
    }
    static void pressProfileButton() { press(*header().gameObject(), "PlayerCard/BtnProfile"); }

    template <class Screen>
    static bool shownUnder(const engine::GameObject& parent) {
        const Screen* screen = parent.getComponentInChildren<Screen>(true);
        return screen && screen->gameObject()->activeInHierarchy();
    }
};

TEST_F(HomeHeaderWiringTest, TheProfileButtonShowsTheOwnProfilePopupWhichAsksForTheProfile) {
    EXPECT_FALSE(profilePanel().activeSelf());
    pressProfileButton();
    EXPECT_TRUE(profilePanel().activeSelf());
    EXPECT_TRUE(shownUnder<PlayerInfo>(profilePanel()));
    EXPECT_TRUE(nextUser(1003));

    // Closed and opened again: the same popup, asked again once the guard has passed.
    header().closeProfile();
    QuickFunction::resetGuard();
    pressProfileButton();
    std::vector<PlayerInfo*> popups;
    engine::findObjectsOfType(popups, true);
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_TRUE(nextUser(1003));
}

TEST_F(HomeHeaderWiringTest, EachProfilePanelButtonOpensItsScreen) {
    const struct {
        const char* button;
        bool (*shown)();
    } cases[] = {
        {"BtnSetting", [] { return shownUnder<Setting>(profilePanel()); }},
        {"BtnLanguage", [] { return shownUnder<LanguageBox>(profilePanel()); }},
        {"BtnSupport", [] { return shownUnder<Support>(profilePanel()); }},
        {"BtnServer", [] { return shownUnder<SelectServer>(profilePanel()); }},
        {"BtnCommunity",
         [] {
             return header().Community && header().Community->getComponent<Community>() &&
                    header().Community->activeSelf();
         }},
        {"BtnAccount",
         [] {
             return AccountManagementAnim::instance &&
                    header().linkAccount.get() == AccountManagementAnim::instance->gameObject() &&
                    header().linkAccount->activeSelf();
         }},
    };
    pressProfileButton();
    for (const auto& c : cases) {
        EXPECT_FALSE(c.shown()) << c.button;
        press(profilePanel(), c.button);
        EXPECT_TRUE(c.shown()) << c.button;
    }
    // A second press shows the screen made by the first, it makes no second copy.
    std::vector<Setting*> settings;
    press(profilePanel(), "BtnSetting");
    engine::findObjectsOfType(settings, true);
    EXPECT_EQ(settings.size(), 1u);
}

TEST_F(HomeHeaderWiringTest, TheLinkAccountButtonOpensTheAccountPopupOverTheHiddenBase) {
    press(*header().gameObject(), "BtnLinkAccount");
    ASSERT_NE(AccountManagementAnim::instance, nullptr);
    EXPECT_EQ(header().linkAccount.get(), AccountManagementAnim::instance->gameObject());
    EXPECT_TRUE(header().linkAccount->activeInHierarchy());
    EXPECT_TRUE(AccountManagementAnim::instance->managePanel->activeSelf());
    EXPECT_FALSE(UiManager::instance->HomeScene->activeSelf());

    AccountManagementAnim::instance->close();  // the base comes back
    EXPECT_FALSE(header().linkAccount->activeSelf());
    EXPECT_TRUE(UiManager::instance->HomeScene->activeSelf());
}

}  // namespace

namespace {

class HomeHeaderPushTest : public HomeHeaderWiringTest {
protected:
    void SetUp() override {
        HomeHeaderWiringTest::SetUp();
        savedHooks = DataHooks::table();
        registerShellFeatures();  // the shell's start-up list, as the client runs it
    }
    void TearDown() override {
        DataHooks::table() = savedHooks;
        CacheManager::TimeVip_ArchMage = -1;
        CacheManager::TimeVip_Protector = -1;
        HomeHeaderWiringTest::TearDown();
    }
    DataHooks::Table savedHooks;
};

TEST_F(HomeHeaderPushTest, TheHonourLevelPushRedrawsThePlayerOnTheHeader) {
    GameManager::instance->m_User.vip = 1;
    GameManager::instance->m_User.level = 7;
    header().updatePlayerInfo();
    ASSERT_EQ(header().playerVip.get()->text(), "1");
    GameManager::instance->m_User.level = 8;  // changed meanwhile, shown with the push

    ASSERT_TRUE(server->push("vip", R"({"cmdid": 62003, "ec:short": 0, "level": 4})"));
    ASSERT_TRUE(frameUntil([] { return header().playerVip.get()->text() == "4"; }));
    EXPECT_EQ(GameManager::instance->m_User.vip, 4);
    EXPECT_EQ(header().playerLv.get()->text(), "8");
}

TEST_F(HomeHeaderPushTest, TheVipTimesReplyMakesTheHeaderRedrawBothTimers) {
    header().shouldUpdateTimeVip1 = false;
    header().shouldUpdateTimeVip2 = false;
    ASSERT_TRUE(
        server->push("vip", R"({"cmdid": 62002, "ec:short": 0, "list": [{"time": 2000000000},
                                                           {"time": 2000000100}]})"));
    ASSERT_TRUE(frameUntil([] { return CacheManager::TimeVip_Protector == 2000000100; }));
    EXPECT_EQ(CacheManager::TimeVip_ArchMage, 2000000000);
    EXPECT_TRUE(header().shouldUpdateTimeVip1);
    EXPECT_TRUE(header().shouldUpdateTimeVip2);
}

}  // namespace

namespace {

class LinkInvitationTest : public HomeHeaderWiringTest {
protected:
    void SetUp() override {
        HomeHeaderWiringTest::SetUp();
        engine::GameObject* camera = engine::GameObject::create("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<engine::Camera>();
        ASSERT_NE(engine::Camera::main(), nullptr);
    }
    static engine::GameObject& invitation() { return *header().linkAcountEvent.get(); }
    static bool headerThroughMainCamera() {
        const auto* canvas = header().gameObject()->getComponent<engine::Canvas>();
        return canvas && canvas->worldCamera().get() == engine::Camera::main();
    }
    static bool homeShown() {
        const engine::GameObject* home = UiManager::instance->HomeScene.get();
        return home && home->activeSelf();
    }
};

TEST_F(LinkInvitationTest, BackClosesTheInvitationAndGivesTheHomeBack) {
    ASSERT_NE(invitation().getComponent<LinkAcountEvent>(), nullptr);
    ASSERT_TRUE(homeShown());
    header().openLinkAccountEvent();
    ASSERT_TRUE(invitation().activeInHierarchy());
    EXPECT_TRUE(headerThroughMainCamera());
    EXPECT_FALSE(homeShown());

    press(invitation(), "BtnBack");
    EXPECT_FALSE(invitation().activeSelf());
    EXPECT_FALSE(headerThroughMainCamera());
    EXPECT_TRUE(homeShown());
}

TEST_F(LinkInvitationTest, LinkClosesTheInvitationAndOpensTheAccountPopup) {
    header().openLinkAccountEvent();
    ASSERT_TRUE(invitation().activeInHierarchy());
    press(invitation(), "BtnLink");
    engine.step();
    EXPECT_FALSE(invitation().activeSelf());
    EXPECT_TRUE(headerThroughMainCamera());
    ASSERT_NE(AccountManagementAnim::instance, nullptr);
    EXPECT_TRUE(AccountManagementAnim::instance->gameObject()->activeInHierarchy());
}

}  // namespace
