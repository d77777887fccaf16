// The adventure replies of the fast reward on the home header's popup: the claim answer
// re-enables the use button, shows the rewards and asks for the next offer; an error answer
// only re-enables it and shows the notice; a reply without "cmdid" or with a bad list is
// dropped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/RewardConditions.h"
#include "modes/HandleAdventure.h"
#include "platform/core/GameObject.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/CellTemplates.h"
#include "shell/HomeSceneFixture.h"
#include "shell/TempNoti.h"
#include "shop/FastRewardConfirm.h"
#include "support/LogCapture.h"
#include "support/game/ServerDoors.h"

namespace {

engine::ParamObject claimAnswer(std::int16_t code, const std::vector<std::string>& ids) {
    engine::ParamObject answer;
    answer.putInt("cmdid", 26002);
    answer.putShort("ec", code);
    engine::ParamArray list;
    for (const std::string& id : ids) {
        engine::ParamObject entry;
        entry.putText("id", id);
        entry.putLong("amount", 250);
        list.addObject(entry);
    }
    answer.putArray("list", list);
    return answer;
}

/// The answers against the home header's own fast-reward popup, opened from its icon.
class HandleAdventureTest : public shell_test::HomeSceneFixture {
protected:
    void SetUp() override {
        HomeSceneFixture::SetUp();
        registerCellTemplates();
        buildHome();
        header().FastRewardBtn();
        popup = FastRewardConfirm::instance;
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->gameObject(), header().fastRewardPopUp.get());
        popup->Use->setInteractable(false);  // a claim is on its way
        previousDoor = testing_support::replaceDoor(
            [this](const std::string& extension, const engine::ParamObject& request) {
                if (extension == "adventure" && request.getInt("cmdid") == 26003) ++offerRequests;
            });
    }
    void TearDown() override {
        testing_support::replaceDoor(std::move(previousDoor));
        HomeSceneFixture::TearDown();
    }
    int offersAsked() const { return offerRequests; }
    static int rewardPopups() {
        std::vector<RewardConditions*> all;
        engine::findObjectsOfType(all, true);
        return static_cast<int>(all.size());
    }
    int toasts() const {
        int count = 0;
        for (engine::Transform* child : manager->transform()->children())
            count += child->gameObject()->getComponent<TempNoti>() != nullptr;
        return count;
    }

    testing_support::ScopedLogCapture log;
    FastRewardConfirm* popup = nullptr;
    ServerRequests::Door previousDoor;
    int offerRequests = 0;
};

TEST_F(HandleAdventureTest, AClaimAnswerShowsItsRewardsAndAsksForTheNextOffer) {
    const int asked = offersAsked();
    HandleAdventure::onMessage(claimAnswer(0, {"MON1001", "MON1000"}));
    EXPECT_TRUE(popup->Use->interactable());
    EXPECT_EQ(rewardPopups(), 1);
    EXPECT_EQ(offersAsked(), asked + 1);
    EXPECT_EQ(toasts(), 0);

    const auto rewards = HandleAdventure::readRewards(claimAnswer(0, {"MON1001", "SPI1004"}));
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[1].id, "SPI1004");
    EXPECT_EQ(rewards[1].amount, 250);
}

TEST_F(HandleAdventureTest, AnErrorAnswerReEnablesTheButtonAndShowsTheNotice) {
    const int asked = offersAsked();
    HandleAdventure::onMessage(claimAnswer(1313, {"MON1001"}));
    EXPECT_TRUE(popup->Use->interactable());
    EXPECT_EQ(toasts(), 1);
    EXPECT_EQ(rewardPopups(), 0);
    EXPECT_EQ(offersAsked(), asked);
}

TEST_F(HandleAdventureTest, AMalformedAnswerIsDroppedWithoutAPopup) {
    engine::ParamObject answer;
    answer.putInt("cmdid", 26002);
    answer.putShort("ec", 0);
    answer.putText("list", "not a list");
    HandleAdventure::onMessage(answer);  // logged, nothing shown
    engine::ParamObject wrongEntry = claimAnswer(0, {});
    engine::ParamArray list;
    list.addObject(engine::ParamObject{});
    wrongEntry.putArray("list", list);
    HandleAdventure::onMessage(wrongEntry);  // an entry without an id is left out
    EXPECT_EQ(rewardPopups(), 0);
    EXPECT_EQ(toasts(), 0);
    EXPECT_TRUE(popup->Use->interactable());
    EXPECT_GE(log.count(engine::LogLevel::Error), 2);
}

}  // namespace
