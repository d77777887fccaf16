// The campaign's five requests and how their answers reach the tables, the battle context
// and the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "battle/FightingHooks.h"
#include "heroes/M_Hero.h"
#include "items/M_Item.h"
#include "modes/CampaignSendUtil.h"
#include "modes/campaign/BoxStarReward.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shop/M_MoneyCache.h"

namespace {

using campaign_test::CampaignFixture;

// Both directions of the campaign protocol are checked here. Outgoing requests are caught in sent
// and compared key by key; answers are fed in as JSON text through receive, and their effect is
// read from the manager, the open map or the toasts. An answer names its command in cmdid and its
// result in ec:short, where zero means success and another code leads to a toast. Suffixes such as
// :short and :byte in a key give the type of the value. Tests that look at widgets open a map
// before the answer arrives.
class CampaignProtocolTest : public CampaignFixture {};

// Copies the key views into strings that own their text. The order is kept, so the comparisons
// below also fix the order of the keys.
std::vector<std::string> keysOf(const engine::ParamObject& params) {
    std::vector<std::string> keys;
    for (std::string_view key : params.keys()) keys.emplace_back(key);
    return keys;
}

TEST_F(CampaignProtocolTest, RequestsCarryTheirCommandAndOnlyTheirKeys) {
    const TeamArray team{{"h1", 0}, {"h2", 3}};
    // With no sage skills and a false flag, ist and sage_current_skill_list are left out of the
    // request altogether, not sent empty; the second call adds both.
    CampaignSendUtil::RequetsPlayInCampaign(1, 4, team, {}, false);
    CampaignSendUtil::RequetsPlayInCampaign(1, 4, team, {"S1"}, true);
    CampaignSendUtil::RequetsGetCurrentStation();
    CampaignSendUtil::RequestNextChapter();
    CampaignSendUtil::GetListRewardCampaign();
    CampaignSendUtil::BuyItemCampaign(7);
    // The checks below index into sent, so a wrong count has to end the test here.
    ASSERT_EQ(sent.size(), 6u);
    for (const auto& request : sent) EXPECT_EQ(request.extension, "campaign");
    EXPECT_EQ(keysOf(sent[0].params),
              (std::vector<std::string>{"cmdid", "area", "station", "team"}));
    EXPECT_EQ(keysOf(sent[1].params), (std::vector<std::string>{"cmdid", "area", "station", "team",
                                                                "ist", "sage_current_skill_list"}));
    EXPECT_EQ(sent[0].params.getInt("cmdid"), 22000);
    EXPECT_EQ(sent[0].params.getInt("station"), 4);
    EXPECT_EQ(sent[0].params.getArray("team").size(), 2u);
    EXPECT_TRUE(sent[1].params.getBool("ist"));
    // These three requests carry nothing but their command and sit at indexes 2 to 4, in the order
    // they were sent.
    const std::int32_t bare[] = {22001, 22002, 22005};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(keysOf(sent[2 + i].params), std::vector<std::string>{"cmdid"});
        EXPECT_EQ(sent[2 + i].params.getInt("cmdid"), bare[i]);
    }
    EXPECT_EQ(sent[5].params.getInt("cmdid"), 22006);
    // The position is written as a byte and has to be read back as one.
    EXPECT_EQ(sent[5].params.getByte("position"), 7);
}

TEST_F(CampaignProtocolTest, APositionAnswerWritesTheListedStarsAndClearsTheReplay) {
    // Station 2 starts with two stars and is missing from the answer, which shows whether the list
    // is merged into the table or replaces it.
    setStars(0, {0, 0, 2, 0, 0, 0});
    // Set as if a replay had been chosen, so that the reset to -1 can be seen.
    manager->rebattle_station = 2;
    answerPosition(0, 3, R"([{"station": 0, "star:short": 3}, {"station": 1, "star:short": 1}])");
    EXPECT_EQ(manager->current_area, 0);
    EXPECT_EQ(manager->current_station, 3);
    EXPECT_EQ(manager->rebattle_station, -1);
    EXPECT_EQ(station(0, 0).star, 3);
    EXPECT_EQ(station(0, 1).star, 1);
    EXPECT_EQ(station(0, 2).star, 2);  // not listed: kept
}

