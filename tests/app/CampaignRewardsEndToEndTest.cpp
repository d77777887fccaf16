// The client binary against the in-process local server with the campaign rewards scenario:
// the campaign map's chest opens the idle-loot box (one hour, three loot entries), its collect
// flies the loot out, the fast-reward button's popup claims a free fast reward, and the star
// shop redeems an offer that costs exactly the star total. Screenshots of each step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientProcess.h"

namespace {

using namespace client_process;

// Coordinates read off the screenshots (1280 x 720, from the top left).
constexpr const char* kRewardsRun =
    R"(# The map, its idle loot, a fast reward and the star shop.
wait-scene HomeGame
wait 60
tap 1170 660            # "Adventure"
wait-screen Adventure
wait 10
tap 310 240             # the hub's campaign button
wait-screen Campaign
wait 20
screenshot campaign
tap 130 590             # the idle-loot chest
wait 20
screenshot idle-box
tap 640 530             # collect
wait-object bezierNode  # the coins take off
wait 3
screenshot fly-out
wait 60
screenshot collected
tap 990 160             # close the idle-loot box
wait 10
tap 130 670             # "FAST"
wait 20
screenshot fast-reward
tap 640 530             # use the free claim
wait 30
screenshot fast-reward-popup
tap 640 360             # close the reward popup
wait 30
screenshot fast-reward-again
tap 990 160             # close the fast-reward popup
wait 10
tap 340 650             # "STARS"
wait 20
screenshot star-shop
tap 198 282             # the first offer
wait 20
screenshot offer
tap 640 560             # redeem
wait 30
screenshot redeemed
)";

class CampaignRewardsEndToEnd : public ScenarioScriptTest {
protected:
    void SetUp() override { startScenario("campaign-rewards.json"); }

    std::vector<devserver::ReceivedRequest> sent(const std::string& extension,
                                                 std::int32_t cmdid) const {
        std::vector<devserver::ReceivedRequest> found;
        for (const auto& request : server->requests())
            if (request.extension == extension && request.cmdid == cmdid) found.push_back(request);
        return found;
    }
};

TEST_F(CampaignRewardsEndToEnd, TheMapCollectsIdleLootAFastRewardAndAStarOffer) {
    const Outcome run = play(kRewardsRun);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quorlith: input script done"), std::string::npos) << run.output;
    const auto names = screenshotNames(folder / "screens");
    for (const char* shot : {"campaign", "idle-box", "fly-out", "fast-reward", "fast-reward-popup",
                             "star-shop", "offer", "redeemed"})
        EXPECT_TRUE(hasShot(names, shot)) << shot;

    EXPECT_EQ(sent("adventure", 26004).size(), 1u) << run.output;
    EXPECT_EQ(sent("adventure", 26000).size(), 1u) << run.output;
    EXPECT_EQ(sent("adventure", 26002).size(), 1u) << run.output;
    // The popup asks for the offer when shown and again after the claim.
    EXPECT_EQ(sent("adventure", 26003).size(), 2u) << run.output;
    EXPECT_TRUE(sent("adventure", 26001).empty());
    EXPECT_EQ(sent("campaign", 22005).size(), 1u) << run.output;
    const auto bought = sent("campaign", 22006);
    ASSERT_EQ(bought.size(), 1u) << run.output;
    EXPECT_EQ(bought[0].params.getByte("position"), 0);

    const std::filesystem::path screens = folder / "screens";
    const auto map = shotImage(screens, "campaign");
    const auto idleBox = shotImage(screens, "idle-box");
    const auto flyOut = shotImage(screens, "fly-out");
    const auto fastReward = shotImage(screens, "fast-reward");
    const auto fastRewardPopup = shotImage(screens, "fast-reward-popup");
    const auto fastRewardAgain = shotImage(screens, "fast-reward-again");
    const auto shop = shotImage(screens, "star-shop");
    const auto offer = shotImage(screens, "offer");
    const auto redeemed = shotImage(screens, "redeemed");
    ASSERT_GT(map.width, 0);
    const Box wholeScreen{0, 0, map.width, map.height};
    const Box besideTheBox{0, 380, 255, 340};  // the chest and the coins' way up
    const Box useButton{540, 495, 200, 70};
    EXPECT_GT(changedPixels(map, idleBox, wholeScreen), 100000) << "the idle-loot box";
    EXPECT_GT(changedPixels(idleBox, flyOut, besideTheBox), 300) << "coins leave the chest";
    EXPECT_GT(changedPixels(map, fastReward, wholeScreen), 100000) << "the fast-reward popup";
    EXPECT_GT(changedPixels(fastReward, fastRewardPopup, wholeScreen), 100000) << "its rewards";
    EXPECT_GT(changedPixels(fastReward, fastRewardAgain, useButton), 50) << "the next offer";
    EXPECT_GT(changedPixels(map, shop, wholeScreen), 100000) << "the star shop";
    EXPECT_GT(changedPixels(shop, offer, wholeScreen), 100000) << "the offer's detail";
    EXPECT_GT(changedPixels(offer, redeemed, wholeScreen), 100000) << "the redeemed reward";
}

}  // namespace
