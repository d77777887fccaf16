// The tavern: banner card costs by held scrolls and diamonds, the expected redraw after a
// summon, the bag check, the special card count, the summon tutorial, the chest cycle with
// its rewards in arrival order, a chest missing from the table, and the notice strip.

#include <gtest/gtest.h>

#include "TavernFixture.h"
#include "data/C_Util.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/C_Node.h"
#include "shell/NotiManager.h"
#include "shell/TutorialManage.h"
#include "shop/BannerInfo.h"
#include "shop/SummonPrices.h"
#include "support/LogCapture.h"

namespace {

using namespace summon_prices;
using tavern_fixture::TavernTest;
using testing_support::ScopedLogCapture;

// Both scroll icons belong to MON1008. The card normally uses the one with the B; the plain one
// turns up in the redraw expected after a ten-summon.
constexpr const char* kScrollIcon = "Sprites/moneys/BMON1008";
constexpr const char* kPlainScrollIcon = "Sprites/moneys/MON1008";
constexpr const char* kDiamondIcon = "Sprites/moneys/MON1000";
// A price that the held money does not cover is wrapped in a red colour tag, so the tests compare
// the whole marked-up text.
const std::string kRed2700 = "<color=#FF0000>2700</color>";
const std::string kRed280 = "<color=#FF0000>280</color>";

struct CostCase {
    const char* name;
    std::int64_t scrolls, diamonds;
    CostLine one, ten;
};

// Each button is priced by itself. Scrolls are used when they cover the count, otherwise the
// diamond price is shown, in red and unaffordable when the diamonds fall short. With 9 scrolls the
// single button asks for 1 scroll while the ten button falls back to 2700 diamonds, which 100 do
// not cover and 2700 exactly do.
TEST_F(TavernTest, TheNormalBannerCostsFollowTheScrollsAndTheDiamonds) {
    const CostCase cases[] = {
        {"10 scrolls", 10, 0, {kScrollIcon, "1", true}, {kScrollIcon, "10", true}},
        {"9 scrolls, diamonds short",
         9,
         100,
         {kScrollIcon, "1", true},
         {kDiamondIcon, kRed2700, false}},
        {"9 scrolls, diamonds enough",
         9,
         2700,
         {kScrollIcon, "1", true},
         {kDiamondIcon, "2700", true}},
        {"0 scrolls, diamonds short",
         0,
         100,
         {kDiamondIcon, kRed280, false},
         {kDiamondIcon, kRed2700, false}},
        {"0 scrolls, diamonds for one",
         0,
         280,
         {kDiamondIcon, "280", true},
         {kDiamondIcon, kRed2700, false}},
    };
    for (const CostCase& c : cases) {
        const CardCosts costs = cardCosts(banner("0"), c.scrolls, c.diamonds);
        // Each pair holds the computed line and the wanted one, so the same three checks serve
        // both buttons.
        for (const auto& [got, want] : {std::pair{costs.one, c.one}, std::pair{costs.ten, c.ten}}) {
            EXPECT_EQ(got.icon, want.icon) << c.name;
            EXPECT_EQ(got.text, want.text) << c.name;
            EXPECT_EQ(got.affordable, want.affordable) << c.name;
        }
    }
}

// These banners have no diamond price, so the million diamonds passed in must not help. The icon
// stays the banner's own scroll even when too few are held. Nine scrolls on banner "1" pay for one
// summon but not for ten.
TEST_F(TavernTest, TheOtherBannersCostTheirOwnScrollsMarkedRedWhenShort) {
    const struct {
        const char* id;
        const char* icon;
        std::int64_t held;
        bool one, ten;
    } cases[] = {
        {"1", "Sprites/moneys/BMON1006", 0, false, false},
        {"1", "Sprites/moneys/BMON1006", 9, true, false},
        {"2", "Sprites/moneys/BMON1007", 10, true, true},
        {"3", "Sprites/moneys/BMON1009", 50, true, false},
    };
    for (const auto& c : cases) {
        const CardCosts costs = cardCosts(banner(c.id), c.held, 1'000'000);
        EXPECT_EQ(costs.one.icon, c.icon) << c.id;
        EXPECT_EQ(costs.ten.icon, c.icon) << c.id;
        EXPECT_EQ(costs.one.affordable, c.one) << c.id << " " << c.held;
        EXPECT_EQ(costs.ten.affordable, c.ten) << c.id << " " << c.held;
        // The red tag has to appear exactly when the ten-summon is out of reach.
        EXPECT_EQ(costs.ten.text.find("<color") != std::string::npos, !c.ten);
    }
}

// The "10" entry is left out of the price table. 100 scrolls are held, so the disabled ten button
// comes from the missing price and not from a lack of money. Its text stays empty and a warning is
// logged.
TEST_F(TavernTest, ABannerWithoutAPriceGivesADisabledButton) {
    M_Banner oneOnly;
    oneOnly.id = "1";
    OrderedDict<std::string, std::int32_t> counts;
    counts.add("1", 1);
    oneOnly.money.add("MON1006", std::move(counts));
    // Capturing has to begin before cardCosts runs, or its warning would not be counted.
    ScopedLogCapture log;
    const CardCosts costs = cardCosts(oneOnly, 100, 0);
    EXPECT_TRUE(costs.one.affordable);
    EXPECT_FALSE(costs.ten.affordable);
    EXPECT_EQ(costs.ten.text, "");
    EXPECT_GE(log.count(engine::LogLevel::Warn), 1);
}

// The costs are worked out from the scrolls held before the summon less the count, with no
// diamonds. From 12 scrolls a ten-summon leaves 2: the single button still asks for a scroll, with
// the plain icon, and the ten button turns to diamonds. One scroll less ten is below zero and
// shows diamonds on both buttons.
TEST_F(TavernTest, TheNormalCardIsRedrawnForTheScrollsExpectedAfterASummon) {
    const struct {
        std::int64_t scrolls;
        std::int32_t count;
        const char *one, *ten;
    } cases[] = {
        {11, 1, kScrollIcon, kScrollIcon},   // 10 left
        {10, 1, kScrollIcon, kDiamondIcon},  // 9 left
        {1, 1, kDiamondIcon, kDiamondIcon},  // none left
        {20, 10, kScrollIcon, kScrollIcon},  // 10 left
        {12, 10, kPlainScrollIcon, kDiamondIcon}, {1, 10, kDiamondIcon, kDiamondIcon},
    };
    for (const auto& c : cases) {
        const CardCosts costs = expectedCosts(banner("0"), c.scrolls, 0, c.count);
        EXPECT_EQ(costs.one.icon, c.one) << c.scrolls << " x" << c.count;
        EXPECT_EQ(costs.ten.icon, c.ten) << c.scrolls << " x" << c.count;
    }
}

// 100 diamonds cover neither 280 nor 2700, so both buttons start unusable. 3000 cover both, and
// updateMoney, called after the cache has changed, makes them usable.
TEST_F(TavernTest, ButtonsBecomeUsableWhenAMoneyChangeCoversTheirCost) {
    holdMoney("MON1000", 100);
    openTavern();
    ASSERT_EQ(tavern->cards().size(), 4u);
    BannerPrf& normal = card(0);
    EXPECT_FALSE(normal.SM1Btn->interactable());
    EXPECT_FALSE(normal.SM10Btn->interactable());
    EXPECT_EQ(normal.oneTimeSmall->text(), kRed280);
    holdMoney("MON1000", 3000);
    tavern->updateMoney();
    EXPECT_TRUE(normal.SM1Btn->interactable());
    EXPECT_TRUE(normal.SM10Btn->interactable());
    EXPECT_EQ(tavern->diamondTxt->text(), C_Util::formatMoneyByText(3000));
    EXPECT_FALSE(normal.switchBtn->activeSelf());
    EXPECT_TRUE(card(1).switchBtn->activeSelf());
    EXPECT_EQ(tavern->progressTxt->text(), "40/100");
    EXPECT_FLOAT_EQ(tavern->progressBar->fillAmount(), 0.4f);
}

// Three scrolls light the badge of the single summon alone, twelve light that of the ten-summon
// too, and none puts both out. The cache change is enough here: unlike the costs, the badges need
// no updateMoney, just one engine step.
TEST_F(TavernTest, EachCostButtonsBadgeShowsWhetherItsScrollsAreHeld) {
    auto* badges = engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
    badges->UpdateTree("tavern", "");
    holdMoney("MON1008", 3);
    openTavern();
    // Reads the state in the hierarchy, so a dot below a hidden parent counts as not shown.
    const auto dotShown = [](const engine::ObjRef<C_Node>& badge) {
        return badge->noti->activeInHierarchy();
    };
    EXPECT_TRUE(dotShown(card(0).noti1));
    EXPECT_FALSE(dotShown(card(0).noti10));
    EXPECT_FALSE(dotShown(card(1).noti1));  // no element scrolls
    EXPECT_FALSE(dotShown(card(1).noti10));
    holdMoney("MON1008", 12);
    engine.step();  // badge changes reach the dots once a frame
    EXPECT_TRUE(dotShown(card(0).noti10));
    holdMoney("MON1008", 0);
    engine.step();
    EXPECT_FALSE(dotShown(card(0).noti1));
    EXPECT_FALSE(dotShown(card(0).noti10));
}

// The bag has 100 places and 91 are taken: ten more would make 101, one more makes 92. The refusal
// sends nothing, shows one toast and leaves the summon view closed.
TEST_F(TavernTest, AFullBagRefusesATenSummonButLetsOneGoOut) {
    engine::PlayerPrefs::SetInt("heroBagSize", 100);
    for (int i = 0; i < 91; ++i) CacheManager::Heros.Update(hero("bag" + std::to_string(i), 1));
    // Twenty scrolls pay for either summon, so money cannot be the reason for the refusal.
    holdMoney("MON1008", 20);
    openTavern();
    card(0).TenTimeSummon();
    EXPECT_EQ(sentCount(16014), 0);
    EXPECT_EQ(toastTexts().size(), 1u);
    EXPECT_FALSE(tavern->SummonCV->activeSelf());
    card(0).oneTimeSummon();
    // An assertion that stops the test, because the next lines read the last request and there
    // must be one.
    ASSERT_EQ(sentCount(16014), 1);
    EXPECT_EQ(requests.back().params.getText("id"), "0");
    EXPECT_EQ(requests.back().params.getShort("count"), 1);
    EXPECT_TRUE(tavern->SummonCV->activeSelf());
    EXPECT_EQ(tavern->bannerType, "0");
    EXPECT_EQ(banner("0").SMtype, 1);
}

// With no MON1010 held the desk card is hidden. A count of 100 is shortened to "99+", while 7 is
// written out. handleSpecialSummon refreshes the text as well, so the second change needs no
// separate check.
TEST_F(TavernTest, TheDeskCardShowsItsCountUpTo99Plus) {
    openTavern();
    EXPECT_FALSE(tavern->cardOnDesk->activeSelf());
    holdMoney("MON1010", 100);
    tavern->checkSpecialCard();
    EXPECT_TRUE(tavern->cardOnDesk->activeSelf());
    EXPECT_EQ(tavern->specialCardTxt->text(), "99+");
    holdMoney("MON1010", 7);
    tavern->handleSpecialSummon();
    EXPECT_EQ(tavern->specialCardTxt->text(), "7");
}

TEST_F(TavernTest, TheSummonTutorialEndsAtOnceWithNineScrolls) {
    auto* tutorial = engine::GameObject::create("Tutorial")->addComponent<TutorialManage>();
    // The finished tutorials are emptied first, so the summon tutorial does not already count as
    // done when the tavern opens.
    manager->m_User.listTutSuccess.clear();
    holdMoney("MON1008", 9);
    openTavern();
    EXPECT_TRUE(tutorial->CheckEndTut(C_Enum::TUTORIAL::SUMMON));
    EXPECT_FALSE(tutorial->hand_tut.alive());
}

// The chest answer names the next chest, not the opened one. CH1 is current when it arrives, so
// CH1's MON1001 joins the list, CH2 becomes current and the bar reads 5 of 200. That reward lands
// between the resources of the two summons, and leaving the reveal empties the list.
TEST_F(TavernTest, ChestRewardsAndSummonResourcesAreShownOnLeavingInArrivalOrder) {
    openTavern();
    holdMoney("MON1008", 5);
    card(0).oneTimeSummon();
    receive(summonAnswer({"T1"}, 90, R"([{"id": "MON1002", "amount:long": 3}])"));
    EXPECT_EQ(tavern->progressTxt->text(), "90/100");
    receive(R"({"cmdid": 16015, "ec:short": 0, "chest": "CH2", "point": 5, "bonus": []})");
    EXPECT_EQ(tavern->currentChestRewardID, "CH2");
    EXPECT_EQ(tavern->progressTxt->text(), "5/200");
    receive(summonAnswer({"T2"}, 25, R"([{"id": "MON1003", "amount:long": 4}])"));
    std::vector<std::string> order;
    for (const M_ItemRes& reward : tavern->listReward) order.push_back(reward.id);
    EXPECT_EQ(order, (std::vector<std::string>{"MON1002", "MON1001", "MON1003"}));
    holdMoney("MON1010", 1);
    reveal().onBack();
    EXPECT_TRUE(tavern->listReward.empty());
    EXPECT_TRUE(tavern->cardOnDesk->activeSelf()) << "the chest held a special card";
}

// An unknown chest counts as costing 0: the text reads "40/0" and the bar stays empty instead of
// dividing by zero. The later chest answer opens this unknown chest and names CH1 as the next, so
// no rewards are added.
TEST_F(TavernTest, AChestMissingFromTheTableGivesAnEmptyBarAndNoRewards) {
    ScopedLogCapture log;
    openTavern(R"({"cmdid": 16013, "ec:short": 0, "point": 40, "chest": "NOPE", "time": 60,
        "kingdom": {"current": "1", "next": "3"}, "element": {"current": "401", "next": "402"},
        "summon": []})");
    EXPECT_FLOAT_EQ(tavern->progressBar->fillAmount(), 0.0f);
    EXPECT_EQ(tavern->progressTxt->text(), "40/0");
    receive(R"({"cmdid": 16015, "ec:short": 0, "chest": "CH1", "point": 0, "bonus": []})");
    EXPECT_TRUE(tavern->listReward.empty());
    EXPECT_GE(log.errors(), 1);
}

