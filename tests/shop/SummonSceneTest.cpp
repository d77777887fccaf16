// The summon reveal on the test clock: each rarity and mode's flip sequence, open-all keeping
// the back button locked until the last flip, new legendary kinds presented once per kind,
// the re-summon offer and its checks, answers with more or fewer ids than cards, the special
// card summon and a refused summon.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "TavernFixture.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaContent.h"
#include "shell/SoundManagers.h"
#include "shell/TutorialManage.h"
#include "shop/SummonPrices.h"
#include "shop/specialSummon.h"
#include "support/LogCapture.h"

namespace {

using tavern_fixture::TavernTest;
using testing_support::ScopedLogCapture;

// Cases summon through the tavern's banner cards, feed in the answer, and advance the test clock
// past the intro before touching the reveal's cards.
class SummonSceneTest : public TavernTest {
protected:
    /// The tavern open with the reveal showing for a summon of `count` from the normal banner.
    SummonScene& summon(std::int32_t count, const std::vector<std::string>& kinds) {
        // Thirty scrolls cover either a single or a ten summon, and they are in place before the
        // tavern opens.
        holdMoney("MON1008", 30);
        openTavern();
        if (count == 1)
            card(0).oneTimeSummon();
        else
            card(0).TenTimeSummon();
        receive(summonAnswer(kinds));
        // Cards can be opened once the intro has ended; the extra 0.05 seconds carries the clock
        // past that frame.
        engine.runFor(SummonScene::kIntroSeconds + 0.05);
        return reveal();
    }
    HeroSMcard& tenCard(std::size_t i) { return *reveal().SM10Arr[i].get(); }

