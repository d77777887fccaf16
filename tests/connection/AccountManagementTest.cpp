// The account popup headless: its panels and modes, and which network buttons are usable by
// the account's links.
#include <gtest/gtest.h>

#include "ConnectionFixture.h"
#include "connection/AccountManage.h"
#include "connection/AccountManagementAnim.h"
#include "connection/LinkAcountManage.h"
#include "connection/SocialSignInRoute.h"
#include "connection/switchAccountManager.h"
#include "platform/ui/Button.h"

namespace {

using connection_test::ConnectionFixture;

// Each test opens the popup without a server. The panels are reached through their static
// instances and the user's links are set directly.
class AccountManagementTest : public ConnectionFixture {
protected:
    void SetUp() override {
        ConnectionFixture::SetUp();
        // The popup is built from registered templates, so this has to come before the first open.
        AccountManagementAnim::registerTemplates();
    }
    static M_User& user() { return GameManager::instance->m_User; }
    static bool shown(const engine::ObjRef<engine::GameObject>& panel) {
        return panel->activeSelf();
    }
};

TEST_F(AccountManagementTest, PanelsFollowTheChosenModeAndTheModeStays) {
    AccountManagementAnim* popup = AccountManagementAnim::open(nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->type, 0);
    EXPECT_TRUE(shown(popup->managePanel));
    EXPECT_FALSE(shown(popup->linkPanel));

    popup->manageToLink();
    EXPECT_EQ(popup->type, AccountManagementAnim::kLinkMode);
    EXPECT_TRUE(shown(popup->linkPanel));
    EXPECT_FALSE(shown(popup->managePanel));
    popup->linkToManage();
    // Going back changes the visible panel but not the mode. The type keeps the last choice until
    // another one is made.
    EXPECT_EQ(popup->type, AccountManagementAnim::kLinkMode);
    popup->manageToSwitch();
    EXPECT_EQ(popup->type, AccountManagementAnim::kSwitchMode);
    EXPECT_TRUE(shown(popup->switchPanel));

    popup->close();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // Closing only hides the popup, so opening again returns the same object. It starts on the
    // manage panel, yet still carries the switch mode from before.
    EXPECT_EQ(AccountManagementAnim::open(nullptr), popup);
    EXPECT_TRUE(shown(popup->managePanel));
    EXPECT_EQ(popup->type, AccountManagementAnim::kSwitchMode);
}

TEST_F(AccountManagementTest, ButtonsFollowTheAccountsLinks) {
    struct Case {
        std::vector<std::int32_t> linked;
        bool switchUsable, facebookUsable, googleUsable;
    };
    // In these lists 1 stands for Facebook and 2 for Google. A network already linked cannot be
    // linked again, and switching needs at least one link: {2} allows switching and leaves only
    // Facebook to link.
    const std::vector<Case> cases = {
        {{}, false, true, true},
        {{2}, true, true, false},
        {{1}, true, false, true},
        {{1, 2}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.linked));
        // The links are set before the popup opens, since the buttons take their state from them.
        user().linked = c.linked;
        AccountManagementAnim* popup = AccountManagementAnim::open(nullptr);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(AccountManage::instance->switchBtn->interactable(), c.switchUsable);
        popup->manageToLink();
        EXPECT_EQ(LinkAcountManage::instance->FB->interactable(), c.facebookUsable);
        EXPECT_EQ(LinkAcountManage::instance->GG->interactable(), c.googleUsable);
        popup->linkToManage();
        popup->manageToSwitch();
        auto* switching = popup->switchPanel->getComponent<switchAccountManager>();
        // On the switch panel both networks stay usable whatever is linked, unlike on the link
        // panel.
        EXPECT_TRUE(switching->FB->interactable());
        EXPECT_TRUE(switching->GG->interactable());
        // Without this the next case would get the same popup back with the button states of this
        // one. The frame lets the destruction take effect.
        engine::Destroy(popup->gameObject());
        engine.step();
    }
}

TEST_F(AccountManagementTest, ARefusedLinkReenablesOnlyThePressedButton) {
    AccountManagementAnim* popup = AccountManagementAnim::open(nullptr);
    popup->manageToLink();
    LinkAcountManage* panel = LinkAcountManage::instance;
    panel->disableFB();
    panel->disableGG();
    panel->onLinkError();  // nothing pressed: nothing comes back
    EXPECT_FALSE(panel->FB->interactable());
    EXPECT_FALSE(panel->GG->interactable());

    // The button was disabled above and has to be usable again before a click can count.
    panel->FB->setInteractable(true);
    ASSERT_TRUE(panel->FB->click());  // the button remembers itself as it starts the sign-in
    EXPECT_EQ(panel->btnClick, "FB");
    // Both buttons are off when the error arrives, so the remembered name alone decides which one
    // comes back. It is cleared afterwards, so a second error would restore nothing.
    panel->disableFB();
    panel->onLinkError();
    EXPECT_TRUE(panel->FB->interactable());
    EXPECT_FALSE(panel->GG->interactable());
    EXPECT_TRUE(panel->btnClick.empty());
}

TEST_F(AccountManagementTest, ALinkThatCannotBeSentWaitsForNothing) {
    // Not logged in: the send rule drops the request, so nothing waits and the button stays.
    AccountManagementAnim* popup = AccountManagementAnim::open(nullptr);
    popup->manageToLink();
    // The route hands the token on as a link request. Had it been noted as pending without being
    // sent, the button would wait for an answer that never comes.
    SocialSignInRoute::route(C_Enum::LOGIN_TYPE::GOOGLE, "token");
    EXPECT_TRUE(SocialSignInRoute::pendingLinks().empty());
    EXPECT_TRUE(LinkAcountManage::instance->GG->interactable());
    // Confirmations are matched against the pending links, and with none pending the user's list
    // must stay empty.
    SocialSignInRoute::onLinkConfirmed();  // a stray answer records nothing
    EXPECT_TRUE(user().linked.empty());
}

}  // namespace
