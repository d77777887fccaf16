// The expedition hub's event cards: counting down on the test clock, reused by a new list,
// and acting on the raid the player is in.
#include <gtest/gtest.h>

#include "data/C_Util.h"
#include "modes/dark_gate/DarkGateFixture.h"
#include "platform/core/SceneManager.h"
#include "shell/C_TextTime.h"
#include "shell/ScenesManager.h"

namespace {

using dark_gate_fixture::DarkGateTest;
using dark_gate_fixture::eventJson;
using Kind = C_Enum::ID_DarkGate;
using Scene = C_Enum::ScenceName;
using Status = C_Enum::Status_DarkGate;

// Each test opens the hub, feeds it an event list as the server would send it and reads the cards
// back. In eventJson the first number picks the kind (0 Dark Realm, 1 Endless Night) and the
// second the status: 0 counts to the event's end, 1 is closed, 2 waits for its start.
class TimeEventCardTest : public DarkGateTest {
protected:
    /// The single card of an event list of one.
    C_TimeEvent* cardFor(int status, int seconds) {
        // The screen has to be open before the list arrives, because the cards are looked up on it
        // afterwards. cardOf returns null for a kind without a card, so callers check the result
        // first.
        Expedition* expedition = openExpedition();
        receiveEvents(eventJson(0, status, seconds));
        return expedition->cardOf(Kind::DarkRealm);
    }
    // A hidden label reads as an empty string, so comparing with an expected text also proves that
    // the label is showing.
    static std::string label(const C_TimeEvent& card) {
        const C_TextTime* time = card.txtTimeE.get();
        return time && time->gameObject()->activeSelf() ? time->text->text() : std::string();
    }
    static std::string expected(const char* term, TimeSpan left) {
        return GameManager::Translate(term) + ": <color=#61fe01>" + C_Util::TextTime(left, false) +
               "</color>";
    }
};

TEST_F(TimeEventCardTest, AWaitingCardShowsNoCountdownWhileAWholeDayIsLeft) {
    // Ten seconds more than a day: the label stays hidden and no timer runs, while the lock still
    // covers the card.
    C_TimeEvent* card = cardFor(2, 86400 + 10);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->isCDT());
    EXPECT_FALSE(card->txtTimeE->gameObject()->activeSelf());
    EXPECT_FALSE(card->handle.isRunning());
    EXPECT_TRUE(card->pnlLock->activeSelf());
}

TEST_F(TimeEventCardTest, CountdownsStepByTheUnitTheyShow) {
    // The step follows the time left: an hour while days are left, a minute below a day, a second
    // below an hour. Each row holds one moment just before the first step and one just after it.
    const struct {
        int status;
        TimeSpan start;
        const char* term;
        double before, after;  // seconds: still unchanged, changed once
        TimeSpan next;
        float scale;
    } cases[] = {
        {2, TimeSpan::fromParts(0, 23, 59, 0), "LB_AvailableIn", 58, 61,
         TimeSpan::fromParts(0, 23, 58, 0), 10.0f},
        {0, TimeSpan::fromParts(2, 3, 0, 0), "LB_EventEndIn", 3590, 3610,
         TimeSpan::fromParts(2, 2, 0, 0), 100.0f},
        {0, TimeSpan::fromParts(0, 0, 59, 30), "LB_EventEndIn", 0.9, 1.1,
         TimeSpan::fromParts(0, 0, 59, 29), 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.totalSeconds());
        // The scale shortens the long waits. Since runFor is given unscaled seconds, the moments
        // in the table are divided by it: 58 s at scale 10 is a run of 5.8 s.
        engine::Time::setTimeScale(c.scale);
        C_TimeEvent* card = cardFor(c.status, static_cast<int>(c.start.totalSeconds()));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(label(*card), expected(c.term, c.start));
        engine.runFor(c.before / c.scale);
        EXPECT_EQ(label(*card), expected(c.term, c.start));
        // Only the difference is run, because the clock already stands at the first moment. For
        // the hour step that is (3610 - 3590) / 100 = 0.2 s.
        engine.runFor((c.after - c.before) / c.scale);
        EXPECT_EQ(label(*card), expected(c.term, c.next));
    }
}

TEST_F(TimeEventCardTest, ACountdownAtZeroStopsAndWaitsForTheServer) {
    C_TimeEvent* card = cardFor(0, 2);
    // One second longer than the countdown, so a timer that ran past zero would leave a negative
    // time. The status stays Active because no new list has arrived to change it.
    engine.runFor(3.0);
    EXPECT_EQ(card->timeE.time.totalSeconds(), 0.0);
    EXPECT_FALSE(card->handle.isRunning());
    EXPECT_EQ(card->timeE.status, Status::Active);
}

