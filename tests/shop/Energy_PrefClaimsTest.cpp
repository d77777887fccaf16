// The energy box's daily claims: the VIP gates, the claim answer's fly and count-up, the
// time-to-full text, the local new-day reset and the claimed offers' countdown.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ShopStartupInPlace.h"
#include "data/CacheManager.h"
#include "data/ServerRequests.h"
#include "items/bag/BagHandle.h"
#include "platform/core/Templates.h"
#include "platform/l10n/Localization.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Bezier.h"
#include "shell/DialogConfirm.h"
#include "shell/GameManager.h"
#include "shell/ShellFixture.h"
#include "shop/EnergyPrefTemplate.h"
#include "shop/Energy_Pref.h"
#include "support/game/ServerDoors.h"

namespace {

// Opens the energy box inside the shell and follows a claim from the button to the count-up.
// BuyEnergy sends a request, which the replaced request door records in claims. Nothing replies by
// itself, so a test calls answer() to push the reply through BagHandle::onMessage, which updates
// the cached energy and offers and, if the box is visible, starts its animation. Energy, VIP times
// and offer counts are static in CacheManager, so tests set them directly and the box picks them
// up when it opens, ticks or gets an answer.
class EnergyClaims : public shell_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        GameManager::setLocalization(&terms);
        previousDoor = testing_support::replaceDoor(
            [this](const std::string& extension, const engine::ParamObject& params) {
                // Other requests pass through unrecorded, so the size of claims counts energy
                // claims alone.
                if (extension == "bag" && params.getInt("cmdid") == 20028)
                    claims.push_back(params.getText("id"));
            });
        shopStartup.emplace();
        // A value of -1 means no membership, so a test starts with both VIP gates shut unless it
        // opens one.
        CacheManager::TimeVip_ArchMage = -1;
        CacheManager::TimeVip_Protector = -1;
        CacheManager::dicsEnergyCanBuy = {{"free", 1}, {"0", 1}, {"1", 1}};
    }
    void TearDown() override {
        shopStartup.reset();
        // The installed door captures this fixture, so it must be swapped out before the fixture
        // dies.
        testing_support::replaceDoor(previousDoor);
        CacheManager::dicsEnergyCanBuy.clear();
        CacheManager::TimeVip_ArchMage = -1;
        CacheManager::TimeVip_Protector = -1;
        // Localization was given the address of a member, so the pointer is cleared while that
        // member still exists.
        GameManager::setLocalization(nullptr);
        ShellFixture::TearDown();
    }
    Energy_Pref* openBox() {
        // Gives null when no object could be made, hence the ASSERT_NE in tests that go on to use
        // the box.
        engine::GameObject* made = engine::Instantiate(shop_templates::kEnergyBox, nullptr);
        return made ? made->getComponent<Energy_Pref>() : nullptr;
    }
    static void energy(int point, int max, int timeR) {
        CacheManager::EnergyPoint = point;
        CacheManager::EnergyPointMax = max;
        CacheManager::EnergyTimeR = timeR;
        // Missing points times the seconds per point: 59 of 60 at 90 s gives 90. Above the cap the
        // product is negative, so 65 of 60 at 60 s would give -300 and is held at 0.
        CacheManager::EnergyTimeFull = std::max(0, (max - point) * timeR);
    }
    // The reply names the offer but carries no amount, so the gain is settled on the receiving
    // side: the tests below see 25 points for "free" and 75 for "0".
    static void answer(const char* id) {
        engine::ParamObject reply;
        reply.putInt("cmdid", 20028);
        reply.putShort("ec", 0);
        reply.putText("id", id);
        BagHandle::onMessage(reply);
    }
    bool confirmShown() const { return shown(manager->NotiConfirmPrf); }

    engine::Localization terms{std::filesystem::path(QUORLITH_SOURCE_DIR) / "content" /
                               "Localization"};
    ServerRequests::Door previousDoor;
    std::optional<shop_test::ShopStartupInPlace> shopStartup;
    std::vector<std::string> claims;
};

