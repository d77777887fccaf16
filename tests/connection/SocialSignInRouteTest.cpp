// Where a social sign-in's token goes on the home screen (link or switch, by the account
// popup's mode), that a link counts only once the server confirms it, and that no token
// reaches the log. Against the local server, logged in, through the sign-in stand-ins.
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
constexpr int kPopupNone = -1;

class SocialSignInRouteTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        SocialSignInRoute::reset();
        engine::PlayerPrefs::SetString("loginToken", "key-1");
        engine::SceneManager::loadScene("StartScenes");
        ASSERT_TRUE(frameUntil([this] { return homeLoads == 1; }));
        engine::GameObject* scripts = engine::GameObject::create("SignIn");
        facebook = scripts->addComponent<FacebookScript>();
        google = scripts->addComponent<GoogleSignInDemo>();
        engine.step(2);  // the social SDK's initialisation completes
    }
    void TearDown() override {
        SocialSignInRoute::reset();
        StartupFixture::TearDown();
    }

    /// The account popup in `mode` (kPopupNone: no popup) and, when asked, its link panel.
    void openPopup(int mode, bool linkPanel) {
        if (mode != kPopupNone) {
            popup = engine::GameObject::create("AccountManagement");
            popup->addComponent<AccountManagementAnim>()->type = mode;
        }
        if (linkPanel) {
            engine::GameObject* panelObject = engine::GameObject::create("LinkAcount");
            auto* panel = panelObject->addComponent<LinkAcountManage>();
            panel->FB = panelObject->addComponent<engine::Button>();
            engine::GameObject* other = engine::GameObject::create("GG");
            other->transform()->setParent(panelObject->transform());
            panel->GG = other->addComponent<engine::Button>();
            link = panelObject;
        }
    }
    void closePopup() {
        engine::Destroy(popup.get());
        engine::Destroy(link.get());
        engine.step();
    }
    void signIn(int network) {
        if (network == kFacebook) {
            facebook->FacebookLogin();
        } else {
            google->SignInWithGoogle();
        }
    }
    LinkAcountManage* linkPanel() const {
        return link ? link->getComponent<LinkAcountManage>() : nullptr;
    }
    std::vector<std::string> sentTokens() const {
        std::vector<std::string> tokens;
        for (const auto& request : server->requests())
            if (request.extension == "user" && (request.cmdid == 1018 || request.cmdid == 1019))
                tokens.push_back(request.params.getText("tk"));
        return tokens;
    }

    FacebookScript* facebook = nullptr;
    GoogleSignInDemo* google = nullptr;
    engine::ObjRef<engine::GameObject> popup;
    engine::ObjRef<engine::GameObject> link;
};

TEST_F(SocialSignInRouteTest, TheTokenLinksOrSwitchesByThePopupsMode) {
    struct Case {
        const char* name;
        int mode;
        bool linkPanel;
        int network;
        std::int32_t command;
        bool buttonDisabled;
    };
    const std::vector<Case> cases = {
        {"link mode, network 1", AccountManagementAnim::kLinkMode, true, kFacebook, 1019, true},
        {"link mode, network 2", AccountManagementAnim::kLinkMode, true, kGoogle, 1019, true},
        {"switch mode, network 1", AccountManagementAnim::kSwitchMode, false, kFacebook, 1018,
         false},
        {"switch mode, network 2", AccountManagementAnim::kSwitchMode, true, kGoogle, 1018, false},
        {"no panel chosen", 0, false, kGoogle, 1018, false},
        {"link panel alone", kPopupNone, true, kFacebook, 1018, false},
    };
    ScopedLogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openPopup(c.mode, c.linkPanel);
        const std::size_t before = requestsFor("user", c.command);
        signIn(c.network);
        ASSERT_TRUE(frameUntil([&] { return requestsFor("user", c.command) == before + 1; }));
        const auto request = server->waitForRequest("user", c.command);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->params.getInt("social_network"), c.network);
        EXPECT_FALSE(request->params.getText("tk").empty());
        if (LinkAcountManage* panel = linkPanel()) {
            const auto& pressed = c.network == kFacebook ? panel->FB : panel->GG;
            EXPECT_EQ(pressed->interactable(), !c.buttonDisabled);
        }
        closePopup();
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
    openPopup(AccountManagementAnim::kLinkMode, true);
    auto linked = [] { return GameManager::instance->m_User.linked; };
    auto linkOnce = [&] {
        linkPanel()->getBtnClick("FB");
        const std::size_t before = requestsFor("user", 1019);
        signIn(kFacebook);
        return frameUntil([&] { return requestsFor("user", 1019) == before + 1; });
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
    link->setActive(false);
    linkPanel()->FB->setInteractable(true);
    link->setActive(true);
    EXPECT_FALSE(linkPanel()->FB->interactable());
    EXPECT_FALSE(linkPanel()->GG->interactable());
}

TEST_F(SocialSignInRouteTest, AnEmptyTokenGoesNowhere) {
    openPopup(AccountManagementAnim::kLinkMode, true);
    ScopedLogCapture log;
    SocialSignInRoute::route(C_Enum::LOGIN_TYPE::FACEBOOK, "");
    EXPECT_TRUE(SocialSignInRoute::pendingLinks().empty());
    EXPECT_TRUE(linkPanel()->FB->interactable());
    EXPECT_EQ(log.count(engine::LogLevel::Warn), 1);
}

}  // namespace
