// Where a social sign-in's token goes on the home screen (link or switch, by the account
// popup's panel), that a link counts only once the server confirms it, and that no token
// reaches the log. Against the local server, logged in, through the popup's own buttons and
// sign-in stand-ins.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "connection/AccountManagementAnim.h"
#include "connection/FacebookScript.h"
#include "connection/GoogleSignInDemo.h"
#include "connection/LinkAcountManage.h"
#include "connection/SocialSignInRoute.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "shell/TempNoti.h"
#include "support/LogCapture.h"

namespace {

using connection_test::StartupFixture;
using testing_support::ScopedLogCapture;

constexpr int kFacebook = static_cast<int>(C_Enum::LOGIN_TYPE::FACEBOOK);
constexpr int kGoogle = static_cast<int>(C_Enum::LOGIN_TYPE::GOOGLE);

/// The home's account popup as the header opens it, over a logged-in start.
class SocialSignInRouteTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        SocialSignInRoute::reset();
        engine::PlayerPrefs::SetString("loginToken", "key-1");
        engine::SceneManager::loadScene("StartScenes");
        ASSERT_TRUE(frameUntil([this] { return homeLoads == 1; }));
        GameManager::instance->m_User.linked.clear();  // both networks can be linked
        popup = AccountManagementAnim::open(nullptr);
        ASSERT_NE(popup, nullptr);
        engine.step(2);  // the social SDK's initialisation completes
    }
    void TearDown() override {
        SocialSignInRoute::reset();
        StartupFixture::TearDown();
    }

    /// The popup opened again on its first panel, then moved to the panel of `mode` (0: none).
    void choose(int mode) {
        ASSERT_EQ(AccountManagementAnim::open(nullptr), popup);
        if (mode == 0) return;
        const char* choice = mode == AccountManagementAnim::kLinkMode ? "btnLink" : "btnSwitch";
        ASSERT_TRUE(press(popup->managePanel.get(), choice));
        ASSERT_EQ(popup->type, mode);
    }
    /// Presses the shown panel's button of the network; on the first panel, which has none,
    /// starts the popup's own sign-in script.
    bool signIn(int network) {
        if (popup->type == 0) {
            if (network == kFacebook) {
                popup->getComponent<FacebookScript>()->FacebookLogin();
            } else {
                popup->getComponent<GoogleSignInDemo>()->SignInWithGoogle();
            }
            return true;
        }
        engine::GameObject* panel = popup->type == AccountManagementAnim::kLinkMode
                                        ? popup->linkPanel.get()
                                        : popup->switchPanel.get();
        return press(panel, network == kFacebook ? "FB" : "GG");
    }
    static bool press(engine::GameObject* panel, const char* name) {
        engine::Transform* found = panel ? panel->transform()->find(name) : nullptr;
        auto* button = found ? found->gameObject()->getComponent<engine::Button>() : nullptr;
        return button && button->gameObject()->activeInHierarchy() && button->click();
    }
    LinkAcountManage* linkPanel() const {
        return popup->linkPanel ? popup->linkPanel->getComponent<LinkAcountManage>() : nullptr;
    }
    std::vector<std::string> sentTokens() const {
        std::vector<std::string> tokens;
        for (const auto& request : server->requests())
            if (request.extension == "user" && (request.cmdid == 1018 || request.cmdid == 1019))
                tokens.push_back(request.params.getText("tk"));
        return tokens;
    }

    AccountManagementAnim* popup = nullptr;
};