    /// Frame times (seconds after the open) at which the card's clip first became `clip`
    /// and its trigger first became non-empty.
    struct Seen {
        std::optional<double> clipAt, triggerAt;
    };
    // Samples before stepping, so an effect that Open() has at once is recorded at time 0. Results
    // are accurate to one frame, and a value stays empty when its change never happens within the
    // given seconds.
    Seen watch(HeroSMcard& card, const std::string& clip, double seconds) {
        Seen seen;
        const double step = static_cast<double>(engine.frameMicros()) / 1e6;
        for (double t = 0.0; t <= seconds; t += step) {
            if (!seen.clipAt && card.clip == clip) seen.clipAt = t;
            if (!seen.triggerAt && !card.fxTrigger.empty()) seen.triggerAt = t;
            engine.step();
        }
        return seen;
    }
};

// A ten summon uses the single timings plus a fixed wait: 0.5 seconds for common and epic cards
// (0.83 becomes 1.33), and 1 second for legendary ones (2.7 becomes 3.7). The trigger does not
// always follow the flip: it comes 0.25 seconds after it for common cards, but before it for epic
// and legendary ones.
TEST_F(SummonSceneTest, EachRarityAndModeFlipsWithItsOwnDelays) {
    const struct {
        std::int32_t count;
        const char* kind;
        const char* trigger;
        const char* flip;
        double flipAt, triggerAt;
    } cases[] = {
        {1, "T0", "normal", "LatBai1", 0.0, 0.25}, {1, "T1", "epic", "LatBai1", 0.83, 0.5},
        {1, "L4", "legend", "LatBai1", 2.7, 0.0},  {10, "T0", "normal", "LatBai10", 0.5, 0.75},
        {10, "T2", "epic", "LatBai10", 1.33, 1.0}, {10, "L4", "legend", "LatBai10", 3.7, 1.0},
    };
    constexpr double kFrame = 0.021;  // one frame of the harness, and rounding
    for (const auto& c : cases) {
        // The answer holds one kind only, so the first card stands for the rest.
        SummonScene& shown = summon(c.count, std::vector<std::string>(c.count, c.kind));
        HeroSMcard& flipped = c.count == 1 ? *shown.SM1card.get() : tenCard(0);
        flipped.Open();
        // Half a second beyond the flip is enough to catch the common card's later trigger as
        // well.
        const Seen seen = watch(flipped, c.flip, c.flipAt + 0.5);
        ASSERT_TRUE(seen.clipAt && seen.triggerAt)
            << c.kind << " x" << c.count << " " << flipped.clip << " " << flipped.fxTrigger;
        EXPECT_NEAR(*seen.clipAt, c.flipAt, kFrame) << c.kind << " x" << c.count;
        EXPECT_NEAR(*seen.triggerAt, c.triggerAt, kFrame) << c.kind << " x" << c.count;
        EXPECT_EQ(flipped.fxTrigger, c.trigger);
        EXPECT_EQ(flipped.purpleBorder->activeSelf(), std::string(c.trigger) == "legend");
        // Each row needs a fresh tavern, and the old one is gone only after a frame has run.
        engine::Destroy(tavern->gameObject());
        engine.step();
    }
}

TEST_F(SummonSceneTest, OpenAllUnlocksBackOnlyAfterTheTenthFlipThenPresentsTheNewLegend) {
    SummonScene& shown = summon(10, {"T0", "T1", "L3", "T0", "T0", "T0", "T0", "T0", "L3", "L4"});
    EXPECT_FALSE(shown.backBtn->interactable());
    shown.Open();
    EXPECT_TRUE(shown.autoOpen);
    // Ten-summon flips start at 0.5 seconds for common and 1.33 for epic cards, but at 3.7 for the
    // three legendary ones, so at 1.5 seconds the count must still be short of ten.
    engine.runFor(1.5);  // the common and epic cards have flipped
    EXPECT_FALSE(shown.backBtn->interactable());
    EXPECT_LT(shown.count, 10);
    engine.runFor(3.0);  // every flip has ended
    EXPECT_EQ(shown.count, 10);
    EXPECT_TRUE(shown.backBtn->interactable());
    EXPECT_TRUE(shown.reSummonBtn->gameObject()->activeSelf());
    EXPECT_FALSE(shown.OpenBtn->gameObject()->activeSelf());
    // Two cards of the new kind L3: one presentation; L4 is above legendary.
    ASSERT_EQ(shown.listNewHero.size(), 1u);
    EXPECT_EQ(shown.listNewHero.front()->id, "L3");
    // The presentation is started through the manager, whose status and hero change once the last
    // card is done.
    EXPECT_EQ(manager->status, C_Enum::status::newHero);
    EXPECT_EQ(manager->m_Hero->id, "L3");
}

TEST_F(SummonSceneTest, AnOwnedLegendaryKindPlaysItsSequenceWithoutAPresentation) {
    // Ownership has to be recorded before the answer arrives, because that is what decides whether
    // a kind counts as new. The legendary flip itself plays either way.
    CacheManager::Heros.AddId({"L3"});
    SummonScene& shown = summon(1, {"L3"});
    shown.SM1card->Open();
    engine.runFor(4.0);
    EXPECT_EQ(shown.SM1card->fxTrigger, "legend");
    EXPECT_TRUE(shown.listNewHero.empty());
    EXPECT_NE(manager->status, C_Enum::status::newHero);
}

TEST_F(SummonSceneTest, ASingleNewLegendIsPresentedByItsOwnCheckWhenNotOpenedAll) {
    SummonScene& shown = summon(1, {"L3"});
    // Opens the card directly instead of through the scene's open-all, so the presentation has to
    // come from the card's own path. The open-all button is disabled at once.
    shown.SM1card->Open();
    EXPECT_FALSE(shown.OpenBtn->interactable());
    engine.runFor(4.0);
    EXPECT_EQ(manager->status, C_Enum::status::newHero);
    // The new kind is also entered among the owned ones, so a later summon of it would not be
    // presented again.
    EXPECT_NE(std::find(CacheManager::Heros.Ids().begin(), CacheManager::Heros.Ids().end(), "L3"),
              CacheManager::Heros.Ids().end());
}

TEST_F(SummonSceneTest, MoreIdsThanCardsDealTenAndFewerStillUnlockBack) {
    {
        ScopedLogCapture log;
        // Twelve ids for ten cards: the surplus is dropped and logged as an error, and the summon
        // continues.
        SummonScene& shown = summon(10, std::vector<std::string>(12, "T0"));
        EXPECT_EQ(shown.dealt, 10);
        EXPECT_GE(log.errors(), 1);
        engine::Destroy(tavern->gameObject());
        engine.step();
    }
    // With three ids the remaining cards are hidden, and the back button waits for the number
    // dealt, not for ten. Waiting for ten would lock the player in.
    SummonScene& shown = summon(10, {"T0", "T1", "T0"});
    EXPECT_EQ(shown.dealt, 3);
    EXPECT_FALSE(tenCard(3).gameObject()->activeSelf());
    shown.Open();
    engine.runFor(2.0);
    EXPECT_EQ(shown.count, 3);
    EXPECT_TRUE(shown.backBtn->interactable());
}

TEST_F(SummonSceneTest, ATenSummonTappedCardByCardUnlocksAfterTheLastAndShowsHeroInfo) {
    SummonScene& shown = summon(10, std::vector<std::string>(10, "T0"));
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_FALSE(shown.backBtn->interactable()) << i;
        tenCard(i).button->click();
        // Long enough for a common card's flip at 0.5 seconds and its trigger at 0.75 to finish
        // before the next tap.
        engine.runFor(1.5);
    }
    EXPECT_TRUE(shown.backBtn->interactable());
    EXPECT_FALSE(shown.autoOpen);
    tenCard(0).button->click();  // now the hero detail of its kind
    EXPECT_EQ(manager->status, C_Enum::status::showInfo);
}

