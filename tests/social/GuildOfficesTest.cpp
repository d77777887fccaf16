// The member side of guild offices: the row buttons by viewer and member, the member order,
// the office change and kick sends with their notices at the reply, the office texts of another
// guild and the holder of an office slot.

#include "social/GuildOffices.h"

#include "GuildFixture.h"

namespace {

using namespace guild_test;
using guild_offices::RowButtons;

// Sets only the three office flags; the other fields keep their defaults, so a result in these
// tests can depend on nothing but the flags.
M_MemberInGuild office(bool master, bool viceroy, bool leader) {
    M_MemberInGuild made;
    made.isMaster = master;
    made.isViceroy = viceroy;
    made.isLeader = leader;
    return made;
}

TEST(GuildOfficeRules, RowButtonsFollowTheViewersRightsAndTheMembersOffice) {
    enum Viewer { Master, CoLeader, Member };
    const M_MemberInGuild ordinary = office(false, false, false);
    const M_MemberInGuild master = office(true, false, false);
    const M_MemberInGuild viceroy = office(false, true, false);
    const M_MemberInGuild leader = office(false, false, true);
    // An empty optional is the expected value where the rules leave a button undecided. It
    // compares unequal to both true and false, so a rule that starts answering for such a button
    // fails the case.
    const std::optional<bool> keep;
    struct Case {
        const char* name;
        Viewer viewer;
        bool self;
        M_MemberInGuild member;
        RowButtons shown;
    };
    // The six values fill RowButtons in declaration order, so reordering its fields changes what
    // these rows mean. A plain member gets no answer for the last four. For the master the last
    // two are opposites: an ordinary member or the master's own row gives true, false, and an
    // office holder gives false, true. A co-leader gets false for both, and gets the fourth only
    // over an ordinary member.
    const Case cases[] = {
        {"member views a member", Member, false, ordinary, {true, false, keep, keep, keep, keep}},
        {"member views the master", Member, false, master, {true, false, keep, keep, keep, keep}},
        {"member's own row", Member, true, ordinary, {false, false, keep, keep, keep, keep}},
        {"master's own row", Master, true, master, {false, false, true, true, true, false}},
        {"master views a viceroy", Master, false, viceroy, {false, true, true, true, false, true}},
        {"master views a leader", Master, false, leader, {false, true, true, true, false, true}},
        {"master views a member", Master, false, ordinary, {false, true, true, true, true, false}},
        {"co-leader views the master",
         CoLeader,
         false,
         master,
         {false, true, true, false, false, false}},
        {"co-leader views a viceroy",
         CoLeader,
         false,
         viceroy,
         {false, true, true, false, false, false}},
        {"co-leader views a leader",
         CoLeader,
         false,
         leader,
         {false, true, true, false, false, false}},
        {"co-leader views a member",
         CoLeader,
         false,
         ordinary,
         {false, true, true, true, false, false}},
    };
    // The viewer becomes two flags, master and co-leader; a plain member is the case where both
    // are false.
    for (const Case& c : cases)
        EXPECT_EQ(
            guild_offices::rowButtons(c.viewer == Master, c.viewer == CoLeader, c.self, c.member),
            c.shown)
            << c.name;
}

TEST(GuildOfficeRules, OnlineMembersKeepTheirOrderAndTheRestFollowByTimeSinceSeen) {
    std::vector<M_MemberInGuild> members(5);
    // A time of -1 stands for online. Ids are the index plus one, so members 2 and 4 are online
    // and come first in their given order, then 3 (0), 5 (60) and 1 (3600) by rising time.
    const std::int32_t times[] = {3600, -1, 0, -1, 60};
    for (std::size_t i = 0; i < members.size(); ++i) {
        members[i].id = static_cast<std::int64_t>(i + 1);
        members[i].time = times[i];
    }
    guild_offices::orderMembers(members);
    std::vector<std::int64_t> ids;
    for (const M_MemberInGuild& m : members) ids.push_back(m.id);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{2, 4, 3, 5, 1}));
}