TEST_F(CampaignProtocolTest, AnUnknownChapterWritesThePositionDrawsNothingAndHidesTheOverlay) {
    CampaignUI& map = openMap(0, 1);
    ASSERT_NE(map.stageUI.get(), nullptr);
    engine::GameObject* chapterMap = map.stageUI.get();
    // The overlay is raised by hand, so that the answer has something to hide even though it draws
    // no map.
    loading->Show(TypeLoading::LoadingIcon);
    ASSERT_TRUE(loading->isLoading());
    // Area 5 is not in the chapter table. The position is still stored as received, but the star
    // list has no chapter to go to.
    answerPosition(5, 2, R"([{"station": 0, "star:short": 3}])");
    EXPECT_EQ(manager->current_area, 5);
    EXPECT_EQ(manager->current_station, 2);
    EXPECT_FALSE(loading->isLoading());
    EXPECT_EQ(map.stageUI.get(), chapterMap);  // the map stays as it was
    EXPECT_FALSE(map.btnBattle->interactable());
    // The three stars listed for station 0 must not land in the chapter that happens to be drawn.
    EXPECT_EQ(station(0, 0).star, 0);
}

TEST_F(CampaignProtocolTest, NextChapterMovesOnWithoutAskingThePositionAgain) {
    CampaignUI& map = openMap(0, 5);
    // Kept only as an address to compare with, since the old map may be gone by then.
    engine::GameObject* oldMap = map.stageUI.get();
    sent.clear();
    // The answer names no area or station: the client itself moves from area 0, station 5 to area
    // 1, station 0.
    receive(R"({"cmdid": 22002, "ec:short": 0})");
    engine.step();
    EXPECT_EQ(manager->current_area, 1);
    EXPECT_EQ(manager->current_station, 0);
    EXPECT_TRUE(requests(22001).empty());
    EXPECT_NE(map.stageUI.get(), nullptr);
    EXPECT_NE(map.stageUI.get(), oldMap);

    // Past the last chapter: the position is written, the map left and the battle off.
    engine::GameObject* lastMap = map.stageUI.get();
    receive(R"({"cmdid": 22002, "ec:short": 0})");
    engine.step();
    EXPECT_EQ(manager->current_area, 2);
    EXPECT_EQ(map.stageUI.get(), lastMap);
    EXPECT_FALSE(map.btnBattle->interactable());
}

TEST_F(CampaignProtocolTest, ErrorCodesToastAndChangeNothing) {
    // The start values differ from those in the refused answers, area 0 against 1 and station 1
    // against 0, so a value written by mistake would show.
    manager->current_area = 0;
    manager->current_station = 1;
    receive(R"({"cmdid": 22001, "ec:short": 7, "area": 1, "station": 0, "list": []})");
    receive(R"({"cmdid": 22002, "ec:short": 7})");
    receive(R"({"cmdid": 22005, "ec:short": 7, "star": 40})");
    EXPECT_EQ(manager->current_area, 0);
    EXPECT_EQ(manager->current_station, 1);
    EXPECT_EQ(manager->total_star_campaign, 0);
    // One toast for each refused answer.
    EXPECT_EQ(toasts().size(), 3u);
}

TEST_F(CampaignProtocolTest, ARefusedFightToastsAndClosesTheVersusIntro) {
    int closed = 0;
    // The hook is shared and captures a local by reference, so it has to be cleared before the
    // test returns. Only EXPECT is used in between, which never leaves the test early.
    FightingHooks::versusRefused = [&] { ++closed; };
    receive(R"({"cmdid": 22000, "ec:short": 0})");
    EXPECT_EQ(closed, 0);
    receive(R"({"cmdid": 22000, "ec:short": 12})");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(toasts().size(), 1u);
    FightingHooks::versusRefused = {};
}