TEST_F(TimeEventCardTest, AClosedCardIsLockedAndNoClosedOrWaitingCardOpensTheRaid) {
    Expedition* expedition = openExpedition();
    receiveEvents(eventJson(0, 1, 0) + ", " + eventJson(1, 2, 600));
    for (const Kind kind : {Kind::DarkRealm, Kind::EndlessNight}) {
        C_TimeEvent* card = expedition->cardOf(kind);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->pnlLock->activeSelf());
        // The click handler is called directly, so it has to refuse by itself and can't rely on
        // the lock covering the card.
        card->OnCLick();
        EXPECT_FALSE(expedition->BossRaid->activeSelf());
    }
    EXPECT_FALSE(expedition->cardOf(Kind::DarkRealm)->txtTimeE->gameObject()->activeSelf());
    EXPECT_EQ(expedition->idAc, Kind::None);
}

TEST_F(TimeEventCardTest, AShorterListReusesTheFirstCardAndDestroysTheRest) {
    Expedition* expedition = openExpedition();
    receiveEvents(eventJson(0, 0, 7200) + ", " + eventJson(1, 0, 7200));
    // These references can still be asked whether their object is alive after it is destroyed,
    // which a raw pointer could not.
    const engine::ObjRef<C_TimeEvent> first(expedition->cardOf(Kind::DarkRealm));
    const engine::ObjRef<C_TimeEvent> second(expedition->cardOf(Kind::EndlessNight));
    receiveEvents(eventJson(1, 2, 600));
    // A frame passes before the references are checked, so that a destroy waiting for the frame's
    // end has landed too.
    engine.step();
    EXPECT_TRUE(first.alive());
    EXPECT_FALSE(second.alive());
    // The surviving card changed its kind: it was the Dark Realm's and now answers for Endless
    // Night, title included.
    EXPECT_EQ(expedition->cardOf(Kind::EndlessNight), first.get());
    EXPECT_EQ(expedition->cardOf(Kind::DarkRealm), nullptr);
    EXPECT_EQ(first->txtTitle->text(), GameManager::Translate("LB_EndlessNight"));
}

TEST_F(TimeEventCardTest, ReopeningTheScreenAfterARaidRefreshesTheCardsWithoutAskingAgain) {
    BossRaid* raid = openRaid();
    ASSERT_NE(raid, nullptr);
    raid->Back();
    Expedition* expedition = Expedition::instance;
    expedition->Back();
    expeditionRoot->setActive(false);
    // Forgets the requests of the first opening and of the raid, so that only the reopening is
    // judged below.
    requests.clear();
    openExpedition();
    EXPECT_TRUE(sentWith(65000).empty());
    EXPECT_TRUE(expedition->cardOf(Kind::DarkRealm)->handle.isRunning());
}

TEST_F(TimeEventCardTest, InsideARaidACountingCardRefreshesItsAttemptsAndAStoppedOneReloadsHome) {
    BossRaid* raid = openRaid();
    ASSERT_NE(raid, nullptr);
    raid->OnChallenge();  // the card list again, the raid scene kept on the stack
    ASSERT_EQ(CacheManager::getCurrentScene(), Scene::DarkRealm);
    // The raid's panel is hidden while the current scene is still Dark Realm, which is the state
    // the cards have to recognise.
    ASSERT_FALSE(raid->gameObject()->activeSelf());
    engine::GameObject::create("Scenes")->addComponent<ScenesManager>();
    int homeLoads = 0;
    // Stands in for the home scene and counts how often it is loaded.
    engine::SceneManager::registerScene("HomeGame", [&homeLoads] { ++homeLoads; });
    requests.clear();
    // Any card acts on the raid's own kind: the Endless Night card asks the Dark Realm's info.
    Expedition::instance->cardOf(Kind::EndlessNight)->update(false);
    ASSERT_EQ(sentWith(65002).size(), 1u);
    EXPECT_TRUE(sentWith(65006).empty());
    // A push whose cards stop counting takes the player out: the battle type resets at once.
    receiveEvents(eventJson(0, 1, 0) + ", " + eventJson(1, 2, 2 * 86400), 65001);
    EXPECT_EQ(manager->typeBattle, -1);
    // The load is given three frames. Two cards stopped counting, yet home may load only once.
    engine.step(3);
    EXPECT_EQ(homeLoads, 1);
}

}  // namespace