TEST_F(SummonSceneTest, TheReSummonOfferAndItsChecks) {
    using summon_prices::canReSummon;
    using summon_prices::reSummonOffer;
    const M_Banner& normal = banner("0");
    // One scroll is enough to be offered a single re-summon for scrolls, but for ten the offer
    // changes only at 11: with exactly 10 it still shows 2700 of MON1000.
    const struct {
        std::int32_t count;
        std::int64_t scrolls;
        const char* icon;
        const char* cost;
    } offers[] = {
        {1, 0, "Sprites/moneys/MON1000", "280"},
        {1, 1, "Sprites/moneys/MON1008", "1"},
        {10, 10, "Sprites/moneys/MON1000", "2700"},
        {10, 11, "Sprites/moneys/MON1008", "10"},
    };
    for (const auto& o : offers) {
        const auto offer = reSummonOffer(normal, o.count, o.scrolls);
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->icon, o.icon) << o.count << " " << o.scrolls;
        EXPECT_EQ(offer->cost, o.cost) << o.count << " " << o.scrolls;
    }
    // The check takes the banner, the count, the scrolls and the MON1000 held, and either currency
    // alone may cover it. Unlike the offer, it accepts exactly 10 scrolls; 9 scrolls with 2699 is
    // one short on both.
    EXPECT_TRUE(canReSummon(normal, 10, 10, 0)) << "exactly 10 scrolls may summon ten";
    EXPECT_FALSE(canReSummon(normal, 10, 9, 2699));
    EXPECT_TRUE(canReSummon(normal, 1, 0, 280));
    EXPECT_FALSE(canReSummon(normal, 1, 0, 279));
    EXPECT_EQ(reSummonOffer(banner("3"), 10, 0)->icon, "Sprites/moneys/MON1009");
    // A banner id without prices gives no offer and cannot be summoned from, whatever is held.
    M_Banner unknown;
    unknown.id = "7";
    EXPECT_FALSE(reSummonOffer(unknown, 1, 0));
    EXPECT_FALSE(canReSummon(unknown, 1, 100, 100));
}

/// The shipped content folder, whose sound manifest knows the reveal's clips, for one scope.
struct ShippedSounds {
    // The previous member is initialised before this body runs, so it holds the old folder by the
    // time the new one is set.
    ShippedSounds() {
        engine::media::setContentFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content");
    }
    ~ShippedSounds() { engine::media::setContentFolder(previous); }
    std::filesystem::path previous = engine::media::contentFolder();
};

TEST_F(SummonSceneTest, TheIntroPlaysTheCardSoundAndALegendaryFlipShakesTheScreen) {
    const ShippedSounds shipped;
    std::vector<std::string> sounds;
    engine::AudioSource& effects = *SoundManagers::Instance()->audioSource.get();
    // The listener hears clips when they finish, not when they start, which is why the run below
    // goes 2 seconds past the intro. It refers to the local list and is removed again before that
    // list goes away.
    const auto listener = effects.onFinished.add([&sounds](const engine::AudioFinished& done) {
        if (done.clip) sounds.push_back(done.clip->name());
    });
    holdMoney("MON1008", 30);
    openTavern();
    card(0).oneTimeSummon();
    receive(summonAnswer({"L4"}));
    engine.runFor(SummonScene::kIntroSeconds + 2.0);  // the intro and its sound, no card opened
    effects.onFinished.remove(listener);
    EXPECT_EQ(sounds, std::vector<std::string>{"Summon_Green_01"});
    EXPECT_TRUE(reveal().SM1card->button->interactable()) << "the intro's end came";

    engine::ClipPlayer* shake = reveal().anim.get();
    ASSERT_NE(shake, nullptr);
    EXPECT_FALSE(shake->isPlaying());
    // Opening a legendary card starts the shake in the same call, with no frame in between.
    reveal().SM1card->Open();
    EXPECT_TRUE(shake->isPlaying("scene_shake"));
}

