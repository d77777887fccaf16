// The world's player state: level-ups pay the level table's prices as long as the balances last,
// mail attachments are credited once, money pushes carry the new totals, and the server answers
// from the state and credits a won fight's rewards over the wire.
#include "devserver/PlayerState.h"

#include <gtest/gtest.h>

#include <fstream>

#include "DevServerFixture.h"
#include "WireTestClient.h"
#include "platform/net/ParamArray.h"
#include "support/ScopedTempFolder.h"

namespace {

using namespace devserver_test;
using devserver::PlayerState;
using devserver::StateAnswer;

// Levels 6 to 9 cost 1000 gold a level step, and level 8 breaks a limit with an elixir.
constexpr const char* kLevelTable = R"({
    "levelup": {"6": [{"id": "MON1001", "amount": 6000}], "7": [{"id": "MON1001", "amount": 7000}],
                "8": [{"id": "MON1001", "amount": 8000}], "9": [{"id": "MON1001", "amount": 9000}]},
    "breakLimit": {"8": [{"id": "MON1003", "amount": 1}]}
})";

// The two table names are relative to the folder that the state is loaded with. A mail's "srec" is
// true while it has something left to collect and "sread" while it is unread. The gift holds two
// currencies and the item E101, to show that only money reaches the push.
constexpr const char* kState = R"({
    "balances": {"MON1000": 2500, "MON1001": 10000, "MON1003": 1},
    "heroes": {"hero-a": 5},
    "levelTable": "LevelHero.json",
    "campaignTable": "main.json",
    "mail": [
        {"id": "m-gift", "sread": true, "srec": true, "title": "T", "content": "C", "time": 60,
         "listI": [{"idI": "MON1000", "amount": 50}, {"idI": "MON1001", "amount": 2000},
                   {"idI": "E101", "amount": 1}]},
        {"id": "m-note", "sread": true, "srec": false, "title": "T", "content": "C", "time": 60,
         "listI": []}
    ]
})";

// One area of two stations; the second pays 10 gold for its first star, 20 for its second.
constexpr const char* kCampaignTable = R"({"area": [{"station": [{"complete": []},
    {"complete": [{"star": 1, "reward": [{"id": "MON1001", "amount": 10}]},
                  {"star": 2, "reward": [{"id": "MON1001", "amount": 20},
                                         {"id": "MON1000", "amount": 5}]}]}]}]})";

