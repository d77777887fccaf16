// The idle-loot replies with both hosts, the home header and the campaign map that hides it:
// a 26004 answer fills the shown host's box, an empty loot list turns its fly-out off, an
// error re-enables its collect button, the fast-reward claim keeps equipment with its star and
// level and leaves gems out, and 26001 is read and left.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "connection/LoadingManager.h"
#include "data/C_Util.h"
#include "data/M_Character.h"
#include "data/M_ItemCache.h"
#include "heroes/HeroFixture.h"
#include "modes/AFKBox.h"
#include "modes/AdventureSendUtil.h"
#include "modes/CampaignUI.h"
#include "modes/HandleAdventure.h"
#include "modes/M_Area.h"
#include "modes/M_Station.h"
#include "modes/campaign/NodeStaticCampaign.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Bezier.h"
#include "shell/CellTemplates.h"
#include "shell/HomeScene.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"
#include "shell/rewardPrf.h"
#include "shop/FastRewardConfirm.h"

namespace {

using hero_fixture::HeroTest;
using hero_fixture::reply;

// Feeds idle-loot replies to HandleAdventure::onMessage while either the home header or the
// campaign map is on show, and checks which host's AFKBox reacts. The fixture loads the home
// scene, opens the map once so that both boxes can be fetched, and marks labels so that an
// untouched box can be told apart. showMap then decides the host, and idleAnswer names the one
// station that has rates. A 26004 answer fills a box and 26000 answers a claim, while 26002 and
// 26003 belong to the fast reward.
M_ItemRes rate(const char* id, std::int64_t amount, std::int32_t perMinute) {
    M_ItemRes entry;
    entry.id = id;
    entry.amount = amount;
    entry.perminute = perMinute;
    return entry;
}

/// The idle-loot replies against both hosts as the client makes them: the home scene's header
/// and the campaign map the router opens over it.
class HandleAdventureIdleTest : public HeroTest {
protected:
    // The templates, the reply handler and the area data are in place before the home scene loads,
    // and the static instances are read only after two frames have run.
    void SetUp() override {
        HeroTest::SetUp();
        registerCellTemplates();
        HandleAdventure::registerHandler();
        // Only gold and elixir have a rate here; the merits label gets none, which the first test
        // relies on.
        auto station = std::make_shared<M_Station>();
        station->AFKloot = {{"MON1001", rate("MON1001", 120, 1)},
                            {"MON1003", rate("MON1003", 4, 5)}};
        auto chapter = std::make_shared<M_Area>();
        chapter->listStation.add(3, station);
        // Areas 0 and 1 stay empty; the replies name area 2 and station 3, the only station with
        // rates.
        manager->AreaDict.add(0, std::make_shared<M_Area>());
        manager->AreaDict.add(1, std::make_shared<M_Area>());
        manager->AreaDict.add(2, chapter);
        manager->m_User.dName = "Ann";  // no naming lesson on the first frame
        engine::GameObject::create("LoadingManager")->addComponent<LoadingManager>();
        CampaignUI::registerTemplates();
        engine::SceneManager::registerScene("HomeGame", buildHomeScene);
        engine::SceneManager::loadScene("HomeGame");
        engine.step(2);
        ASSERT_NE(playerGUIPrf::instance, nullptr);
        ASSERT_NE(UiManager::instance, nullptr);
        // Opened here so that the map's instance and box can be fetched below. header is still
        // null, so showMap has nothing to compare yet.
        showMap(true);  // made once, then kept
        ASSERT_NE(NodeStaticCampaign::instance, nullptr);
        header = playerGUIPrf::instance;
        headerBox = header->AFKPopUp->getComponentInChildren<AFKBox>(true);
        campaign = NodeStaticCampaign::instance;
        campaignBox = campaign->AFKPopUp->getComponentInChildren<AFKBox>(true);
        ASSERT_NE(headerBox, nullptr);
        ASSERT_NE(campaignBox, nullptr);
        // A mark that filling must leave alone, as the station has no merits rate.
        for (AFKBox* box : {headerBox, campaignBox}) box->deedTxt->setText("unchanged");
        // Tests start on the home header; one that needs the map opens it.
        showMap(false);
    }
    /// The router opens the campaign map over the home, hiding the header, or closes it.
    void showMap(bool shown) {
        UiManager::instance->showCampaign(shown);
        engine.step();
        // The header is active exactly when the map is closed. Before SetUp has stored the header,
        // the check compares a value with itself and passes. A failed assertion here ends only
        // this helper, not the test that called it.
        ASSERT_EQ(header ? header->gameObject()->activeInHierarchy() : !shown, !shown);
    }
    void TearDown() override {
        // This static member outlives each test, so it is emptied before the base fixture tears
        // down.
        HandleAdventure::campaign = {};
        HeroTest::TearDown();
    }
    /// The campaign map's reward flights started so far.
    int campaignFlights() const {
        int flights = 0;
        // Flights are recognised by their object name alone, so a change of that name would leave
        // the count at 0.
        for (engine::Transform* child : campaign->bezierNode->transform()->children())
            flights += child->gameObject()->name() == "bezierNode";
        return flights;
    }
    // `loot` is pasted between the brackets as ready JSON entries with their own commas; with no
    // entries the list is empty. Code 0, area 2 and station 3 are fixed.
    static std::string idleAnswer(int time, int max, const std::string& loot) {
        return R"({"cmdid": 26004, "ec:short": 0, "area": 2, "station": 3, "time": )" +
               std::to_string(time) + R"(, "time_max": )" + std::to_string(max) + R"(, "list": [)" +
               loot + "]}";
    }

