// The dark gate's requests, and how its replies are read and reach the screens.
#include <gtest/gtest.h>

#include "battle/FightingHooks.h"
#include "modes/dark_gate/DarkGateFixture.h"
#include "modes/dark_gate/DarkGateSendUtil.h"

namespace {

using dark_gate_fixture::DarkGateTest;
using dark_gate_fixture::eventJson;
using hero_fixture::reply;
using Kind = C_Enum::ID_DarkGate;
using Scene = C_Enum::ScenceName;

// Checks both directions of the dark gate's traffic. Calls to DarkGateSendUtil are compared with
// the recorded requests, while reply text is passed to DarkGateHandle and its effect is read from
// the cards, rank lists, toasts and hooks. Replies act on the screens that exist at that moment,
// so tests that look at widgets open the expedition or the raid first, and one test sends a push
// before any screen exists.
class DarkGateProtocolTest : public DarkGateTest {};

TEST_F(DarkGateProtocolTest, EachKindedRequestTakesItsKindsNumberOfThePair) {
    const struct {
        // A plain function pointer lets one loop drive the four senders, which share the same
        // signature.
        void (*send)(Kind);
        int darkRealm, endlessNight;
    } pairs[] = {
        {&DarkGateSendUtil::GetInfoTimeEvent, 65002, 65006},
        {&DarkGateSendUtil::GetRanks, 65003, 65007},
        {&DarkGateSendUtil::GetRank, 65005, 65009},
        {&DarkGateSendUtil::GetLogs, 65010, 65011},
    };
    for (const auto& pair : pairs) {
        requests.clear();
        pair.send(Kind::DarkRealm);
        pair.send(Kind::EndlessNight);
        pair.send(Kind::None);
        // Three sends leave two requests, because Kind::None sends nothing at all.
        ASSERT_EQ(requests.size(), 2u) << pair.darkRealm;
        EXPECT_EQ(requests[0].extension, "dark_gate");
        EXPECT_EQ(requests[0].params.getInt("cmdid"), pair.darkRealm);
        EXPECT_EQ(requests[1].params.getInt("cmdid"), pair.endlessNight);
        EXPECT_EQ(requests[0].params.size(), 1u);
    }
    requests.clear();
    DarkGateSendUtil::GetInfoTimeEvents();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].params.getInt("cmdid"), 65000);
}

TEST_F(DarkGateProtocolTest, AChallengeCarriesTheSageSkillsOnlyWhenOneIsChosen) {
    const TeamArray team{{"hashA", 0}, {"hashB", 3}};
    DarkGateSendUtil::Challenge(Kind::EndlessNight, team, {});
    DarkGateSendUtil::Challenge(Kind::DarkRealm, team, {"SS0027"});
    DarkGateSendUtil::Challenge(Kind::None, team, {});
    ASSERT_EQ(requests.size(), 2u);
    const engine::ParamObject& bare = requests[0].params;
    EXPECT_EQ(bare.getInt("cmdid"), 65008);
    // The two entries are cmdid and team: with no sage skill the key is left out, not sent as an
    // empty list.
    EXPECT_EQ(bare.size(), 2u);
    EXPECT_EQ(bare.getArray("team").size(), 2u);
    const engine::ParamObject& withSkill = requests[1].params;
    EXPECT_EQ(withSkill.getInt("cmdid"), 65004);
    EXPECT_EQ(withSkill.getTextArray("sage_current_skill_list"),
              std::vector<std::string>{"SS0027"});
}