/// A folder holding the level and campaign tables, the base of the states' paths.
class LevelTableFolder {
public:
    // Each stream is a temporary that closes at the end of its statement, so both tables are
    // complete on disk before a state is loaded from them.
    LevelTableFolder() {
        std::ofstream(folder_ / "LevelHero.json") << kLevelTable;
        std::ofstream(folder_ / "main.json") << kCampaignTable;
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    testing_support::ScopedTempFolder folder_;
};

// A state that doesn't load is reported with the loader's reason, and the test goes on with an
// empty one.
PlayerState stateOf(const LevelTableFolder& tables, const char* json = kState) {
    std::string why;
    auto state = PlayerState::fromJson(json, tables.path(), &why);
    EXPECT_TRUE(state) << why;
    return state.value_or(PlayerState{});
}

engine::ParamObject request(std::int32_t cmdid) {
    engine::ParamObject params;
    params.putInt("cmdid", cmdid);
    return params;
}

// The hash travels as long text and the level as a short. Both kinds belong to the request's form,
// so a plain text or an int would be a different request.
engine::ParamObject levelUpTo(const char* hash, std::int16_t level) {
    engine::ParamObject params = request(16003);
    params.putLongText("hashHero", hash);
    params.putShort("level", level);
    return params;
}

engine::ParamObject forMail(std::int32_t cmdid, const char* id) {
    engine::ParamObject params = request(cmdid);
    params.putText("id", id);
    return params;
}

/// The totals a money push names, by currency.
std::map<std::string, std::int64_t> totalsOf(const std::optional<engine::ParamObject>& push) {
    // No push gives an empty map, so a test can compare with {} to say that no money moved. A push
    // is also checked for cmdid 1011 here, which spares the callers that check.
    std::map<std::string, std::int64_t> totals;
    if (!push) return totals;
    EXPECT_EQ(push->tryGetInt("cmdid"), 1011);
    const engine::ParamArray& list = push->getArray("cmoney");
    for (std::size_t i = 0; i < list.size(); ++i)
        totals[list.getObject(i).getText("mType")] = list.getObject(i).getLong("money");
    return totals;
}

TEST(PlayerState, ALevelUpPaysEachLevelsPriceAndClimbsAsFarAsTheBalancesLast) {
    const LevelTableFolder tables;
    PlayerState state = stateOf(tables);
    // The steps share one state and run in order. The first pays 6000 of the 10000 gold, and the
    // other three have to leave the remaining 4000 as it is.
    const struct {
        const char* hash;
        std::int16_t wanted;
        std::int16_t ec;
        std::int16_t level;  // the reply's level and the hero's after it
        std::int64_t gold;   // the gold left
    } steps[] = {
        {"hero-a", 6, 0, 6, 4000},     // level 6 costs 6000
        {"hero-a", 8, 1313, 6, 4000},  // level 7 would cost 7000: not one level is paid for
        {"hero-a", 6, 1, 6, 4000},     // not above the hero's level
        {"hero-b", 2, 1, 0, 4000},     // a hero the player does not own
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.hash) + " to " + std::to_string(step.wanted));
        const auto answer = state.answer("hero", 16003, levelUpTo(step.hash, step.wanted));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->reply.tryGetInt("cmdid"), 16003);
        EXPECT_EQ(answer->reply.tryGetShort("ec"), step.ec);
        if (step.ec == 0) {
            EXPECT_EQ(answer->reply.tryGetShort("level"), step.level);
            EXPECT_EQ(totalsOf(answer->moneyPush),
                      (std::map<std::string, std::int64_t>{{"MON1001", step.gold}}));
        } else {
            EXPECT_FALSE(answer->moneyPush) << "a refused level-up spends nothing";
        }
        // A hero that the player does not own has level 0, which is what the last step expects for
        // hero-b.
        EXPECT_EQ(state.heroLevel(step.hash), step.level);
        EXPECT_EQ(state.balance("MON1001"), step.gold);
    }
    // Gold from elsewhere lets the climb go on, and it stops where the gold runs out again.
    state.credit({{"MON1001", 19000}});
    const auto climbed = state.answer("hero", 16003, levelUpTo("hero-a", 12));
    ASSERT_TRUE(climbed);
    EXPECT_EQ(climbed->reply.tryGetShort("level"), 8) << "7000 + 8000 of 23000; 9000 more is short";
    EXPECT_EQ(totalsOf(climbed->moneyPush),
              (std::map<std::string, std::int64_t>{{"MON1001", 8000}, {"MON1003", 0}}))
        << "the limit break's elixir is paid too";
    // With gold enough, the climb stops where the table ends.
    state.credit({{"MON1001", 50000}});
    EXPECT_EQ(state.answer("hero", 16003, levelUpTo("hero-a", 12))->reply.tryGetShort("level"), 9);
    EXPECT_EQ(state.heroLevel("hero-a"), 9);
}

TEST(PlayerState, AMailsAttachmentsAreCreditedOnceAndTheListShowsItCollected) {
    const LevelTableFolder tables;
    PlayerState state = stateOf(tables);
    const auto collected = state.answer("mail", 40002, forMail(40002, "m-gift"));
    ASSERT_TRUE(collected);
    EXPECT_EQ(collected->reply.tryGetShort("ec"), 0);
    // The push holds new totals and not the amounts added: 2500 + 50 and 10000 + 2000. E101 is
    // missing because it is an item.
    EXPECT_EQ(totalsOf(collected->moneyPush),
              (std::map<std::string, std::int64_t>{{"MON1000", 2550}, {"MON1001", 12000}}))
        << "the money attachments, as new totals";

    // The same code covers three cases: a mail already collected, one without attachments and an
    // id that does not exist.
    for (const char* id : {"m-gift", "m-note", "m-none"}) {
        const auto again = state.answer("mail", 40002, forMail(40002, id));
        ASSERT_TRUE(again) << id;
        EXPECT_EQ(again->reply.tryGetShort("ec"), 1313) << id << ": nothing to collect";
        EXPECT_FALSE(again->moneyPush) << id;
    }
    // The balance is still 2550, so the second try for m-gift has not paid its 50 again.
    EXPECT_EQ(state.balance("MON1000"), 2550);

    // Request 40001 marks a mail as read and 40008 lists all mails, so the list below shows the
    // effect of both the collecting and the reading.
    ASSERT_EQ(state.answer("mail", 40001, forMail(40001, "m-note"))->reply.tryGetShort("ec"), 0);
    const auto list = state.answer("mail", 40008, request(40008));
    ASSERT_TRUE(list);
    const engine::ParamArray& mails = list->reply.getArray("list");
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails.getObject(0).getText("id"), "m-gift");
    EXPECT_FALSE(mails.getObject(0).getBool("srec")) << "collected";
    // Collecting a mail also marks it as read: no 40001 was sent for m-gift.
    EXPECT_FALSE(mails.getObject(0).getBool("sread"));
    EXPECT_FALSE(mails.getObject(1).getBool("sread")) << "read";
}

