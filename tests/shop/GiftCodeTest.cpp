// The gift-code panel's form check and request, and the reward view of an answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "connection/HandleUserInfo.h"
#include "platform/net/ParamArray.h"
#include "platform/ui/InputField.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"
#include "shop/GiftCode.h"
#include "shop/GiftCodeReward.h"

namespace {

class GiftCodeTest : public shop_test::EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        popup = ui_build::child(header->transform(), "GiftCodeReward");
        popup->setActive(false);
        view = GiftCodeReward::build(*popup);
        panel = popup->getComponentInChildren<GiftCode>(true);
        popup->setActive(true);
    }
    void TearDown() override {
        HandleUserInfo::screens = {};
        EventFixture::TearDown();
    }
    static engine::ParamObject giftAnswer() {
        engine::ParamObject made;
        made.putInt("cmdid", 1015);
        made.putShort("ec", 0);
        engine::ParamArray gifts;
        for (const auto& [id, amount] : std::vector<std::pair<std::string, std::int64_t>>{
                 {"MON1000", 50}, {"EQU001", 1}, {"SPI001", 2}, {"FRA001", 3}, {"T1001", 1}}) {
            engine::ParamObject gift;
            gift.putText("id", id);
            gift.putLong("amount", amount);
            gifts.addObject(gift);
        }
        made.putArray("gift", gifts);
        return made;
    }
    engine::GameObject* popup = nullptr;
    GiftCodeReward* view = nullptr;
    GiftCode* panel = nullptr;
};

TEST_F(GiftCodeTest, EmptyAndSpacedCodesAreRefusedAndOneCharacterIsSentAsTyped) {
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(GiftCode::refusalOf(""), "C1604");
    EXPECT_EQ(GiftCode::refusalOf("ABC "), "C1605");
    EXPECT_EQ(GiftCode::refusalOf("A B"), "C1605");
    EXPECT_EQ(GiftCode::refusalOf("x"), "");

    panel->sendGiftCode();
    panel->ipf.get()->setText("CODE1 ");
    panel->sendGiftCode();
    EXPECT_EQ(panel->ipf.get()->text(), "CODE1 ");  // refused: kept for correcting
    const std::vector<std::string> refusals = toasts();
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0], "You have not entered a Redemption Code");
    EXPECT_EQ(refusals[1], "Invalid Redemption Code Format");

    panel->ipf.get()->setText("x");
    panel->sendGiftCode();
    EXPECT_EQ(panel->ipf.get()->text(), "");  // sent (the request is checked end to end)
    EXPECT_EQ(toasts().size(), 2u);
}

TEST_F(GiftCodeTest, EachShowingClearsTheInput) {
    panel->ipf.get()->setText("LEFT");
    popup->setActive(false);
    popup->setActive(true);
    EXPECT_EQ(panel->ipf.get()->text(), "");
}

TEST_F(GiftCodeTest, TheAnswerPopupShowsMoneySpecialItemsAndFragmentsAndTheViewListsAll) {
    HandleUserInfo::screens.showRewards = [](const std::vector<M_ItemRes>& rewards) {
        GameManager::instance->showRewardPrf(rewards, nullptr, {}, true);
    };
    HandleUserInfo::onMessage(giftAnswer());
    view->setData(giftAnswer());
    const auto open = popups();
    ASSERT_EQ(open.size(), 1u);
    const std::vector<std::string> shown = rewardIds(*open.front());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "EQU001"), 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "T1001"), 0);
    for (const char* kept : {"MON1000", "SPI001", "FRA001"})
        EXPECT_EQ(std::count(shown.begin(), shown.end(), kept), 1) << kept;

    int icons = 0;
    for (engine::Transform* t : view->content.get()->transform()->children())
        icons += t->gameObject()->getComponent<rewardPrf>() != nullptr;
    EXPECT_EQ(icons, 5);
}

}  // namespace