TEST_F(EnergyClaims, VipClaimsAreSentOnlyWithTheirMembership) {
    // Offer "0" passes with either membership, "1" needs the Protector one, and "free" needs none.
    // The unknown offer "2" is dropped silently, with neither a claim nor a dialog.
    const struct {
        int archMage;
        int protector;
        const char* offer;
        bool sent;
        const char* term;
    } cases[] = {{100, -1, "0", true, nullptr},       {100, -1, "1", false, "Energy_Vip2"},
                 {-1, 100, "0", true, nullptr},       {-1, 100, "1", true, nullptr},
                 {-1, -1, "0", false, "Energy_Vip1"}, {-1, -1, "1", false, "Energy_Vip2"},
                 {-1, -1, "free", true, nullptr},     {-1, -1, "2", false, nullptr}};
    Energy_Pref* box = openBox();
    ASSERT_NE(box, nullptr);
    for (const auto& c : cases) {
        CacheManager::TimeVip_ArchMage = c.archMage;
        CacheManager::TimeVip_Protector = c.protector;
        // A dialog left open by the previous case would make confirmShown() true for a case that
        // should show none.
        if (engine::GameObject* dialog = manager->NotiConfirmPrf.get()) dialog->setActive(false);
        claims.clear();
        box->BuyEnergy(c.offer);
        EXPECT_EQ(claims.size(), c.sent ? 1u : 0u) << c.offer << " " << c.archMage;
        if (c.sent) {
            EXPECT_EQ(claims[0], c.offer);
        }
        EXPECT_EQ(confirmShown(), c.term != nullptr) << c.offer << " " << c.archMage;
        if (c.term) {
            EXPECT_EQ(dialogOf(manager->NotiConfirmPrf).textNoti, GameManager::Translate(c.term));
            EXPECT_EQ(dialogOf(manager->NotiConfirmPrf).btnTxtYes, GameManager::Translate("Yes"));
        }
    }
}

TEST_F(EnergyClaims, AFreeClaimPassesTheCapAndCountsUpAfterAPause) {
    // Twenty points are missing at 60 s each, so the time to full starts at 1200 and has to drop
    // to 0 once the claim passes the cap.
    energy(40, 60, 60);
    Energy_Pref* box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textPoint->text(), "40/60");
    box->BuyEnergy("free");
    ASSERT_EQ(claims, std::vector<std::string>{"free"});
    answer("free");
    EXPECT_EQ(CacheManager::EnergyPoint, 65) << "claims may pass the cap";
    EXPECT_EQ(CacheManager::dicsEnergyCanBuy["free"], 0);
    EXPECT_EQ(CacheManager::EnergyTimeFull, 0);
    // The flight is set up with the gain, 65 - 40 = 25, not with the new total.
    EXPECT_EQ(box->bezier->numpfr, 25);
    // The pending gain and the buy flag are already cleared when the answer returns, although the
    // count-up has not begun.
    EXPECT_EQ(box->point, 0);
    EXPECT_FALSE(box->isBuy);
    EXPECT_FALSE(box->btnFree->activeSelf());
    EXPECT_TRUE(box->textFree->gameObject()->activeSelf());

    engine.runFor(0.25);
    EXPECT_EQ(box->textPoint->text(), "40/60") << "the count-up waits 0.3 s";
    // This makes 0.8 s since the answer, which is past the pause but before the end of the count,
    // so the shown number must lie strictly between old and new.
    engine.runFor(0.55);
    // stoi stops at the slash, so "52/60" would read as 52.
    const int midway = std::stoi(box->textPoint->text());
    EXPECT_GT(midway, 40);
    EXPECT_LT(midway, 65);
    EXPECT_GT(box->imgBar->fillAmount(), 40.0f / 60.0f);
    // At 1.4 s in total the count has finished. The text shows the true 65/60, while the bar,
    // whose ratio would be about 1.08, stays at 1.
    engine.runFor(0.6);
    EXPECT_EQ(box->textPoint->text(), "65/60");
    EXPECT_FLOAT_EQ(box->imgBar->fillAmount(), 1.0f) << "a full bar past the cap";
}