TEST(PlayerState, TheBalancesFollowScriptedMoneyPushesAndCreditedRewards) {
    const LevelTableFolder tables;
    PlayerState state = stateOf(tables);
    engine::ParamObject scripted = request(1011);
    engine::ParamArray money;
    engine::ParamObject gold;
    gold.putText("mType", "MON1001");
    gold.putLong("money", 3000);
    money.addObject(gold);
    scripted.putArray("cmoney", money);
    // A scripted push holds totals, so its 3000 replaces the 10000 gold from the state and is not
    // added to it. The credit below then starts from there: 3000 + 1500 = 4500. MON1002 had no
    // balance and starts from 0.
    state.adoptMoneyPush(scripted);

    EXPECT_EQ(totalsOf(state.credit({{"MON1001", 1500}, {"MON1002", 30}, {"E101", 1}})),
              (std::map<std::string, std::int64_t>{{"MON1001", 4500}, {"MON1002", 30}}))
        << "items are no money: they are kept but not pushed";
    // With nothing to credit there is no push, rather than one with an empty list.
    EXPECT_FALSE(state.credit({}));

    const auto balances = state.answer("bag", 20020, request(20020));
    ASSERT_TRUE(balances);
    std::map<std::string, std::int64_t> listed;
    const engine::ParamArray& list = balances->reply.getArray("list");
    for (std::size_t i = 0; i < list.size(); ++i)
        listed[list.getObject(i).getText("id")] = list.getObject(i).getLong("amount");
    // The push named only MON1001, so MON1000 keeps the 2500 it was loaded with: a currency that a
    // push leaves out is not reset.
    EXPECT_EQ(listed["MON1000"], 2500);
    EXPECT_EQ(listed["MON1001"], 4500);
    EXPECT_EQ(listed["MON1002"], 30);

    // An empty answer means that the state does not handle the request and leaves it to the
    // scripts. It is not an error.
    EXPECT_FALSE(state.answer("bag", 20015, request(20015))) << "the special items are scripted";
    EXPECT_FALSE(state.answer("user", 1003, request(1003)));
}

TEST(PlayerState, AWonFightCreditsWhatItsResultShows) {
    const LevelTableFolder tables;
    PlayerState state = stateOf(tables);
    const auto resultOf = [](const char* json) {
        auto result = engine::ParamObject::fromJson(json);
        EXPECT_TRUE(result) << json;
        return result.value_or(engine::ParamObject{});
    };
    // The fights share one state, so the totals build up. The first pays both star tiers: 10000 +
    // 10 + 20 gold and 2500 + 5 MON1000. The second starts with one old star, so only the second
    // tier is paid: 10030 + 20 and 2505 + 5. With two old stars nothing is left to pay.
    const struct {
        const char* result;
        bool campaign;
        std::map<std::string, std::int64_t> totals;  // the money push; empty: none
    } fights[] = {
        // A campaign fight: the station's tiers above the old stars, as the result lists them.
        {R"({"re": 0, "area": 0, "station": 1, "old_star": 0, "star": 2, "reward": []})",
         true,
         {{"MON1001", 10030}, {"MON1000", 2505}}},
        {R"({"re": 0, "area": 0, "station": 1, "old_star": 1, "star": 2})",
         true,
         {{"MON1001", 10050}, {"MON1000", 2510}}},
        {R"({"re": 0, "area": 0, "station": 1, "old_star": 2, "star": 2})", true, {}},
        {R"({"re": 0, "area": 3, "station": 0, "star": 3})", true, {}},  // not in the table
        // Any other fight: its result's rewards.
        {R"({"re": 0, "area": 0, "station": 1, "star": 2,
             "reward": [{"id": "MON1002", "amount": 40}]})",
         false,
         {{"MON1002", 40}}},
        {R"({"re": 1, "area": 0, "station": 1, "star": 0,
             "reward": [{"id": "MON1002", "amount": 40}]})",
         false,
         {}},  // lost
    };
    for (const auto& fight : fights) {
        SCOPED_TRACE(fight.result);
        // The flag decides where the rewards come from. The fifth fight names the same station as
        // the first, but it is no campaign fight, so only its own reward list counts and the
        // station's tiers are not paid.
        EXPECT_EQ(totalsOf(state.creditFight(resultOf(fight.result), fight.campaign)),
                  fight.totals);
    }
    // The won fight gave 40 and the lost one, with the same reward list, added nothing.
    EXPECT_EQ(state.balance("MON1002"), 40);
}