TEST_F(SocialSignInRouteTest, TheTokenLinksOrSwitchesByThePopupsMode) {
    struct Case {
        const char* name;
        int mode;
        int network;
        std::int32_t command;
        bool buttonDisabled;
    };
    const std::vector<Case> cases = {
        {"no panel chosen yet", 0, kGoogle, 1018, false},
        {"link mode, network 1", AccountManagementAnim::kLinkMode, kFacebook, 1019, true},
        {"link mode, network 2", AccountManagementAnim::kLinkMode, kGoogle, 1019, true},
        {"switch mode, network 1", AccountManagementAnim::kSwitchMode, kFacebook, 1018, false},
        {"switch mode, network 2", AccountManagementAnim::kSwitchMode, kGoogle, 1018, false},
    };
    ScopedLogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocialSignInRoute::reset();
        // Switching needs an account already linked; linking, a network still free.
        GameManager::instance->m_User.linked.clear();
        if (c.mode == AccountManagementAnim::kSwitchMode)
            GameManager::instance->m_User.linked = {kFacebook};
        choose(c.mode);
        ASSERT_EQ(popup->type, c.mode);
        const std::size_t before = requestsFor("user", c.command);
        ASSERT_TRUE(signIn(c.network));
        ASSERT_TRUE(frameUntil([&] { return requestsFor("user", c.command) == before + 1; }));
        const auto request = server->waitForRequest("user", c.command);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->params.getInt("social_network"), c.network);
        EXPECT_FALSE(request->params.getText("tk").empty());
        if (c.mode == AccountManagementAnim::kLinkMode) {
            const auto& pressed = c.network == kFacebook ? linkPanel()->FB : linkPanel()->GG;
            EXPECT_EQ(pressed->interactable(), !c.buttonDisabled);
            linkPanel()->FB->setInteractable(true);  // as a refusal would leave them
            linkPanel()->GG->setInteractable(true);
        }
        popup->close();
    }
    EXPECT_EQ(requestsFor("user", 1018) + requestsFor("user", 1019), cases.size());
    EXPECT_TRUE(server->loginApiCalls().size() == 1u);  // only the start's own login
    const std::vector<std::string> tokens = sentTokens();
    ASSERT_EQ(tokens.size(), cases.size());
    for (const auto& line : log.lines())
        for (const std::string& token : tokens)
            EXPECT_EQ(line.message.find(token), std::string::npos) << line.message;
}

TEST_F(SocialSignInRouteTest, ALinkCountsOnlyOnceTheServerConfirmsIt) {
    GameManager::instance->m_User.linked = {kGoogle};
    choose(AccountManagementAnim::kLinkMode);
    auto linked = [] { return GameManager::instance->m_User.linked; };
    auto linkOnce = [&] {
        linkPanel()->FB->setInteractable(true);
        const std::size_t before = requestsFor("user", 1019);
        return signIn(kFacebook) &&
               frameUntil([&] { return requestsFor("user", 1019) == before + 1; });
    };

    // Unanswered: the request is out, the record unchanged.
    ASSERT_TRUE(linkOnce());
    engine.step(20);
    EXPECT_EQ(linked(), (std::vector<std::int32_t>{kGoogle}));
    EXPECT_FALSE(linkPanel()->FB->interactable());
    SocialSignInRoute::reset();

    // Refused: toast, the button usable again, the record unchanged.
    server->setReply("user", 1019, R"({"ec:short": 2200})");
    ASSERT_TRUE(linkOnce());
    ASSERT_TRUE(frameUntil([] { return SocialSignInRoute::pendingLinks().empty(); }));
    EXPECT_EQ(linked(), (std::vector<std::int32_t>{kGoogle}));
    EXPECT_TRUE(linkPanel()->FB->interactable());
    EXPECT_TRUE(linkPanel()->btnClick.empty());

    // Confirmed: recorded once, and the button stays off on the next showing.
    server->setReply("user", 1019, R"({"ec:short": 0})");
    ASSERT_TRUE(linkOnce());
    ASSERT_TRUE(frameUntil([] { return SocialSignInRoute::pendingLinks().empty(); }));
    EXPECT_EQ(linked(), (std::vector<std::int32_t>{kGoogle, kFacebook}));
    popup->linkToManage();
    linkPanel()->FB->setInteractable(true);
    popup->manageToLink();
    EXPECT_FALSE(linkPanel()->FB->interactable());
    EXPECT_FALSE(linkPanel()->GG->interactable());
}

TEST_F(SocialSignInRouteTest, AnEmptyTokenGoesNowhere) {
    choose(AccountManagementAnim::kLinkMode);
    ScopedLogCapture log;
    SocialSignInRoute::route(C_Enum::LOGIN_TYPE::FACEBOOK, "");
    EXPECT_TRUE(SocialSignInRoute::pendingLinks().empty());
    EXPECT_TRUE(linkPanel()->FB->interactable());
    EXPECT_EQ(log.count(engine::LogLevel::Warn), 1);
}

}  // namespace