TEST_F(SummonSceneTest, AReSummonShortOfMoneyIsRefusedAndAnAffordableOneGoesOut) {
    SummonScene& shown = summon(1, {"T0"});
    shown.Open();
    engine.runFor(1.0);
    holdMoney("MON1008", 0);
    shown.reSummon();
    // The one request counted is the original summon; the refused re-summon adds a toast but no
    // request.
    EXPECT_EQ(sentCount(16014), 1);
    EXPECT_EQ(toastTexts().size(), 1u);
    holdMoney("MON1008", 1);
    shown.reSummon();
    EXPECT_EQ(sentCount(16014), 2);
    // An accepted re-summon puts the input block back and selects the single-summon intro again.
    EXPECT_TRUE(shown.block->activeSelf());
    EXPECT_EQ(shown.introClip, "1TimeSM");
}

TEST_F(SummonSceneTest, ARefusedSummonShowsTheStripAndLiftsTheBlock) {
    holdMoney("MON1008", 30);
    openTavern();
    card(0).oneTimeSummon();
    // The block is up from the moment the request is sent. A refusal brings no reveal that could
    // lift it, so the answer's handler must.
    EXPECT_TRUE(reveal().block->activeSelf());
    receive(R"({"cmdid": 16014, "ec:short": 1313})");
    EXPECT_FALSE(reveal().block->activeSelf());
    EXPECT_TRUE(tavern->noti->activeSelf());
}

TEST_F(SummonSceneTest, TheSpecialCardSummonClosesItsPanelAndOffersNoReSummon) {
    holdMoney("MON1010", 2);
    openTavern();
    tavern->onSpecialCardClick();
    specialSummon& panel = *tavern->specialPanel.get();
    ASSERT_EQ(panel.kingdomIds, (std::vector<std::string>{"1", "3"}));
    // Moves along the list of kingdoms, not by id: one step from "1" lands on "3", and that id is
    // what the request carries.
    panel.move(1);
    engine.step();
    EXPECT_EQ(panel.kdName->text(), "Kingdom3");
    panel.confirmBtn();
    EXPECT_EQ(requests.back().params.getInt("cmdid"), 16017);
    EXPECT_EQ(requests.back().params.getText("id"), "3");
    // Disabled while the answer is pending, so a second press cannot spend another card.
    EXPECT_FALSE(panel.summonBtn->interactable());
    receive(R"({"cmdid": 16017, "ec:short": 0, "point": 1, "hero": [{"id": "T0", "hash": "s"}]})");
    engine.runFor(SummonScene::kIntroSeconds + 0.05);
    reveal().SM1card->Open();
    engine.runFor(1.0);
    EXPECT_FALSE(panel.gameObject()->activeSelf());
    // Neither opening nor repeating is offered after this kind of summon, so the back button is
    // the only way on and has to be unlocked.
    EXPECT_FALSE(reveal().OpenBtn->gameObject()->activeSelf());
    EXPECT_FALSE(reveal().reSummonBtn->gameObject()->activeSelf());
    EXPECT_TRUE(reveal().backBtn->interactable());
}

TEST_F(SummonSceneTest, AnUnknownKindGivesABlankCommonCard) {
    ScopedLogCapture log;
    // An id the client does not know leaves the card without a hero and with zero stars. It is
    // logged as an error, but the card still flips with the common sequence, so the reveal can go
    // on.
    SummonScene& shown = summon(1, {"NOPE"});
    EXPECT_EQ(shown.SM1card->m_Hero, nullptr);
    EXPECT_EQ(shown.SM1card->star, 0);
    shown.SM1card->Open();
    engine.runFor(1.0);
    EXPECT_EQ(shown.SM1card->fxTrigger, "normal");
    EXPECT_GE(log.errors(), 1);
}

}  // namespace
