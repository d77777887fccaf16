// The ascension result panel: the before and after columns and the cards' flights.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include "AscensionFixture.h"

#include "heroes/AscendProcess.h"
#include "platform/anim/Animator.h"
#include "shell/Bezier.h"

namespace {

using HeroPtr = std::shared_ptr<M_HeroCache>;

// Opens the ascension screen over three owned heroes, taps a two-star target and its two
// materials, and then examines the result panel without sending a request. panel() puts the screen
// into its pending state and switches the panel on; the tests read the columns from there, or run
// the engine's clock so that the card flights and the splash play. The heroes have to be owned
// before open(), because the taps go through their list cards, and the target is tapped first
// because the first choice is the hero to ascend.
class AscendProcessTest : public ascension_fixture::AscensionTest {
protected:
    void SetUp() override {
        AscensionTest::SetUp();
        // The level caps of star 2 and star 3, which the panel shows as "60" before and "80"
        // after.
        manager->HeroMaxLevelConfig.add(2, 60);
        manager->HeroMaxLevelConfig.add(3, 80);
        require(3, {need("same", 2, 1), need("diff", 2, 1)});
        target = own("t", 10, "A", 2);
        own("m1", 1, "A", 2);
        own("m2", 1, "B", 2);
        open();
        tap(target);
        tap(CacheManager::Heros.Get("m1"));
        tap(CacheManager::Heros.Get("m2"));
    }
    AscendProcess& panel() {
        AscendProcess* shown = screen->resultPanel.get();
        // Set before the panel is switched on, so that the screen is already waiting for the
        // result when the sequence ends.
        screen->resultPending = true;  // as after the reply
        shown->gameObject()->setActive(true);
        return *shown;
    }
    HeroPtr target;
};

TEST_F(AscendProcessTest, TheColumnsReadTheCapsAtStarAndStarPlusOne) {
    AscendProcess& shown = panel();
    EXPECT_EQ(shown.target, target);
    ASSERT_TRUE(shown.m_Hero);
    // The after column comes from a second hero record, one star above the target's 2.
    EXPECT_EQ(shown.m_Hero->star, 3);
    EXPECT_EQ(shown.BmaxLv->text(), "60");
    EXPECT_EQ(shown.AmaxLv->text(), "80");
    EXPECT_EQ(shown.Bhp->text(), AscendProcess::numberText(target->health));
    EXPECT_EQ(shown.Ahp->text(), AscendProcess::numberText(shown.m_Hero->health));
    EXPECT_GT(shown.m_Hero->health, target->health);
}

TEST_F(AscendProcessTest, BothPowersIncludeTheSharedWornItems) {
    addEquipKind("E1", 1, {{0, 10.0f}});
    // Worn before panel() is called, so that the item is on when the columns are filled.
    worn(target, "neck", "E1", 250);
    AscendProcess& shown = panel();
    EXPECT_EQ(shown.m_Hero->listItem.at(1), target->listItem.at(1)) << "the same item record";
    // getPowerHero() leaves the item's 250 out, so it is added to both sides.
    EXPECT_EQ(shown.Bpower->text(), std::to_string(Stat::getPowerHero(*target) + 250));
    EXPECT_EQ(shown.Apower->text(), std::to_string(Stat::getPowerHero(*shown.m_Hero) + 250));
    EXPECT_EQ(AscendProcess::caclHeroPower(*target), target->power);
}

TEST_F(AscendProcessTest, TheCardsFlyFromTheirPlacesToEndPointsZeroToTwo) {
    AscendProcess& shown = panel();
    engine.runFor(0.15);  // the cards appear after 0.1 s
    Bezier& curves = *shown.bezier.get();
    // One flight for each chosen card: the target and its two materials.
    ASSERT_EQ(curves.prfTypeNum, 3);
    ASSERT_EQ(curves.pointEnd.size(), 3u);
    const auto cards = shown.heroesRequire->transform()->children();
    ASSERT_EQ(cards.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(curves.pointStart[i]->transform()->position(), cards[i]->position());
        EXPECT_EQ(curves.pointEnd[i]->transform()->position(),
                  shown.endPoints[i]->transform()->position());
        ASSERT_NE(curves.prf[i], nullptr);
    }
    // If the end points coincided, the comparisons in the loop could not tell one card's goal from
    // another's.
    EXPECT_NE(shown.endPoints[0]->transform()->position(),
              shown.endPoints[2]->transform()->position());
    // Long enough for the flights, the effect and the screen's handling of the result.
    engine.runFor(4.0);
    EXPECT_EQ(curves.prfTypeNum, 0) << "the added flights are dropped at the end";
    EXPECT_TRUE(shown.ascendEffectPlayed);
    EXPECT_EQ(target->star, 3) << "the screen applied the result";
}

TEST_F(AscendProcessTest, TheLandedCardsSetOffTheSplashOnce) {
    AscendProcess& shown = panel();
    engine::Animator* splash = shown.splash.get();
    ASSERT_NE(splash, nullptr) << "the panel's template makes the splash";
    std::vector<std::string> entered;
    // The listener writes to a local by reference, so the engine may only run while `entered` is
    // in scope.
    splash->onStateEnter.add([&entered](std::string_view state) { entered.emplace_back(state); });
    engine.runFor(0.15);
    // At 0.15 s the cards have only just appeared, so a splash here would have been set off by the
    // panel's opening and not by a landing.
    EXPECT_EQ(std::count(entered.begin(), entered.end(), "Splash"), 0) << "before the flights";
    engine.runFor(4.0);
    ASSERT_TRUE(shown.ascendEffectPlayed);
    EXPECT_EQ(std::count(entered.begin(), entered.end(), "Splash"), 1);
    EXPECT_EQ(splash->currentStateName(), "Idle") << "one pass, then back";
}

}  // namespace
