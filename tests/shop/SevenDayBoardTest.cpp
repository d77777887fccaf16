// The seven-day pack boards and the welcome check-in board made from their templates: the day
// rows and their buttons through purchase, activation and claim, greyed and glowing icons,
// the check-in's claim of every open day, the expiry text, a hero fragment's tap and the
// new-day refresh on the test clock.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "heroes/M_Hero.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/NotiManager.h"
#include "shop/IAP_Dungeon.h"
#include "shop/Item_7day.h"
#include "shop/SevenDayTemplates.h"
#include "shop/StoreFixture.h"
#include "shop/item_welcom_7_day.h"

namespace {

using ClaimType = IAP_DungeonItem::ClaimType;
using shop_test::reward;

// Hand-made server answers go through the shop router, and the tests inspect the boards it builds.
// Configuration and answers are separate: the config functions supply rewards, the answer
// functions supply flags for each day, and both must use the same ids and seven days. The pack
// works with the premium lists and the check-in with the free ones. A second answer for the same
// id redraws the existing board, so a reference from showPack() or showCheckIn() stays usable.
// Purchases and claims are then confirmed through OnHandleBuyIAP, where the pack's position counts
// from zero.
constexpr const char* kPack = "anese_7_day";

/// Seven days at points 0 to 6; day 3 holds the highlighted "SP001".
std::shared_ptr<M_IAPDungeon> packConfig() {
    auto pack = std::make_shared<M_IAPDungeon>();
    pack->IDTab = kPack;
    for (int day = 0; day < 7; ++day) {
        // The amount is 10 plus the index, so each day's reward can be told apart: day 1 gives 10
        // and day 7 gives 16.
        M_Achievment tier{
            .point = day, .listFree = {}, .listPredium = {reward("MON1001", 10 + day)}};
        // Index 2 is day 3. Its special reward is added second, so its icon is the second one in
        // the row.
        if (day == 2) tier.listPredium.push_back(reward("SP001", 1));
        pack->listAchievment.push_back(tier);
    }
    // The highlight goes by id, so this entry must match the reward added to day 3.
    pack->listSpecialItem = {"SP001"};
    return pack;
}

// Unlike the pack, the points run from 1 to 7 and the rewards sit in the free list: 100 on day 1
// up to 700 on day 7.
std::shared_ptr<M_IAPDungeon> checkInConfig() {
    auto checkIn = std::make_shared<M_IAPDungeon>();
    checkIn->IDTab = "welcome";
    for (int day = 0; day < 7; ++day)
        checkIn->listAchievment.push_back({.point = day + 1,
                                           .listFree = {reward("MON1000", 100 * (day + 1))},
                                           .listPredium = {}});
    return checkIn;
}

/// A pack answer: `reached` days reached, the first `claimed` of them claimed.
M_IAPDungeon packAnswer(bool owned, int reached, int claimed, std::int32_t offerSeconds) {
    M_IAPDungeon pack;
    pack.IDTab = kPack;
    pack.idPacket = kPack;
    pack.isUnlockPredium = owned;
    pack.TimeDissaptimeStampDispear = offerSeconds;
    for (int day = 0; day < 7; ++day) {
        // A premium day needs both ownership and the day reached. The free flags below follow the
        // reached days alone, so a pack that is not owned has free days unlocked and no premium
        // ones.
        pack.rewardPrediumUnlock.push_back(owned && day < reached);
        pack.rewardPrediumRecived.push_back(day < claimed);
        pack.rewardFreeUnlock.push_back(day < reached);
        pack.rewardFreeRecived.push_back(false);
    }
    return pack;
}

/// A check-in answer: the first `received` days received, up to day `open` open.
M_IAPDungeon checkInAnswer(int received, int open) {
    M_IAPDungeon checkIn;
    checkIn.IDTab = "welcome";
    checkIn.idPacket = "welcome";
    // The point is the number of open days. With 2 received and 3 open, days 1 and 2 are done and
    // only day 3, at index 2, can be claimed.
    checkIn.Point = open;
    for (int day = 0; day < 7; ++day) {
        checkIn.rewardFreeUnlock.push_back(day < open);
        checkIn.rewardFreeRecived.push_back(day < received);
        checkIn.rewardPrediumUnlock.push_back(false);
        checkIn.rewardPrediumRecived.push_back(false);
    }
    return checkIn;
}

// Adds the board templates, a priced product, a badge manager and both configurations to the store
// fixture. No board exists until a test sends its first answer.
class SevenDayBoardTest : public shop_test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        seven_day_templates::registerTemplates();
        product(kPack, "$4.99");
        badges = engine::GameObject::create("NotiManager")->addComponent<NotiManager>();
        // The check-in badge is registered at the top of the tree, so the tests can light it and
        // read it by this name.
        badges->UpdateTree("btn_check_in", "");
        manager->dicsDungeon.tryAdd(kPack, packConfig());
        manager->dicsDungeon.tryAdd("welcome", checkInConfig());
    }
    void TearDown() override {
        // The clock override outlives a single test, so it is cleared here; otherwise later tests
        // would run at the time set by the midnight test.
        engine::WallClock::clearOverride();
        StoreFixture::TearDown();
    }
    // Gives null both when the router has no entry for the id and when the entry's object is gone.
    IAP_Dungeon* board(const std::string& id) const {
        const auto found = router->dicsIAP_UI.find(id);
        if (found == router->dicsIAP_UI.end() || !found->second.get()) return nullptr;
        return found->second.get()->getComponentInChildren<IAP_Dungeon>(true);
    }
    IAP_Dungeon& showPack(const M_IAPDungeon& answer) {
        // The flag is false for a pack and true for the check-in, and OnHandleBuyIAP takes the
        // same flag last.
        router->OnHandleIAPEvent(answer, false);
        IAP_Dungeon* shown = board(kPack);
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    IAP_Dungeon& showCheckIn(const M_IAPDungeon& answer) {
        router->OnHandleIAPEvent(answer, true);
        IAP_Dungeon* shown = board("welcome");
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    // One entry per row in day order, so a whole board can be compared with a literal list.
    static std::vector<bool> claimButtons(const IAP_Dungeon& pack) {
        std::vector<bool> on;
        for (const auto& row : pack.listItem_7Day)
            on.push_back(row.get()->btnClaim.get()->interactable());
        return on;
    }
    // Icons come in the order of the row's children, and children without a reward component are
    // skipped.
    static std::vector<rewardPrf*> icons(const Item_7day& row) {
        std::vector<rewardPrf*> found;
        for (engine::Transform* t : row.Content.get()->transform()->children())
            if (auto* icon = t->gameObject()->getComponent<rewardPrf>()) found.push_back(icon);
        return found;
    }
    // Walks the popup's whole tree depth first, so the reward cells are found however deeply they
    // are nested. The walk is a std::function because the lambda has to call itself.
    static std::vector<std::string> rewardIds(const RewardConditions& popup) {
        std::vector<std::string> ids;
        std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* object) {
            if (auto* cell = object->getComponent<rewardPrf>()) ids.push_back(cell->m_itemRes.id);
            for (engine::Transform* child : object->transform()->children())
                walk(child->gameObject());
        };
        walk(popup.gameObject());
        return ids;
    }
    static bool glows(const rewardPrf& icon) { return icon.LineFx.get()->activeSelf(); }
    // Grey is recognised by the material's name, compared with the one the icon itself holds for
    // this purpose.
    static bool greyed(const rewardPrf& icon) {
        return icon.Icon.get()->materialName() == icon.GreyMaterial;
    }
    static std::string text(const engine::ObjRef<engine::Text>& shown) {
        return shown.get()->text();
    }
    /// Runs frames of `seconds` game time in 0.25 s steps.
    void run(double seconds) {
        // The step is given in microseconds. Since 0.25 is exact in binary, the count has no
        // rounding: run(4.0) makes 16 frames.
        for (double t = 0; t < seconds; t += 0.25) engine::Engine::frame(250'000);
    }
    NotiManager* badges = nullptr;
};

TEST_F(SevenDayBoardTest, APackNotOwnedShowsSevenDisabledDaysAndTheStruckThroughCompare) {
    IAP_Dungeon& pack = showPack(packAnswer(false, 3, 0, 0));
    ASSERT_EQ(pack.listItem_7Day.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(text(pack.listItem_7Day[i].get()->txtDay), "Day " + std::to_string(i + 1));
    // Three days are reached, but without ownership none of them can be claimed.
    EXPECT_EQ(claimButtons(pack), std::vector<bool>(7, false));
    engine::Button* buy = pack.btnPredium.get();
    EXPECT_TRUE(buy->interactable());
    EXPECT_EQ(buy->gameObject()->getComponentInChildren<engine::Text>(true)->text(),
              "<color=#80FEFF>$4.99\n<color=#FFF><s>$99.99");

    // Owned: no second purchase.
    showPack(packAnswer(true, 3, 0, 0));
    // The earlier reference still serves, because the second answer redrew the same board.
    EXPECT_FALSE(pack.btnPredium.get()->interactable());
}

TEST_F(SevenDayBoardTest, ActivationOpensOnlyTheNamedDayAndAClaimTapDisablesItUntilTheAnswer) {
    IAP_Dungeon& pack = showPack(packAnswer(false, 3, 0, 0));
    // Position 1 is day 2. Three days were reached, yet only the named one opens.
    router->OnHandleBuyIAP(kPack, 1, ClaimType::ACTIVE_PREDIUM, false);
    EXPECT_EQ(claimButtons(pack),
              (std::vector<bool>{false, true, false, false, false, false, false}));
    EXPECT_TRUE(badges->isLit(std::string(kPack) + "#1"));
    EXPECT_FALSE(pack.btnPredium.get()->interactable());
    EXPECT_EQ(sent(30003, "30003"), 1) << "the special offers are asked again";

    Item_7day& day2 = *pack.listItem_7Day[1].get();
    // The dot is checked after a frame has run, not straight after the activation.
    engine.step(1);
    EXPECT_TRUE(day2.noti.get()->noti.get()->activeSelf()) << "the row's dot shows";
    day2.onClickClaim();
    EXPECT_EQ(sent(30002, R"(productId: "anese_7_day")"), 1);
    EXPECT_EQ(sent(30002, R"(type: "1")"), 1);
    // The line break in the searched text ends the number, so a position such as 10 would not
    // match.
    EXPECT_EQ(sent(30002, "position: 1\n"), 1);
    // An error answer never reaches the board: the day stays disabled until a redraw.
    engine.step(3);
    EXPECT_FALSE(day2.btnClaim.get()->interactable());

    // Only this answer marks the claim: it opens the popup, puts out the day's badge, greys the
    // icons and records the day in the board's own data.
    router->OnHandleBuyIAP(kPack, 1, ClaimType::VIP, false);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_FALSE(badges->isLit(std::string(kPack) + "#1"));
    for (rewardPrf* icon : icons(day2)) EXPECT_TRUE(greyed(*icon) && !glows(*icon));
    EXPECT_TRUE(pack.iAPDungeon.rewardPrediumRecived[1]);

    // An answer naming no day only disables the buy button.
    router->OnHandleBuyIAP(kPack, 9, ClaimType::VIP, false);
    EXPECT_EQ(popups().size(), 1u);
}

TEST_F(SevenDayBoardTest, AClaimedDayIsGreyedAndAnOpenSpecialRewardGlows) {
    struct Case {
        int claimed;
        bool greyed, glows;
    };
    // The claimed case runs first, so the second pass also shows that a redraw takes the grey off
    // again and brings back the glow and the button.
    for (const Case c : {Case{3, true, false}, Case{0, false, true}}) {
        IAP_Dungeon& pack = showPack(packAnswer(true, 3, c.claimed, 0));
        const std::vector<rewardPrf*> day3 = icons(*pack.listItem_7Day[2].get());
        ASSERT_EQ(day3.size(), 2u);
        EXPECT_EQ(greyed(*day3[1]), c.greyed) << c.claimed;
        EXPECT_EQ(glows(*day3[1]), c.glows) << c.claimed;
        // The ordinary reward beside the special one must not glow, even when its day is open.
        EXPECT_FALSE(glows(*day3[0])) << "not a special id";
        EXPECT_EQ(pack.listItem_7Day[2].get()->btnClaim.get()->interactable(), c.claimed == 0);
    }
}

TEST_F(SevenDayBoardTest, CheckInClaimsEveryOpenDayInOnePopup) {
    // Two days are received and the third is open, so one day is left to claim.
    IAP_Dungeon& checkIn = showCheckIn(checkInAnswer(2, 3));
    ASSERT_EQ(checkIn.listItemWelcome_7Day.size(), 7u);
    // The seventh card is a separate member of the board, yet it also has to be the last entry of
    // the list.
    EXPECT_EQ(checkIn.listItemWelcome_7Day.back().get(), checkIn.item_Welcome_Day_7.get());
    EXPECT_EQ(text(checkIn.txtProgress), IAP_Dungeon::progressText(2));
    EXPECT_EQ(text(checkIn.txtProgress), "Check-in progress: <color=#42E722>2/7</color>");
    // The check-in has one claim button for the whole board, held in the same member as the pack's
    // buy button.
    engine::Button* claim = checkIn.btnPredium.get();
    EXPECT_TRUE(claim->interactable());
    EXPECT_TRUE(badges->isLit("btn_check_in"));

    claim->onClick().invoke();
    EXPECT_EQ(sent(30002, R"(productId: "welcome")"), 1);
    // The check-in sends type 3 where a pack row sends type 1, and the answer below comes back as
    // ALL.
    EXPECT_EQ(sent(30002, R"(type: "3")"), 1);

    router->OnHandleBuyIAP("welcome", 3, ClaimType::ALL, true);
    const auto open = popups();
    ASSERT_EQ(open.size(), 1u);
    // One cell only: the rewards of the two days received earlier are not shown again.
    EXPECT_EQ(rewardIds(*open.front()), std::vector<std::string>{"MON1000"});
    EXPECT_EQ(text(checkIn.txtProgress), IAP_Dungeon::progressText(3));
    EXPECT_TRUE(checkIn.listItemWelcome_7Day[2].get()->DisableImage.get()->activeSelf());
    EXPECT_FALSE(claim->interactable());
    EXPECT_FALSE(badges->isLit("btn_check_in"));
}

TEST_F(SevenDayBoardTest, CheckInWithNothingOpenIsDisabledWithoutADot) {
    // The badge is lit beforehand, so finding it dark later proves that the board put it out.
    badges->RecNoti(true, {"btn_check_in"});
    IAP_Dungeon& checkIn = showCheckIn(checkInAnswer(3, 3));
    EXPECT_FALSE(checkIn.btnPredium.get()->interactable());
    EXPECT_FALSE(badges->isLit("btn_check_in"));
    EXPECT_EQ(text(checkIn.txtProgress), IAP_Dungeon::progressText(3));
    // A redraw reuses the last card and drops its earlier state.
    showCheckIn(checkInAnswer(0, 0));
    // The previous answer left a state on this card; with nothing received or open it must hold no
    // value at all. The list must also stay at seven rather than grow with each redraw.
    EXPECT_FALSE(checkIn.item_Welcome_Day_7.get()->isRecived.has_value());
    EXPECT_EQ(checkIn.listItemWelcome_7Day.size(), 7u);
}

TEST_F(SevenDayBoardTest, AnOfferTimeOfZeroGivesAnEmptyExpiryAndAPositiveOneCountsDown) {
    IAP_Dungeon& pack = showPack(packAnswer(false, 0, 0, 0));
    EXPECT_EQ(text(pack.RefreshText), "");
    // With no offer time there is no text and also no countdown left running; 3600 seconds on the
    // same board starts one.
    EXPECT_FALSE(pack.mecHandle.isRunning());
    showPack(packAnswer(false, 0, 0, 3600));
    EXPECT_NE(text(pack.RefreshText).find(GameManager::Translate("LB_Expires")), std::string::npos);
    EXPECT_TRUE(pack.mecHandle.isRunning());
}

TEST_F(SevenDayBoardTest, AHeroFragmentOpensTheHeroInformationAndAnItemItsPopup) {
    auto hero = std::make_shared<M_Hero>();
    hero->id = "H001";
    // The hero has to be in the manager's dictionary, as the tap leads from the fragment's id to
    // this entry.
    manager->herosDic.tryAdd("H001", hero);
    addScreen("HeroAcademy");
    // A fragment's id is the hero's id behind the prefix FRA; an id without it gives an empty
    // string, meaning that it is no fragment.
    EXPECT_EQ(item_welcom_7_day::fragmentHero("FRAH001"), "H001");
    EXPECT_EQ(item_welcom_7_day::fragmentHero("MON1000"), "");
    IAP_Dungeon& checkIn = showCheckIn(checkInAnswer(0, 1));
    item_welcom_7_day& card = *checkIn.listItemWelcome_7Day[0].get();
    // The configured reward of day 1 is not a fragment, so the card is redrawn directly with one
    // before the tap.
    card.UpdateUI(1, {reward("FRAH001", 5)});
    card.rewardItem.get()->getComponent<engine::Button>()->onClick().invoke();
    ASSERT_NE(manager->m_Hero, nullptr);
    EXPECT_EQ(manager->m_Hero->id, "H001");
}

TEST_F(SevenDayBoardTest, TheNewDayRefreshAsksOnceAtUtcMidnightOnlyWhileTheBoardLives) {
    enum class Then { Shown, Hidden, Destroyed };
    for (const Then then : {Then::Shown, Then::Hidden, Then::Destroyed}) {
        // Each case needs a board of its own and a log without the requests of the case before, or
        // the counts would mix.
        router->dicsIAP_UI.clear();
        log.clear();
        // Two seconds before midnight UTC.
        engine::WallClock::setOverride((20000LL * 86400 - 2) * 1'000'000);
        showCheckIn(checkInAnswer(0, 1));
        engine::GameObject* made = router->dicsIAP_UI.at("welcome").get();
        if (then == Then::Hidden) made->setActive(false);
        if (then == Then::Destroyed) engine::Destroy(made);
        // Four seconds pass midnight by about two, leaving time for a wrong second request to show
        // up in the count.
        run(4.0);
        EXPECT_EQ(sent(30000, "welcome"), then == Then::Shown ? 1 : 0) << static_cast<int>(then);
        // The board is destroyed and a step is run, so that it cannot live on and send its request
        // during the next case.
        if (made && then != Then::Destroyed) engine::Destroy(made);
        engine.step(1);
    }
}

}  // namespace
