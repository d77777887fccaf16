// Prestige passes: the row button's six states, the premium purchase walking the reached
// tiers, the both-tracks claim popup, pass 45's progress text, the countdown's steps and the
// pass without tiers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/IAP_ContentPacket.h"
#include "shop/IAP_Dungeon.h"
#include "shop/IAP_DungeonItem.h"
#include "shop/IAP_Scenes.h"
#include "shop/StoreFixture.h"

namespace {

using ClaimType = IAP_DungeonItem::ClaimType;

// The free track gives MON1000 and the premium track MON1001, so a reward's id tells its track.
// The amount equals the tier's point.
M_Achievment tier(int point) {
    M_Achievment made;
    made.point = point;
    made.listFree = {shop_test::reward("MON1000", point)};
    made.listPredium = {shop_test::reward("MON1001", point)};
    return made;
}

/// Points 30, tiers at 10, 30 and 50, nothing claimed, premium not owned.
M_IAPDungeon pass30() {
    M_IAPDungeon pass;
    pass.IDTab = "tab43";
    pass.idPacket = "prestige1";
    pass.Point = 30;
    pass.TimeReset = 600;
    pass.listAchievment = {tier(10), tier(30), tier(50)};
    // The flag lists run parallel to the tiers, one entry per index. 30 points reach the tiers at
    // 10 and 30, the equal one included, but not the one at 50.
    pass.rewardFreeUnlock = {true, true, false};
    // Premium entries stay closed even for reached tiers as long as the premium is not owned.
    pass.rewardPrediumUnlock = {false, false, false};
    pass.rewardFreeRecived = {false, false, false};
    pass.rewardPrediumRecived = {false, false, false};
    return pass;
}

class IAP_DungeonTest : public shop_test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The configuration gets its own pass object, so a test may change the pass it hands to a
        // page without changing the configured one.
        auto configured = std::make_shared<M_IAPDungeon>(pass30());
        manager->dicsDungeon.tryAdd("prestige1", configured);
        engine::GameObject* store = engine::Instantiate("Other/Scenes/IAP", screens->transform());
        scenes = store->getComponent<IAP_Scenes>();
        page = scenes->_43.get()->getComponent<IAP_Dungeon>();
        journey = scenes->_45.get()->getComponent<IAP_Dungeon>();
        scenes->_43.get()->setActive(true);
        scenes->_45.get()->setActive(true);
        scenes->_43_45.get()->setActive(true);
    }
    // Without a second argument the row comes from the tab 43 page. The checked access throws on a
    // missing row instead of reading past the end.
    IAP_DungeonItem& row(std::size_t i, IAP_Dungeon* of = nullptr) {
        return *(of ? of : page)->listDungeon.at(i).get();
    }
    static std::string label(const IAP_DungeonItem& shown) { return shown.label()->text(); }
    static std::string term(const char* name) { return GameManager::Translate(name); }
    /// The claim type a row's action sends for prestige1 (or "none").
    std::string claimOf(IAP_DungeonItem& shown) {
        // The log is cleared first, so the request found below can only come from this call.
        log.clear();
        shown.BtnTakeReward();
        for (const auto& line : log.lines())
            if (line.message.find("iap_store request") != std::string::npos &&
                line.message.find("30002") != std::string::npos) {
                // The type is searched with its quotes, because a bare 0 or 2 would already match
                // inside 30002.
                for (const char* type : {"\"0\"", "\"1\"", "\"2\""})
                    if (line.message.find(type) != std::string::npos) return type;
            }
        return "none";
    }
    static std::vector<std::string> rewardIds(RewardConditions& popup) {
        std::vector<std::string> ids;
        // The lambda calls itself for the children, which needs a named std::function captured by
        // reference. A parent is visited before its children and those in child order, so the ids
        // come out in the order of the hierarchy.
        std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* object) {
            if (auto* cell = object->getComponent<rewardPrf>()) ids.push_back(cell->m_itemRes.id);
            for (engine::Transform* child : object->transform()->children())
                walk(child->gameObject());
        };
        walk(popup.gameObject());
        return ids;
    }
    IAP_Scenes* scenes = nullptr;
    IAP_Dungeon* page = nullptr;
    IAP_Dungeon* journey = nullptr;
};

TEST_F(IAP_DungeonTest, TheTemplateHasOneRowPerTierOfTheLongestPass) {
    EXPECT_EQ(page->listDungeon.size(), 3u);
    EXPECT_EQ(page->listPoint.size(), 3u);
    EXPECT_EQ(journey->listDungeon.size(), 3u);
}