TEST_F(DarkGateProtocolTest, TheEventListBuildsOneCardPerEventWithItsBoss) {
    Expedition* expedition = openExpedition();
    // Showing the screen sends the list request by itself; the answer below is fed by hand.
    ASSERT_EQ(sentWith(65000).size(), 1u);
    // The first event has status 0, active, and the second status 1, closed. Both carry boss_level
    // 59 in the text, yet the closed one's boss must keep level 1 and no skills.
    receiveEvents(eventJson(0, 0, 7200, "MBS1004") + ", " + eventJson(1, 1, 0));
    const C_TimeEvent* realm = expedition->cardOf(Kind::DarkRealm);
    const C_TimeEvent* night = expedition->cardOf(Kind::EndlessNight);
    ASSERT_TRUE(realm && night);
    EXPECT_EQ(realm->timeE.status, C_Enum::Status_DarkGate::Active);
    EXPECT_EQ(realm->timeE.mBoss->id, "MBS1004");
    EXPECT_EQ(realm->timeE.mBoss->level, 59);
    EXPECT_EQ(realm->timeE.mBoss->element, "403");
    EXPECT_EQ(realm->timeE.mBoss->mode, C_Enum::HeroMode::BossDR);
    EXPECT_EQ(realm->timeE.mBoss->skills->size(), 3u);
    // The event list says nothing of attempts; -1 stands until the kind's own 65002 or 65006
    // answer.
    EXPECT_EQ(realm->timeE.remain_turn, -1);
    // A closed event's boss carries its id alone.
    EXPECT_EQ(night->timeE.mBoss->id, "MBS1000");
    EXPECT_EQ(night->timeE.mBoss->level, 1);
    EXPECT_TRUE(night->timeE.mBoss->skills->empty());
}

TEST_F(DarkGateProtocolTest, AStatusPushBeforeTheExpeditionScreenExistsChangesNothing) {
    receiveEvents(eventJson(0, 0, 7200), 65001);
    EXPECT_EQ(Expedition::instance, nullptr);
    EXPECT_TRUE(requests.empty());
    // Dropping the early push loses nothing, since the screen asks for the whole list when it is
    // shown.
    openExpedition();
    EXPECT_EQ(sentWith(65000).size(), 1u);
}

TEST_F(DarkGateProtocolTest, AStatusPushWhileTheRaidIsShownClosesItBeforeRefreshingTheCards) {
    BossRaid* raid = openRaid();
    ASSERT_NE(raid, nullptr);
    ASSERT_EQ(CacheManager::getCurrentScene(), Scene::DarkRealm);
    ASSERT_TRUE(raid->gameObject()->activeInHierarchy());
    // 65001 has the same shape as the 65000 list. It turns the Dark Realm from active to closed
    // while its raid is on top of the scene stack.
    receiveEvents(eventJson(0, 1, 0) + ", " + eventJson(1, 2, 3600), 65001);
    // The back popped the raid scene first, so the refreshed cards found no raid to leave.
    EXPECT_EQ(CacheManager::getCurrentScene(), Scene::ExpeditionScene);
    EXPECT_FALSE(raid->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Expedition::instance->CanvasEx->activeSelf());
    EXPECT_EQ(Expedition::instance->cardOf(Kind::DarkRealm)->timeE.status,
              C_Enum::Status_DarkGate::InActive);
    EXPECT_EQ(manager->typeBattle, -1);
}

