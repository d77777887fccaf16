// The idle-loot replies with both hosts: one 26004 answer fills the header's box and the
// campaign map's, an empty loot list turns the fly-out off on both, an error re-enables both
// collect buttons, the fast-reward claim keeps equipment with its star and level and leaves
// gems out, and 26001 is read and left.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/C_Util.h"
#include "data/M_Character.h"
#include "data/M_ItemCache.h"
#include "heroes/HeroFixture.h"
#include "modes/AFKBox.h"
#include "modes/AdventureSendUtil.h"
#include "modes/HandleAdventure.h"
#include "modes/M_Area.h"
#include "modes/M_Station.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/CellTemplates.h"
#include "shell/playerGUIPrf.h"
#include "shell/rewardPrf.h"

namespace {

using hero_fixture::HeroTest;
using hero_fixture::reply;

M_ItemRes rate(const char* id, std::int64_t amount, std::int32_t perMinute) {
    M_ItemRes entry;
    entry.id = id;
    entry.amount = amount;
    entry.perminute = perMinute;
    return entry;
}

/// The idle-loot box inside a host's popup, as the hosts' templates make it.
AFKBox* makeBox(engine::GameObject& popup) {
    AFKBox* box = AFKBox::build(popup);
    box->deedTxt->setText("unchanged");
    return box;
}

class HandleAdventureIdleTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        registerCellTemplates();
        HandleAdventure::registerHandler();
        auto station = std::make_shared<M_Station>();
        station->AFKloot = {{"MON1001", rate("MON1001", 120, 1)},
                            {"MON1003", rate("MON1003", 4, 5)}};
        auto chapter = std::make_shared<M_Area>();
        chapter->listStation.add(3, station);
        manager->AreaDict.add(2, chapter);

        engine::GameObject* headerObject =
            engine::GameObject::create<engine::RectTransform>("Header");
        header = headerObject->addComponent<playerGUIPrf>();
        engine::GameObject* popup = engine::GameObject::create<engine::RectTransform>("AFKPopUp");
        popup->transform()->setParent(headerObject->transform(), false);
        popup->setActive(false);
        header->AFKPopUp = popup;
        headerBox = makeBox(*popup);

        campaignBox = makeBox(*engine::GameObject::create<engine::RectTransform>("AFKPopUp"));
        HandleAdventure::campaign = {
            .isActive = [this] { return campaignShown; },
            .openAkfbox =
                [this](std::int32_t time, std::int32_t area, std::int32_t station,
                       const std::vector<M_ItemRes>& loot,
                       std::int32_t max) { campaignBox->setData(time, area, station, loot, max); },
            .HandleAfk = [this] { campaignBox->handleAfk(); },
            .isAnim = [this] { return campaignAnim; },
            .setAnim = [this](bool anim) { campaignAnim = anim; },
            .playBezier = [this] { ++campaignFlights; },
            .SetDataFastReward = [this](const engine::ParamObject&) { ++campaignOffers; },
        };
    }
    void TearDown() override {
        HandleAdventure::campaign = {};
        HeroTest::TearDown();
    }
    static std::string idleAnswer(int time, int max, const std::string& loot) {
        return R"({"cmdid": 26004, "ec:short": 0, "area": 2, "station": 3, "time": )" +
               std::to_string(time) + R"(, "time_max": )" + std::to_string(max) + R"(, "list": [)" +
               loot + "]}";
    }

    playerGUIPrf* header = nullptr;
    AFKBox* headerBox = nullptr;
    AFKBox* campaignBox = nullptr;
    bool campaignShown = true;
    bool campaignAnim = true;
    int campaignFlights = 0;
    int campaignOffers = 0;
};