TEST_F(CampaignProtocolTest, TheStarShopAnswerListsItsOffersInOrder) {
    CampaignUI& map = openMap(0, 1);
    // The offers keep the order of the answer and are not sorted: position 2 stays ahead of
    // position 0.
    receive(R"({"cmdid": 22005, "ec:short": 0, "star": 42, "slot": [
        {"position:byte": 2, "cost": {"id": "STAR", "amount": 30}, "reward": {"id": "MON1000", "amount": 100}},
        {"position:byte": 0, "cost": {"id": "STAR", "amount": 10}, "reward": {"id": "SPI2001", "amount": 1}}]})");
    EXPECT_EQ(manager->total_star_campaign, 42);
    ASSERT_EQ(map.storeOffers.size(), 2u);
    EXPECT_EQ(map.storeOffers[0].position, 2);
    EXPECT_EQ(map.storeOffers[0].cost.amount, 30);
    EXPECT_EQ(map.storeOffers[0].reward.id, "MON1000");
    EXPECT_EQ(map.storeOffers[1].reward.id, "SPI2001");
    EXPECT_TRUE(map.storeOffers[1].name.empty());

    // The two offers from the first answer have to go, although this one does not mention slots at
    // all.
    receive(R"({"cmdid": 22005, "ec:short": 0, "star": 3})");
    EXPECT_TRUE(map.storeOffers.empty());  // no slots: an empty shop
}

TEST_F(CampaignProtocolTest, ABoughtOfferComesOutAsTheDisplayObjectOfItsKind) {
    // The hero and the item enter the manager's tables first, so that their ids can be found when
    // the answers come. MON1000 is not added and comes out as the kind at index 0.
    auto hero = std::make_shared<M_Hero>();
    hero->id = "T1005";
    manager->herosDic.add("T1005", hero);
    auto item = std::make_shared<M_Item>();
    item->id = "EQU3001";
    manager->ListItemsInfoDic.add("EQU3001", item);
    CampaignUI& map = openMap(0, 1);
    struct Case {
        const char* id;
        std::size_t kind;  // index in DisplayRecord
    };
    for (const Case& test : {Case{"T1005", 1}, Case{"EQU3001", 2}, Case{"MON1000", 0}}) {
        SCOPED_TRACE(test.id);
        receive(R"({"cmdid": 22006, "ec:short": 0, "id": ")" + std::string(test.id) +
                R"(", "amount": 3})");
        // The size stays one over three answers, so each reward replaces the one before.
        ASSERT_EQ(map.lastReward.size(), 1u);
        EXPECT_EQ(map.lastReward[0].index(), test.kind);
    }
}

TEST_F(CampaignProtocolTest, ARedeemedRewardClosesTheDetailBoxAndRedrawsTheStarCounter) {
    // The money cache and the shop's templates have to be ready before openMap, because the map's
    // template contains the star shop.
    CacheManager::Moneys.Init();
    BoxStarReward::registerTemplates();
    CampaignUI& map = openMap(0, 1);
    engine::GameObject* detail = map.boxItemDetail.get();
    ASSERT_NE(detail, nullptr) << "the map's template holds the star shop's detail box";
    auto* shop = map.boxRewradStore->getComponent<BoxStarReward>();
    ASSERT_NE(shop, nullptr);
    detail->setActive(true);
    auto stars = std::make_shared<M_MoneyCache>();
    stars->id = "MON1012";
    stars->amount = 12;
    // The amount changes after the map was opened, so a counter reading 12 must have been drawn
    // since.
    CacheManager::Moneys.Update(stars);
    // The code reports success, but the id XYZ9 yields no display object, and so the box stays
    // open.
    receive(R"({"cmdid": 22006, "ec:short": 0, "id": "XYZ9", "amount": 3})");
    EXPECT_TRUE(detail->activeSelf()) << "no display object: nothing changes";
    receive(R"({"cmdid": 22006, "ec:short": 0, "id": "MON1001", "amount": 5})");
    EXPECT_FALSE(detail->activeSelf());
    EXPECT_EQ(shop->txtCurrentStar->text(), "12");
}

}  // namespace