TEST(PlayerState, AStateOfAnotherFormIsRefusedWithTheReason) {
    const struct {
        const char* json;
        // The reason is searched for as a part of the message. Levels are shorts, with 32767 as
        // the highest value, so 40000 has to be refused at loading instead of wrapping to a
        // negative level.
        const char* reason;
    } broken[] = {
        {R"({"balances": [1]})", "balances is not an object"},
        {R"({"balances": {"MON1001": -5}})", "MON1001 is not a count"},
        {R"({"heroes": {"h": 40000}})", "too high"},
        {R"({"levelTable": 3})", "levelTable is not a path"},
        {R"({"levelTable": "missing.json"})", "cannot read the table"},
        {R"({"campaignTable": "missing.json"})", "cannot read the table"},
        {R"({"mail": [{"title": "T"}]})", "mail 0 has no id"},
        {R"({"bag": {}})", "unknown key bag"},
    };
    for (const auto& entry : broken) {
        std::string why;
        EXPECT_FALSE(PlayerState::fromJson(entry.json, {}, &why)) << entry.json;
        EXPECT_NE(why.find(entry.reason), std::string::npos) << entry.json << ": " << why;
    }
    std::string why;
    // A broken state makes the whole scenario fail, and the reason still names the table that
    // could not be read.
    EXPECT_FALSE(devserver::parseScenario(R"({"state": {"levelTable": "none.json"}})", {}, &why));
    EXPECT_NE(why.find("none.json"), std::string::npos) << why;
}