// The first notice would end at 2.0 seconds. The second starts at 1.5, so it must still show at
// 2.5 and be gone at 3.6, just past its own end at 3.5.
TEST_F(TavernTest, ANewNoticeGetsItsFullTwoSeconds) {
    openTavern();
    tavern->setNoti("abc");
    EXPECT_EQ(tavern->notiTxt->text(), "abc");  // not in the error table: shown unchanged
    engine.runFor(1.5);
    tavern->setNoti("second");
    engine.runFor(1.0);
    EXPECT_TRUE(tavern->noti->activeSelf()) << "the first notice's delay did not cut it short";
    EXPECT_EQ(tavern->notiText, "second");
    engine.runFor(1.1);
    EXPECT_FALSE(tavern->noti->activeSelf());
}

// The rates under keys 0, 1 and 3 fill the rare, epic and legend texts. A whole number loses its
// decimals, so 80.0 reads "80%", while 17.5 keeps its half.
TEST_F(TavernTest, TheRatesPopupShowsTheDescriptionAndThreeRates) {
    openTavern();
    card(0).infoBtn();
    BannerInfo& info = *tavern->bannerInfo.get();
    EXPECT_TRUE(info.gameObject()->activeSelf());
    EXPECT_EQ(info.rareRate->text(), "80%");
    EXPECT_EQ(info.epicRate->text(), "17.5%");
    EXPECT_EQ(info.legendRate->text(), "2.5%");
}

}  // namespace