// The leader flag wins over the other two: master with leader still gives LB_Leader. Master and
// viceroy share one term, and a member without office gets an empty text.
TEST(GuildOfficeRules, AnotherGuildsOfficesHaveATermEach) {
    const struct {
        bool master, viceroy, leader;
        const char* term;
    } cases[] = {
        {true, false, false, "Co-Leader"}, {false, true, false, "Co-Leader"},
        {false, false, true, "LB_Leader"}, {true, false, true, "LB_Leader"},
        {false, true, true, "LB_Leader"},  {false, false, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guild_offices::officeTerm(office(c.master, c.viceroy, c.leader)), c.term)
            << c.master << c.viceroy << c.leader;
}

TEST(GuildOfficeRules, ASlotsHolderIsTheViceroyOrTheLeaderAtItsIndexElseZero) {
    M_Guild guild;
    guild.vice = {200};
    guild.lead = {300};
    struct Case {
        std::int32_t office;
        std::int32_t idx;
        std::vector<std::int64_t> lead;
        std::int64_t holder;
        std::int32_t idxAfter;
    };
    // Office 5 reads the vice list and office 6 the lead list. An index past the end of a filled
    // list gives holder 0 and is set back to 0, as with index 2 on {300}; with an empty list the
    // holder is also 0 but the index stays 1.
    const Case cases[] = {
        {5, 0, {300}, 200, 0},      {6, 0, {300}, 300, 0}, {6, 2, {300}, 0, 0},
        {6, 1, {300, 301}, 301, 1}, {6, 1, {}, 0, 1},
    };
    for (const Case& c : cases) {
        guild.lead = c.lead;
        // currentHolder can rewrite the index through its argument, so each case hands it a fresh
        // local copy and checks that copy afterwards.
        std::int32_t idx = c.idx;
        EXPECT_EQ(guild_offices::currentHolder(guild, c.office, idx), c.holder) << c.idx;
        EXPECT_EQ(idx, c.idxAfter);
    }
    guild.vice.clear();
    std::int32_t idx = 0;
    EXPECT_EQ(guild_offices::currentHolder(guild, 5, idx), 0);
}

using GuildOfficesTest = GuildFixture;

TEST_F(GuildOfficesTest, PromoteAndDemoteSendOfficeFiveAndTheirNoticeWaitsForASuccessfulReply) {
    struct Case {
        bool promote;
        std::int64_t member;
        std::int64_t param;
        std::int64_t current;
        const char* notice;
    };
    // A promotion puts the member in param with current 0; a demotion puts 0 in param and the
    // member in current. Member 300 sits in the lead list, yet the demotion still goes out as
    // office 5.
    const Case cases[] = {{true, 400, 400, 0, "ERR_S1015"},
                          {false, 200, 0, 200, "ERR_S1016"},
                          {false, 300, 0, 300, "ERR_S1016"}};
    receive(inGuild(fiveMembers(), true));
    engine.step();
    for (const Case& c : cases) {
        sent.clear();
        // Toasts pile up over the cases, so each case measures against the count it started with.
        const std::size_t before = toasts().size();
        if (c.promote)
            guild_offices::promote(c.member);
        else
            guild_offices::demote(c.member);
        ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25015});
        EXPECT_EQ(sent[0].params.getText("id"), "5");
        EXPECT_EQ(sent[0].params.getLong("param"), c.param);
        EXPECT_EQ(sent[0].params.getLong("current"), c.current);
        EXPECT_EQ(toasts().size(), before) << "no toast before the reply";
        // All three cases get the same reply, so the differing notice can only come from the
        // request that was sent before it, not from the lists in the reply.
        receive(R"({"cmdid": 25015, "ec:short": 0, "master:long": 100, "vice:longArray": [200],
                    "lead:longArray": [300]})");
        const auto shown = toasts();
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back(), c.notice);
    }
}

TEST_F(GuildOfficesTest, ARefusedChangeShowsOnlyItsErrorAndAKickSendsTheId) {
    guild_offices::promote(400);
    const std::size_t before = toasts().size();
    // Any non-zero code refuses the change. The error toast appears and the waiting notice is
    // dropped, which the successful reply below proves by adding no toast.
    receive(R"({"cmdid": 25015, "ec:short": 5})");
    ASSERT_EQ(toasts().size(), before + 1) << "the error toast alone";
    receive(R"({"cmdid": 25015, "ec:short": 0, "master:long": 100, "vice:longArray": [],
                "lead:longArray": []})");
    EXPECT_EQ(toasts().size(), before + 1) << "a later success shows no stale notice";
    sent.clear();
    // A kick goes out under 25004, the same command as leaving the guild; only the id tells whose
    // membership ends.
    guild_offices::kick(500);
    ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25004});
    EXPECT_EQ(sent[0].params.getLong("id"), 500);
}

}  // namespace