TEST_F(HandleAdventureIdleTest, OneAnswerFillsBothBoxesAndTheClockCountsUp) {
    HandleAdventure::onMessage(reply(idleAnswer(3600, 28800, R"(
        {"id": "MON1001", "amount": 5000000000}, {"id": "MON1003", "amount": 30},
        {"id": "SPI1001", "amount": 2})")));
    EXPECT_TRUE(header->AFKPopUp->activeSelf());
    for (AFKBox* box : {headerBox, campaignBox}) {
        EXPECT_EQ(box->AFKtime->text(), "01:00:00");
        EXPECT_EQ(box->Content->transform()->childCount(), 3);
        EXPECT_EQ(box->goldTxt->text(), "+120/1m");
        EXPECT_EQ(box->expTxt->text(), "+4/5m");
        EXPECT_EQ(box->deedTxt->text(), "unchanged");  // the station pays no merits
        EXPECT_FALSE(box->noItemsBox->activeSelf());
        const auto* gold =
            box->Content->transform()->getChild(0)->gameObject()->getComponent<rewardPrf>();
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(gold->Value->text(), C_Util::formatMoneyByText(5000000000LL))
            << "a Long amount keeps its 64 bits";
    }
    EXPECT_TRUE(header->is_anim);
    EXPECT_TRUE(campaignAnim);
    engine.runFor(2.1);
    EXPECT_EQ(campaignBox->AFKtime->text(), "01:00:02");

    // At the maximum the clock stands.
    HandleAdventure::onMessage(reply(idleAnswer(28800, 28800, "")));
    engine.runFor(3.0);
    EXPECT_EQ(campaignBox->AFKtime->text(), "08:00:00");
    EXPECT_EQ(campaignBox->time, -1.0);
}

TEST_F(HandleAdventureIdleTest, EmptyLootTurnsTheFlyOutOffOnBothHosts) {
    HandleAdventure::onMessage(reply(idleAnswer(60, 28800, "")));
    EXPECT_TRUE(headerBox->noItemsBox->activeSelf());
    EXPECT_TRUE(campaignBox->noItemsBox->activeSelf());
    EXPECT_FALSE(header->is_anim);
    EXPECT_FALSE(campaignAnim);
    HandleAdventure::onMessage(reply(R"({"cmdid": 26000, "ec:short": 0})"));
    EXPECT_EQ(campaignFlights, 0);

    HandleAdventure::onMessage(reply(idleAnswer(60, 28800, R"({"id": "MON1001", "amount": 1})")));
    HandleAdventure::onMessage(reply(R"({"cmdid": 26000, "ec:short": 0})"));
    EXPECT_EQ(campaignFlights, 1);
    // A hidden campaign map gets nothing.
    campaignShown = false;
    HandleAdventure::onMessage(reply(R"({"cmdid": 26000, "ec:short": 0})"));
    EXPECT_EQ(campaignFlights, 1);
}

TEST_F(HandleAdventureIdleTest, AFailedIdleAnswerReEnablesBothCollectButtons) {
    HandleAdventure::onMessage(reply(idleAnswer(60, 28800, R"({"id": "MON1001", "amount": 1})")));
    header->AFKPopUp->setActive(true);
    headerBox->getAFK();
    campaignBox->getAFK();
    EXPECT_EQ(sentWith(26000).size(), 2u);
    // A failed claim leaves the buttons locked and the clocks at 0.
    HandleAdventure::onMessage(reply(R"({"cmdid": 26000, "ec:short": 5})"));
    EXPECT_FALSE(headerBox->collectBtn->interactable());
    EXPECT_EQ(campaignBox->time, 0.0);
    EXPECT_EQ(toastTexts().size(), 1u);
    // A failed 26004 unlocks them.
    HandleAdventure::onMessage(reply(R"({"cmdid": 26004, "ec:short": 7})"));
    EXPECT_TRUE(headerBox->collectBtn->interactable());
    EXPECT_TRUE(campaignBox->collectBtn->interactable());
    EXPECT_EQ(toastTexts().size(), 2u);
}

TEST_F(HandleAdventureIdleTest, FastRewardsKeepEquipmentWithStarAndLevelAndLeaveGemsOut) {
    const auto rewards = HandleAdventure::readFastRewards(reply(R"({"cmdid": 26002,
        "ec:short": 0, "list": [
        {"id": "EQU1001", "star": 4, "level": 12, "hashW": "w1"},
        {"id": "GEM2001", "amount": 1},
        {"id": "T1001", "amount": 1},
        {"id": "MON1001", "amount": 6000000000},
        {"id": "FRA1001", "amount": 30}]})"));
    ASSERT_EQ(rewards.size(), 4u);
    const auto* equipment = dynamic_cast<const M_ItemCache*>(rewards[0].get());
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(equipment->star, 4);
    EXPECT_EQ(equipment->lv, 12);
    EXPECT_EQ(equipment->hash, "w1");
    EXPECT_NE(dynamic_cast<const M_Character*>(rewards[1].get()), nullptr);
    const auto* gold = dynamic_cast<const M_ItemRes*>(rewards[2].get());
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->amount, 6000000000LL);
    EXPECT_EQ(rewards[3]->getId(), "FRA1001");
}

TEST_F(HandleAdventureIdleTest, TheOfferReachesTheCampaignMapAndAdventureInfoIsLeft) {
    HandleAdventure::onMessage(reply(R"({"cmdid": 26003, "ec:short": 0, "time": 60, "id": 0,
                                         "count": 1})"));
    EXPECT_EQ(campaignOffers, 1);
    HandleAdventure::onMessage(reply(R"({"cmdid": 26001, "ec:short": 0})"));
    EXPECT_TRUE(toastTexts().empty());
    AdventureSendUtil::RequestAdventureInfo();
    ASSERT_EQ(sentWith(26001).size(), 1u);
    EXPECT_EQ(requests.back().extension, "adventure");
}

}  // namespace