TEST_F(EnergyClaims, AClaimAnswerWhileTheBoxIsHiddenRunsNoAnimation) {
    energy(10, 60, 60);
    Energy_Pref* box = openBox();
    // A marker value: a flight for this claim would overwrite it with the gain of 75.
    box->bezier->numpfr = 7;
    box->gameObject()->setActive(false);
    answer("0");
    // The cache takes the points even though the box is hidden, 10 + 75 = 85; just the animation
    // is skipped.
    EXPECT_EQ(CacheManager::EnergyPoint, 85);
    EXPECT_FALSE(box->isBuy);
    EXPECT_EQ(box->point, 0);
    EXPECT_EQ(box->bezier->numpfr, 7) << "no icons set for a flight";
}

TEST_F(EnergyClaims, TheTimeToFullIsEmptyAtTheCap) {
    Energy_Pref* box = openBox();
    // Set after the box is open, so the text has to come from the cache at the tick and not from
    // values kept at opening.
    energy(60, 60, 60);
    // The argument is the seconds left until midnight; 5000 is far enough away to keep the new-day
    // reset out of this test.
    box->tickClock(5000.0);
    EXPECT_EQ(box->textClock->text(), "");
    // One missing point at 90 s gives the 00:01:30 expected below.
    energy(59, 60, 90);
    box->tickClock(5000.0);
    EXPECT_EQ(box->textClock->text(), "Full in 00:01:30");
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit, so the day part appears before a dot.
    CacheManager::EnergyTimeFull = 90061;
    EXPECT_EQ(Energy_Pref::calTimeFullEnergy(), "1.01:01:01");
    CacheManager::EnergyTimeFull = 0;
    EXPECT_EQ(Energy_Pref::calTimeFullEnergy(), "");
}

TEST_F(EnergyClaims, ATickJustBeforeMidnightResetsTheClaimsOnce) {
    // Offer "1" is left out on purpose: the reset must refill the entries that exist without
    // adding new ones.
    CacheManager::dicsEnergyCanBuy = {{"free", 0}, {"0", 0}};
    Energy_Pref* box = openBox();
    EXPECT_FALSE(box->btnFree->activeSelf());
    // Three seconds before midnight is still too early and 0.3 s is close enough, so the reset's
    // threshold lies between the two.
    box->tickClock(3.0);
    EXPECT_FALSE(box->isSetNewDay);
    box->tickClock(0.3);
    EXPECT_TRUE(box->isSetNewDay);
    EXPECT_EQ(CacheManager::dicsEnergyCanBuy["free"], 1);
    EXPECT_EQ(CacheManager::dicsEnergyCanBuy["0"], 1);
    EXPECT_FALSE(CacheManager::dicsEnergyCanBuy.contains("1")) << "absent offers stay absent";
    EXPECT_TRUE(box->btnFree->activeSelf());
    EXPECT_FALSE(box->textFree->gameObject()->activeSelf());
    EXPECT_FALSE(box->btnVip2->activeSelf()) << "an absent offer keeps its view";
    box->tickClock(0.2);
    EXPECT_EQ(CacheManager::dicsEnergyCanBuy["free"], 1) << "once per box";
}

TEST_F(EnergyClaims, AClaimedOfferShowsTheCountdownToMidnight) {
    // The three offers cover three states: "free" is used up, "0" has claims left and keeps its
    // button, and "1" has no entry, which is shown like a claimed one.
    CacheManager::dicsEnergyCanBuy = {{"free", 0}, {"0", 2}};
    Energy_Pref* box = openBox();
    EXPECT_FALSE(box->btnFree->activeSelf());
    EXPECT_TRUE(box->textFree->gameObject()->activeSelf());
    EXPECT_TRUE(box->btnVip1->activeSelf());
    EXPECT_TRUE(box->textVip2->gameObject()->activeSelf()) << "a missing offer";
    // 3600 + 120 + 5.4 seconds; the fraction is dropped, giving 01:02:05.
    box->tickClock(3725.4);
    std::string term = GameManager::Translate("Refreshes_in");
    // The box shows the term without its colon and puts the time on a new line, so the expected
    // text is trimmed the same way.
    std::erase(term, ':');
    EXPECT_EQ(box->textFree->text(), term + "\n01:02:05");
}

}  // namespace