TEST_F(IAP_DungeonTest, TheRowButtonFollowsItsFourFlags) {
    struct Case {
        bool prediumRecived, freeUnlock, prediumUnlock, freeRecived;
        const char* label;
        bool interactable;
        const char* claim;
    };
    // A received premium reward closes the row whatever the other flags say. Otherwise the claim
    // depends on what is open and untaken: the free reward alone gives "0", the premium one alone
    // "1", both together "2". If the free one is taken and the premium is not owned, the button
    // leads to the purchase; if nothing is reached, it claims nothing.
    const Case cases[] = {
        {true, true, true, true, "AlreadyRecived", false, "kept"},
        {false, false, false, false, "LB_UnlockMore", true, "none"},
        {false, true, true, false, "Claim", true, "\"2\""},
        {false, true, false, false, "Claim", true, "\"0\""},
        {false, true, false, true, "LB_UnlockMore", true, "buy"},
        {false, true, true, true, "Claim", true, "\"1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        IAP_DungeonItem& shown = row(0);
        // The same row serves all the cases, so it is first put back to a state with no flag set,
        // and its button is enabled again after the case that disables it.
        shown.UpdateUI("prestige1", tier(10), false, false, false, false);
        shown.btnUnlock.get()->setInteractable(true);
        const bool kept = std::string(c.claim) == "kept";
        // Marker actions are placed before setButton runs, so the log shows afterwards whether it
        // kept the row's action, replaced it with a claim or chose the purchase.
        shown.actionGetReward = [] { engine::log::info("kept action"); };
        shown.buyPremium = [] { engine::log::info("premium bought"); };
        shown.rewardPrediumRecived = c.prediumRecived;
        shown.rewardFreeUnlock = c.freeUnlock;
        shown.rewardPrediumUnlock = c.prediumUnlock;
        shown.rewardFreeRecived = c.freeRecived;
        shown.setButton();
        EXPECT_EQ(label(shown), term(c.label));
        EXPECT_EQ(shown.btnUnlock.get()->interactable(), c.interactable);
        if (kept) {
            log.clear();
            // The method is called directly, since the button takes no touches in this state. The
            // marker proves that setButton left the old action in place.
            shown.BtnTakeReward();
            EXPECT_TRUE(log.contains("kept action"));
        } else if (std::string(c.claim) == "buy") {
            log.clear();
            shown.BtnTakeReward();
            EXPECT_TRUE(log.contains("premium bought"));
        } else {
            EXPECT_EQ(claimOf(shown), c.claim);
        }
    }
}

TEST_F(IAP_DungeonTest, BuyingThePremiumOpensTheReachedTiersAndDisablesTheButton) {
    page->updateUI(pass30());
    // The bar shows the points over the last tier's point: 30 of 50 is 0.6.
    EXPECT_FLOAT_EQ(page->LoadingBar.get()->fillAmount(), 30.0f / 50.0f);
    EXPECT_TRUE(page->btnPredium.get()->interactable());
    EXPECT_EQ(claimOf(row(0)), "\"0\"");
    EXPECT_EQ(claimOf(row(1)), "\"0\"");
    EXPECT_EQ(label(row(2)), term("LB_UnlockMore"));

    // Taking the free reward of tier 10 leaves just its premium reward, which is not owned yet, so
    // the row now offers the purchase.
    page->HandleGetReward(10, ClaimType::NORMAL);
    EXPECT_EQ(label(row(0)), term("LB_UnlockMore"));
    // The purchase belongs to the whole pass, so its point is 0 and matches no tier. The reached
    // rows then differ by what was taken before: row 0 has its free reward and claims "1", row 1
    // has neither and claims "2". Row 2 is not reached and stays closed.
    page->HandleGetReward(0, ClaimType::ACTIVE_PREDIUM);
    EXPECT_EQ(claimOf(row(0)), "\"1\"");
    EXPECT_EQ(claimOf(row(1)), "\"2\"");
    EXPECT_EQ(label(row(2)), term("LB_UnlockMore"));
    EXPECT_FALSE(page->btnPredium.get()->interactable());
    // The page's own pass must change with the rows, because later updates read their flags from
    // there.
    EXPECT_EQ(page->iAPDungeon.rewardPrediumUnlock, (std::vector<bool>{true, true, false}));
}

TEST_F(IAP_DungeonTest, TouchingATiersFreeRewardAsksForItsInformation) {
    page->updateUI(pass30());
    log.clear();
    row(1).NormalItem.get()->getComponent<engine::Button>()->click();
    // MON1000 is no special item: the information popup only logs it.
    EXPECT_TRUE(log.contains("Error Get id Item Info: MON1000"));
}

TEST_F(IAP_DungeonTest, ABothTracksClaimShowsOnePopupPremiumFirst) {
    M_IAPDungeon owned = pass30();
    owned.isUnlockPredium = true;
    // Owning the premium opens the reached tiers only, so the third entry stays false.
    owned.rewardPrediumUnlock = {true, true, false};
    page->updateUI(owned);
    // The row is found by the tier's point, not by an index: 30 is the second tier, row 1. The
    // text "2" parses to the claim of both tracks.
    page->HandleGetReward(30, IAP_DungeonItem::parseClaimType("2"));
    const auto open = popups();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(rewardIds(*open.front()), (std::vector<std::string>{"MON1001", "MON1000"}));
    EXPECT_EQ(label(row(1)), term("AlreadyRecived"));
    EXPECT_FALSE(row(1).btnUnlock.get()->interactable());
}

TEST_F(IAP_DungeonTest, APassOnSaleShowsBothPricesAndClaimsWithTheSaleId) {
    M_IAPDungeon sale = pass30();
    sale.isSale = true;
    page->updateUI(sale);
    const auto* price =
        page->btnPredium.get()->gameObject()->getComponentInChildren<engine::Text>();
    // The sale price stands on the first line and the regular price is struck through on the
    // second.
    EXPECT_EQ(price->text(), "<align=center><color=#80FEFF>$4.99\n<color=#FFF><s>$9.99");
    // The rows get the id with "_sale" added, so their claims name the pass as it was sold.
    EXPECT_EQ(row(0).id, "prestige1_sale");
}

TEST_F(IAP_DungeonTest, TheJourneyProgressTextColoursWhatIsStillMissing) {
    // While points are missing, the target has a colour of its own. Once it is reached, both
    // numbers share one colour and the points are capped at the target, so 12 of 10 reads 10/10.
    EXPECT_EQ(IAP_DungeonItem::progressText(7, 10),
              " <color=#83F6CD>7/</color><color=#EF0403>10</color>");
    EXPECT_EQ(IAP_DungeonItem::progressText(12, 10), " <color=#83F6CD>10/10</color>");
    M_IAPDungeon pass = pass30();
    pass.IDTab = "tab45";
    pass.Point = 12;
    pass.isUnlockPredium = true;
    // 12 points reach the tier at 10 but not the one at 30, so one premium entry is open.
    pass.rewardPrediumUnlock = {true, false, false};
    journey->updateUI_45(pass);
    EXPECT_TRUE(row(0, journey).btnUnlock.get()->interactable());
    EXPECT_EQ(label(row(1, journey)), term("Collect"));
    EXPECT_EQ(row(0, journey).txtChapterReach.get()->text(), " <color=#83F6CD>10/10</color>");
}

TEST_F(IAP_DungeonTest, TheCountdownStepsByTheTimeLeft) {
    // Three days and two hours step by the hour, five hours by the minute and fifty minutes by the
    // second. Eight days give 0, which means no countdown at all.
    EXPECT_EQ(IAP_Dungeon::countdownStep(3 * 86400 + 2 * 3600), 3600);
    EXPECT_EQ(IAP_Dungeon::countdownStep(5 * 3600), 60);
    EXPECT_EQ(IAP_Dungeon::countdownStep(50 * 60), 1);
    EXPECT_EQ(IAP_Dungeon::countdownStep(8 * 86400), 0);
}

TEST_F(IAP_DungeonTest, TheCountdownAsksForTheTabOnceAtZero) {
    // The tab id is set first, because it is what the countdown asks for when it ends.
    page->iAPDungeon.IDTab = "tab43";
    page->Mec_CountDown(2, {});
    engine::Time::setTimeScale(3.6f);  // 1.2 s a frame
    // Four frames are 4.8 seconds, well past the two that were set, so a countdown that kept
    // asking after zero would show up as a second request.
    for (int i = 0; i < 4; ++i) engine::Engine::frame(engine::Time::kMaximumDeltaMicros);
    engine::Time::setTimeScale(1.0f);
    EXPECT_EQ(sent(30000, "tab43"), 1);
}

TEST_F(IAP_DungeonTest, AResetOfZeroShowsZeroSecondsAndAsksNothing) {
    // A pass whose reset is already zero must write that and stay quiet; a request here could
    // bring back the same answer and repeat without end.
    M_IAPDungeon pass = pass30();
    pass.TimeReset = 0;
    page->updateUI(pass);
    engine.step(3);
    EXPECT_EQ(page->RefreshText.get()->text(),
              IAP_ContentPacket::countdownText(IAP_ContentPacket::refreshLabel(), {}));
    EXPECT_EQ(sent(30000, "tab43"), 0);
}

TEST_F(IAP_DungeonTest, APassWithoutTiersFillsNothingAndLogsNoRow) {
    M_IAPDungeon empty = pass30();
    // The flag lists keep their three entries while the tiers are gone, so the page must go by the
    // tiers and not reach for rows from the flags.
    empty.listAchievment.clear();
    // There is no last tier to divide by, so the fill is 0 by rule and not the result of a
    // division.
    EXPECT_FLOAT_EQ(IAP_Dungeon::barFill(empty), 0.0f);
    page->updateUI(empty);
    EXPECT_FLOAT_EQ(page->LoadingBar.get()->fillAmount(), 0.0f);
    EXPECT_EQ(log.errors(), 0);
}

}  // namespace