TEST_F(DarkGateProtocolTest, RankListsNumberTheirEntriesFromOneAndReadTheOwnEntriesOnlyWhenWhole) {
    const std::string entry = R"({"aid": "T1002", "name": "P", "level": 30, "power": 5000,
                                  "point:long": 900, "avatar_frame": 4})";
    std::vector<M_RankL> solo, alliance;
    M_RankL ownSolo, ownAlliance;
    // Builds a ranking reply that repeats one entry, two solo and one alliance, so the differing
    // rank numbers can come only from the position in each list. The tail adds the player's own
    // fields.
    const auto ranks = [&](const std::string& tail) {
        DarkGateHandle::onMessage(reply(R"({"cmdid": 65007, "ec:short": 0, "solo": [)" + entry +
                                        ", " + entry + R"(], "alliance": [)" + entry + "]" + tail +
                                        "}"));
    };
    BossRaid* raid = openRaid();
    ASSERT_NE(raid, nullptr);
    // Gives half of each pair: solo info without its rank, and an alliance rank without its info.
    // Either half alone must not count as an own entry.
    ranks(R"(, "solo_rank_info": )" + entry + R"(, "alliance_rank": 7)");
    const C_LstRankL* soloList = raid->soloLs.get();
    ASSERT_NE(soloList, nullptr);
    ASSERT_EQ(soloList->PO.Count(), 2);
    engine.step(2);
    // The list index starts at 0 and the rank at 1, so row 0 reads as rank 1 and row 1 as rank 2.
    EXPECT_EQ(soloList->PO.inUse()[0]->txtRank->text(), rank_rows::rankText(0, 1));
    EXPECT_EQ(soloList->PO.inUse()[1]->txtRank->text(), rank_rows::rankText(0, 2));
    ASSERT_EQ(raid->alliLs->PO.Count(), 1);
    EXPECT_EQ(raid->alliLs->PO.inUse()[0]->txtRank->text(), rank_rows::rankText(1, 1));
    // Solo info without "solo_rank", alliance rank without its info: both own rows empty.
    EXPECT_FALSE(raid->myRank->gameObject()->activeSelf());
    EXPECT_FALSE(raid->myGuild->gameObject()->activeSelf());

    // With both keys present the entry is whole: the rank 12 comes from its own key, and the frame
    // and points from the info object.
    const auto own = DarkGateHandle::readOwnRank(
        reply(R"({"solo_rank_info": )" + entry + R"(, "solo_rank": 12})"), "solo_rank_info",
        "solo_rank", 0);
    EXPECT_TRUE(own.isEx);
    EXPECT_EQ(own.rank, 12);
    EXPECT_EQ(own.frameId, 4);
    EXPECT_EQ(own.point, 900);
    const auto missing = DarkGateHandle::readOwnRank(reply(R"({"solo_rank": 12})"),
                                                     "solo_rank_info", "solo_rank", 0);
    EXPECT_FALSE(missing.isEx);
    // An alliance entry keeps no frame.
    const engine::ParamObject allianceEntry = reply(entry);
    // The entry's avatar_frame is 4, but type 1 must ignore it and leave 0.
    EXPECT_EQ(M_RankL(&allianceEntry, 1, 3).frameId, 0);
}

TEST_F(DarkGateProtocolTest, ReadListsGiveEveryElementItsPositionAsRank) {
    // The null in the middle still takes a place, so three elements give three records and the
    // last keeps its own values instead of moving up.
    const engine::ParamObject params = reply(
        R"({"logs": [{"time": 100, "point:long": 5}, null, {"time": 300, "point:long": 9}]})");
    const std::vector<M_History> logs = DarkGateHandle::readLogs(params);
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0].time, 100);
    EXPECT_EQ(logs[1].time, 0);  // a null element stays zero
    EXPECT_EQ(logs[1].point, 0);
    EXPECT_EQ(logs[2].point, 9);
}

TEST_F(DarkGateProtocolTest, ARefusedChallengeShowsTheCodeAndClosesTheVersusIntro) {
    int refused = 0;
    // The hook is global and the lambda holds a reference to a local, so it must be cleared before
    // the test returns. The test uses only EXPECT checks, which do not return early, so the reset
    // at the end is reached.
    FightingHooks::versusRefused = [&refused] { ++refused; };
    // Code 0 means the challenge was accepted: no toast, and the intro is left alone. The refusal
    // below uses the Endless Night number, so both kinds reach the same handling.
    receive(R"({"cmdid": 65004, "ec:short": 0})");
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(toastTexts().empty());
    receive(R"({"cmdid": 65008, "ec:short": 1607})");
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(toastTexts().size(), 1u);
    FightingHooks::versusRefused = {};
}

TEST_F(DarkGateProtocolTest, AnErrorCodeShowsTheToastAndLeavesTheCardsAsTheyWere) {
    Expedition* expedition = openExpedition();
    receiveEvents(eventJson(0, 0, 7200));
    // The empty event list is deliberate: if the reply were applied despite its error code, the
    // card would disappear.
    receive(R"({"cmdid": 65000, "ec:short": 3, "events": []})");
    EXPECT_NE(expedition->cardOf(Kind::DarkRealm), nullptr);
    EXPECT_EQ(toastTexts().size(), 1u);
    // A malformed event (text where an int belongs) drops the answer, logged.
    receive(R"({"cmdid": 65000, "ec:short": 0, "events": [{"id": "x"}]})");
    EXPECT_NE(expedition->cardOf(Kind::DarkRealm), nullptr);
}

}  // namespace
