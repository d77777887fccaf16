// The tutorial's referral-code dialog: its confirm button, the code sent as typed, and the
// invite rewards after the server's ok.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventFixture.h"
#include "data/TableFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "shell/UiBuild.h"
#include "shop/InputReferralCode.h"

namespace {

class InputReferralCodeTest : public shop_test::EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        tables.write("CFG_User/inviteConfig",
                     R"({"invited":[{"id":"MON1000","amount":100},{"id":"MON1001","amount":5}]})");
        panel = ui_build::child(header->transform(), "referral");
        panel->setActive(false);
        dialog = InputReferralCode::build(*panel);
        panel->setActive(true);
    }
    testing_support::TableFixture tables;
    engine::GameObject* panel = nullptr;
    InputReferralCode* dialog = nullptr;
};

TEST_F(InputReferralCodeTest, ConfirmIsInteractableOnlyWithACodeWhichIsSentUntrimmed) {
    EXPECT_EQ(dialog->reward.size(), 2u);
    EXPECT_FALSE(dialog->confirm.get()->interactable());
    dialog->ipf.get()->setText("FRIEND1 ");
    EXPECT_TRUE(dialog->confirm.get()->interactable());
    dialog->onConfirm();
    ASSERT_EQ(sentOf("invite", 35000), 1);
    EXPECT_NE(requests("invite").back().find(R"(code: "FRIEND1 ")"), std::string::npos);
    dialog->ipf.get()->setText("");
    EXPECT_FALSE(dialog->confirm.get()->interactable());
}

TEST_F(InputReferralCodeTest, AnErrorLeavesTheDialogOpenAndAnOkShowsTheInviteRewards) {
    reply(answer(35000, 3));
    EXPECT_TRUE(dialog->gameObject()->activeInHierarchy());
    EXPECT_TRUE(popups().empty());
    reply(answer(35000));
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    const auto open = popups();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(rewardIds(*open.front()), (std::vector<std::string>{"MON1000", "MON1001"}));
    ASSERT_EQ(toasts().size(), 2u);  // the error, then "S1005"
    EXPECT_EQ(toasts().back(), "Referral code registered!");
}

}  // namespace