    // Owned by the scene and fetched once in SetUp; the tests only borrow them.
    playerGUIPrf* header = nullptr;
    AFKBox* headerBox = nullptr;
    NodeStaticCampaign* campaign = nullptr;
    AFKBox* campaignBox = nullptr;
};

TEST_F(HandleAdventureIdleTest, AnAnswerFillsTheShownHostsBoxAndTheClockCountsUp) {
    for (const bool onMap : {false, true}) {
        SCOPED_TRACE(onMap ? "campaign map" : "home header");
        // Written afresh in each pass, since the first pass leaves 01:00:00 in the header's box.
        for (AFKBox* box : {headerBox, campaignBox}) box->AFKtime->setText("untouched");
        showMap(onMap);
        // 3600 seconds show as 01:00:00. The gold amount is past 2147483647, so reading it as a
        // 32-bit integer would lose it.
        HandleAdventure::onMessage(reply(idleAnswer(3600, 28800, R"(
            {"id": "MON1001", "amount": 5000000000}, {"id": "MON1003", "amount": 30},
            {"id": "SPI1001", "amount": 2})")));
        AFKBox* box = onMap ? campaignBox : headerBox;
        EXPECT_EQ((onMap ? headerBox : campaignBox)->AFKtime->text(), "untouched")
            << "the hidden host is left alone";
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
        EXPECT_TRUE(onMap ? campaign->is_anim : header->is_anim);
        EXPECT_TRUE((onMap ? campaign->AFKPopUp : header->AFKPopUp)->activeSelf());
    }
    // The loop ends with the map open, so its box is the one checked: 2.1 seconds add two whole
    // seconds to the clock.
    engine.runFor(2.1);
    EXPECT_EQ(campaignBox->AFKtime->text(), "01:00:02");

    // At the maximum the clock stands.
    HandleAdventure::onMessage(reply(idleAnswer(28800, 28800, "")));
    // 28800 seconds are eight hours. A time of -1 marks the stopped clock, while the label keeps
    // the maximum.
    engine.runFor(3.0);
    EXPECT_EQ(campaignBox->AFKtime->text(), "08:00:00");
    EXPECT_EQ(campaignBox->time, -1.0);
}

TEST_F(HandleAdventureIdleTest, EmptyLootTurnsTheFlyOutOffOnEachHost) {
    HandleAdventure::onMessage(reply(idleAnswer(60, 28800, "")));
    EXPECT_TRUE(headerBox->noItemsBox->activeSelf());
    EXPECT_FALSE(header->is_anim);
    showMap(true);
    HandleAdventure::onMessage(reply(idleAnswer(60, 28800, "")));
    EXPECT_TRUE(campaignBox->noItemsBox->activeSelf());
    EXPECT_FALSE(campaign->is_anim);
    // With is_anim off, a successful claim starts no flight. One loot entry turns it on again, and
    // the same reply then starts one.
    HandleAdventure::onMessage(reply(R"({"cmdid": 26000, "ec:short": 0})"));
    EXPECT_EQ(campaignFlights(), 0);

    HandleAdventure::onMessage(reply(idleAnswer(60, 28800, R"({"id": "MON1001", "amount": 1})")));
    HandleAdventure::onMessage(reply(R"({"cmdid": 26000, "ec:short": 0})"));
    EXPECT_EQ(campaignFlights(), 1);
    // A hidden campaign map gets nothing.
    showMap(false);
    ASSERT_FALSE(campaign->gameObject()->activeInHierarchy());
    // Taken after the map is hidden, so the check rests only on what the next reply adds.
    const int flown = campaignFlights();
    HandleAdventure::onMessage(reply(R"({"cmdid": 26000, "ec:short": 0})"));
    EXPECT_EQ(campaignFlights(), flown);
}

TEST_F(HandleAdventureIdleTest, AFailedIdleAnswerReEnablesTheShownHostsCollectButton) {
    for (const bool onMap : {false, true}) {
        SCOPED_TRACE(onMap ? "campaign map" : "home header");
        showMap(onMap);
        AFKBox* box = onMap ? campaignBox : headerBox;
        // Loot and a running clock come first, so the lock and the 0 checked below are the work of
        // the claim.
        HandleAdventure::onMessage(
            reply(idleAnswer(60, 28800, R"({"id": "MON1001", "amount": 1})")));
        // Counted in each pass, as the first pass leaves its request and two toasts behind.
        const std::size_t claims = sentWith(26000).size();
        const std::size_t toasts = toastTexts().size();
        // Collecting sends 26000, sets the clock to 0 and locks the button without waiting for the
        // answer.
        box->getAFK();
        EXPECT_EQ(sentWith(26000).size(), claims + 1);
        // A failed claim leaves the button locked and the clock at 0.
        HandleAdventure::onMessage(reply(R"({"cmdid": 26000, "ec:short": 5})"));
        EXPECT_FALSE(box->collectBtn->interactable());
        EXPECT_EQ(box->time, 0.0);
        EXPECT_EQ(toastTexts().size(), toasts + 1);
        // A failed 26004 unlocks it.
        HandleAdventure::onMessage(reply(R"({"cmdid": 26004, "ec:short": 7})"));
        EXPECT_TRUE(box->collectBtn->interactable());
        EXPECT_EQ(toastTexts().size(), toasts + 2);
    }
}

TEST_F(HandleAdventureIdleTest, FastRewardsKeepEquipmentWithStarAndLevelAndLeaveGemsOut) {
    // Five entries give four rewards: the gem is dropped and the later ones move up, so T1001 sits
    // at index 1. The class follows the id: EQU1001 becomes an M_ItemCache, T1001 an M_Character
    // and MON1001 an M_ItemRes.
    const auto rewards = HandleAdventure::readFastRewards(reply(R"({"cmdid": 26002,
        "ec:short": 0, "list": [
        {"id": "EQU1001", "star": 4, "level": 12, "hashW": "w1"},
        {"id": "GEM2001", "amount": 1},
        {"id": "T1001", "amount": 1},
        {"id": "MON1001", "amount": 6000000000},
        {"id": "FRA1001", "amount": 30}]})"));
    ASSERT_EQ(rewards.size(), 4u);
    const auto* equipment = dynamic_cast<const M_ItemCache*>(rewards[0].get());
    // dynamic_cast gives null for another class, so the assertion must pass before the fields are
    // read.
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(equipment->star, 4);
    EXPECT_EQ(equipment->lv, 12);
    EXPECT_EQ(equipment->hash, "w1");
    EXPECT_NE(dynamic_cast<const M_Character*>(rewards[1].get()), nullptr);
    const auto* gold = dynamic_cast<const M_ItemRes*>(rewards[2].get());
    ASSERT_NE(gold, nullptr);
    // More than 32 bits can hold, so the amount has to stay a 64-bit value all the way from the
    // reply.
    EXPECT_EQ(gold->amount, 6000000000LL);
    EXPECT_EQ(rewards[3]->getId(), "FRA1001");
}

TEST_F(HandleAdventureIdleTest, TheOfferReachesTheCampaignMapAndAdventureInfoIsLeft) {
    showMap(true);
    HandleAdventure::onMessage(reply(R"({"cmdid": 26003, "ec:short": 0, "time": 60, "id": 0,
                                         "count": 1})"));
    // Looked up under the campaign map, because the home header has a fast-reward popup of its
    // own.
    const FastRewardConfirm* offer =
        CampaignUI::instance->fastRewardPopUp->getComponentInChildren<FastRewardConfirm>(true);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->ts, 60.0) << "the campaign map's own offer";
    HandleAdventure::onMessage(reply(R"({"cmdid": 26001, "ec:short": 0})"));
    // Covers both replies above: neither the offer nor the 26001 answer raises a toast.
    EXPECT_TRUE(toastTexts().empty());
    // The sending side of the same command: one 26001 goes out under the "adventure" extension.
    AdventureSendUtil::RequestAdventureInfo();
    ASSERT_EQ(sentWith(26001).size(), 1u);
    EXPECT_EQ(requests.back().extension, "adventure");
}

}  // namespace