// Over the wire: the state answers before the scripts, a scripted money push and a scripted
// credit move it, hero lists show its levels, and a won resolved fight's rewards arrive as a
// money push after the last turn.
TEST(PlayerState, TheServerAnswersFromTheStateAndCreditsAWonFight) {
    // Both fighters share these fields. Their current_hp is written separately: the player's A1
    // has 100 and the opponent B1 only 1, so a single turn is enough to win.
    const std::string fighter = R"("is_empty": false, "star": 1, "level": 1, "max_hp": 100,
        "max_ep": 100, "current_ep": 0, "element": "E401")";
    // Some scripts disagree with the state on purpose. Bag 20020 would answer "ec" 5 and the hero
    // list gives hero-a level 1, so the answers show which source the server used. There is no
    // script for fighting 23001: that answer has to come from the resolved fight.
    const std::string scenario = R"({
        "zone": "Z", "loginApi": {"loginKey": "key-1"}, "fights": "resolved",
        "fightEnd": {"reward": [{"id": "MON1001", "amount": 700}]},
        "state": {"balances": {"MON1001": 10000}, "heroes": {"hero-a": 5},
                  "levelTable": "LevelHero.json"},
        "replies": [
            {"extension": "bag", "cmdid": 20020, "reply": {"ec:short": 5}},
            {"extension": "bag", "cmdid": 20018, "reply": {"ec:short": 0},
             "credit": [{"id": "MON1001", "amount": 300}, {"id": "SP002", "amount": -1}]},
            {"extension": "hero", "cmdid": 16000, "reply": {"ec:short": 0, "listHero": [
                {"id": "H001", "hashHero": "hero-a", "level:short": 1},
                {"id": "H002", "hashHero": "hero-b", "level:short": 3}]}},
            {"extension": "hero", "cmdid": 16014, "reply": {"ec:short": 0,
                "hero": [{"id": "H005", "hash": "hero-c"}]}},
            {"extension": "quest", "cmdid": 34001, "reply": {"ec:short": 0},
             "pushes": [{"extension": "bag", "params": {"cmdid": 1011,
                 "cmoney": [{"mType": "MON1001", "money:long": 8000}]}}]},
            {"extension": "tower", "cmdid": 33002, "reply": {"ec:short": 0},
             "pushes": [{"extension": "fighting", "params": {"cmdid": 23000, "your_id": 0,
                 "player": [{"team": [{"actor_id": "A1", "current_hp": 100, )" +
                                 fighter + R"(}]},
                            {"team": [{"actor_id": "B1", )" +
                                 fighter + R"(, "current_hp": 1}]}]}}]}
        ]
    })";
    // The folder is declared before the server, so it is destroyed after it and the tables exist
    // for as long as the server does.
    const LevelTableFolder tables;
    auto server = devserver_test::startServer(scenario, tables.path());
    ASSERT_TRUE(server);
    WireTestClient client(server->port());
    ASSERT_TRUE(client.login("Z", "key-1"));
    // Each call takes one message, so the calls below have to follow the order of sending: the
    // reply first, then its push. It returns the object by value, and an empty one if no message
    // came.
    const auto next = [&] {
        const auto message = client.receiveAs<wire::ExtensionResponse>();
        EXPECT_TRUE(message);
        return message ? objectOf(message->params) : engine::ParamObject{};
    };

    client.sendExtension("bag", command(20020));
    EXPECT_EQ(next().getArray("list").getObject(0).getLong("amount"), 10000)
        << "the state, not the script";

    client.sendExtension("quest", command(34001));
    EXPECT_EQ(next().tryGetShort("ec"), 0);
    // This push comes from the script. It goes to the client and also sets the state's gold to
    // 8000, which the next two steps build on.
    EXPECT_EQ(totalsOf(next())["MON1001"], 8000);

    client.sendExtension("bag", command(20018));
    EXPECT_EQ(next().tryGetShort("ec"), 0);
    // The credit makes 8000 + 300. SP002 is an item, so its -1 does not show in the push.
    EXPECT_EQ(totalsOf(next()), (std::map<std::string, std::int64_t>{{"MON1001", 8300}}))
        << "a scripted credit: the money among it, as the new total";

    client.sendExtension("hero", levelUpTo("hero-a", 7));
    // Of the 8300 gold, level 6 takes 6000. The request for level 7 still succeeds, with the level
    // that could be paid for.
    EXPECT_EQ(next().tryGetShort("level"), 6) << "level 7's 7000 is more than the 2300 left";
    EXPECT_EQ(totalsOf(next())["MON1001"], 8300 - 6000) << "paid from the scripted total";
    client.sendExtension("hero", command(16000));
    // The reply is kept in a named object because heroes refers into it. A reference into the
    // temporary that next() returns would dangle after the statement.
    const engine::ParamObject roster = next();
    const engine::ParamArray& heroes = roster.getArray("listHero");
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes.getObject(0).tryGetShort("level"), 6) << "the state's level, not the script's";
    // The state was loaded without hero-b, so its scripted level stays as it is.
    EXPECT_EQ(heroes.getObject(1).tryGetShort("level"), 3);
    // The summon's reply names its hero under "hash" and not "hashHero" as the list does. The
    // state has to pick hero-c up from there, or the level-up below would be refused with 1, the
    // code for a hero the player does not own.
    client.sendExtension("hero", command(16014));
    EXPECT_EQ(next().tryGetShort("ec"), 0);
    client.sendExtension("hero", levelUpTo("hero-c", 2));
    EXPECT_EQ(next().tryGetShort("ec"), 1313) << "the summoned hero is known; level 2 has no price";

    client.sendExtension("tower", command(33002));
    EXPECT_EQ(next().tryGetShort("ec"), 0);
    // The reply to the tower request comes first, then the pushed 23000 that opens the fight. The
    // move can be sent only after that.
    EXPECT_EQ(next().tryGetInt("cmdid"), 23000);
    engine::ParamObject move = command(23001);
    engine::ParamArray combos;
    engine::ParamObject fire;
    fire.putInt("diamond", 0);
    fire.putInt("count", 3);
    combos.addObject(fire);
    move.putArray("combos", combos);
    move.putInt("ccount", 1);
    client.sendExtension("fighting", move);
    // Kept in a named object for the same reason as the roster: end refers to a part inside it.
    const engine::ParamObject last = next();
    const engine::ParamObject& end = last.getArray("move_list").getObject(0).getObject("end_game");
    EXPECT_EQ(end.tryGetInt("re"), 0);
    // The reward is the one from the scenario's fightEnd. It is added to the 2300 gold left after
    // the level-up and comes as its own push, after the turn that ended the fight.
    EXPECT_EQ(totalsOf(next())["MON1001"], 2300 + 700) << "the won fight's reward";
}

}  // namespace
