// The own guild's member tab on the alliance screen: rows in order, reused and hidden, the
// management buttons by the player's office, the box's actions, and a long list on a few
// recycled rows.

#include "social/NodeMembersGuild.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GuildFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

using namespace guild_test;

// Builds one member row as annotated JSON, where a suffix such as ":long" gives the field its
// type. Only id, name and time vary, so a test steers the order through time alone: -1 is a member
// who is online now, and larger values sort further down. The fixed power 1234567 is what the row
// shows as "1.23M".
std::string seen(std::int64_t id, const std::string& name, std::int32_t time) {
    return R"({"id:long": )" + std::to_string(id) + R"(, "aid": "A1", "name": ")" + name +
           R"(", "sex:short": 0, "time": )" + std::to_string(time) +
           R"(, "level": 9, "frame": 0, "power:long": 1234567})";
}

class NodeMembersGuildTest : public GuildFixture {
protected:
    // Opens the tab the way a player does. The guild reply has to be handled before the touch,
    // since the tab is filled from it, and the second step lets the opened tab build its rows. The
    // master argument decides the player's office: kMe makes the player the master, another id an
    // ordinary member. The component lookup can give null, so each caller asserts on it first.
    NodeMembersGuild* openTab(const std::vector<std::string>& members, std::int64_t master) {
        receive(inGuild(members, true, master));
        engine.step();
        info->OnTouchMember();
        engine.step();
        return info->BoxRightMembers->getComponent<NodeMembersGuild>();
    }
    // Walks lstMembers in order and skips hidden rows. A hidden row is kept for reuse and may
    // still hold its former member's data, so counting it would report members who have left.
    static std::vector<std::int64_t> shownIds(const NodeMembersGuild& tab) {
        std::vector<std::int64_t> ids;
        for (const auto& row : tab.lstMembers)
            if (row.get() && row->gameObject()->activeSelf()) ids.push_back(row->memberInfo.id);
        return ids;
    }
    // Looks at the button's own active flag and not at its parents, so a button inside a closed
    // box still counts as shown. An unset reference counts as not shown.
    static bool shown(const engine::ObjRef<engine::Button>& button) {
        return button.get() && button->gameObject()->activeSelf();
    }
};

// The reply lists 400, 100, 500, 200. Those with time -1 come first and keep the reply's order,
// 100 then 200; after them come 500 with time 0 and 400 with time 600.
TEST_F(NodeMembersGuildTest, OnlineMembersComeFirstInTheirOrderAndAShorterListHidesTheRest) {
    NodeMembersGuild* tab = openTab(
        {seen(400, "Ann", 600), seen(100, "Me", -1), seen(500, "Bo", 0), seen(200, "Vi", -1)}, kMe);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(shownIds(*tab), (std::vector<std::int64_t>{100, 200, 500, 400}));
    EXPECT_EQ(text(tab->lstMembers[0]->time), "LB_Online");
    EXPECT_EQ(text(tab->lstMembers[0]->actPoint), "1.23M");
    EXPECT_FALSE(tab->nodeNoResult->activeSelf());

    // The server's answer to a kick takes 500 out of the list. Three members now need three rows,
    // so the fourth is hidden and not destroyed, and the id must leave the map as well or a lookup
    // would find a row that shows nobody.
    receive(R"({"cmdid": 25004, "ec:short": 0, "uid:long": 500})");
    engine.step();
    EXPECT_EQ(shownIds(*tab), (std::vector<std::int64_t>{100, 200, 400}));
    EXPECT_EQ(tab->lstMembers.size(), 4u) << "rows are kept for later fills";
    EXPECT_FALSE(tab->m_listUIMembers.contains(500));
}

// The player, id 100, is the master here. Member 200 already holds an office and so gets Demote in
// place of Promote; 400 holds none and gets the reverse.
TEST_F(NodeMembersGuildTest, TheMastersRowsShowManagementAndTheBoxSendsPromoteAndKick) {
    NodeMembersGuild* tab = openTab(fiveMembers(), kMe);
    ASSERT_NE(tab, nullptr);
    UserInGuild* self = tab->m_listUIMembers.at(100).get();
    UserInGuild* viceroy = tab->m_listUIMembers.at(200).get();
    UserInGuild* ann = tab->m_listUIMembers.at(400).get();
    EXPECT_FALSE(shown(self->btnView));
    EXPECT_FALSE(shown(self->btnManager)) << "never on the own row";
    EXPECT_TRUE(shown(ann->btnManager));
    EXPECT_TRUE(shown(ann->btnPromote));
    EXPECT_FALSE(shown(ann->btnDemote));
    EXPECT_TRUE(shown(viceroy->btnDemote));
    EXPECT_FALSE(shown(viceroy->btnPromote));

    ann->btnManager->onClick().invoke();
    EXPECT_TRUE(ann->BoxManager->activeSelf());
    // Cleared after the box is opened, so that the list checked below holds just the commands of
    // the two buttons.
    sent.clear();
    ann->btnPromote->onClick().invoke();
    EXPECT_FALSE(ann->BoxManager->activeSelf());
    // Promote has already closed the box. Invoking the click event directly still reaches Kick,
    // because it needs no visible button or touch.
    ann->btnKick->onClick().invoke();
    ASSERT_EQ(cmdids(), (std::vector<std::int32_t>{25015, 25004}));
    // The two commands name the member under different keys: promote in "param", kick in "id".
    EXPECT_EQ(sent[0].params.getLong("param"), 400);
    EXPECT_EQ(sent[1].params.getLong("id"), 400);
}

// With 999 as master the player holds no management rights, so View appears on the others' rows
// and the management button on none.
TEST_F(NodeMembersGuildTest, AnOrdinaryMemberSeesOnlyViewOnOthersRows) {
    NodeMembersGuild* tab = openTab(fiveMembers(), 999);
    ASSERT_NE(tab, nullptr);
    for (const auto& [id, row] : tab->m_listUIMembers) {
        EXPECT_EQ(shown(row->btnView), id != kMe) << id;
        EXPECT_FALSE(shown(row->btnManager)) << id;
    }
}

using MembersTabInHomeTest = AllianceInHomeFixture;

// Touches go through screen positions here and not through click events, because the rule under
// test depends on what the touch hits.
TEST_F(MembersTabInHomeTest, ATouchOnEmptySpaceClosesEveryOpenBoxAndATouchOnAnyColliderNone) {
    info->OnTouchMember();
    engine.step();
    NodeMembersGuild* tab = info->BoxRightMembers->getComponent<NodeMembersGuild>();
    ASSERT_NE(tab, nullptr);
    UserInGuild* ann = tab->m_listUIMembers.at(400).get();
    UserInGuild* bo = tab->m_listUIMembers.at(500).get();
    // Runs before each case. In the second case both boxes are still open from the first, so the
    // check also relies on a click on btnManager leaving an open box open.
    const auto openBoth = [&] {
        ann->btnManager->onClick().invoke();
        bo->btnManager->onClick().invoke();
        engine.step();
    };
    // Both targets belong to one row, yet the other row's box must stay open too: a hit on either
    // of them counts as a touch on something solid, not as a touch outside the other box.
    const struct {
        const char* what;
        engine::GameObject* target;
    } solid[] = {
        {"one of the open boxes", ann->BoxManager.get()},
        {"a button of another row's box", bo->btnKick->gameObject()},
    };
    for (const auto& c : solid) {
        openBoth();
        touchAt(c.target->transform()->position());
        EXPECT_TRUE(ann->BoxManager->activeSelf()) << c.what;
        EXPECT_TRUE(bo->BoxManager->activeSelf()) << c.what;
    }
    // A point near the screen's corner with nothing under it. Both boxes are still open from the
    // last case, so this touch is what closes them.
    touchAt({2.0f, 2.0f, 0.0f});
    EXPECT_FALSE(ann->BoxManager->activeSelf()) << "empty space closes every box";
    EXPECT_FALSE(bo->BoxManager->activeSelf());
}

// Ids 1000 to 1198 get times 60 to 258, so they sort in the order they were made, and the player
// comes after them. That puts the one row without a management button at the far end, where only a
// recycled row can show it.
TEST_F(NodeMembersGuildTest, ALongListKeepsAFewRowsAndItsEndShowsTheLastMembersWithTheirButtons) {
    std::vector<std::string> members;
    for (int i = 0; i < 199; ++i)
        members.push_back(seen(1000 + i, "M" + std::to_string(i), 60 + i));
    members.push_back(seen(kMe, "Me", 99999));  // seen longest ago: the list's last
    NodeMembersGuild* tab = openTab(members, kMe);
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->members().size(), 200u) << "a reply's whole list, at its cap";
    EXPECT_LE(tab->lstMembers.size(), 10u) << "only the rows in view are made";
    ASSERT_GE(tab->lstMembers.size(), 2u);
    // Leaves every row in a state that must not survive recycling: management button shown and box
    // open. The checks after the scroll find any row that carries this over to its next member.
    for (const auto& row : tab->lstMembers) {
        ASSERT_TRUE(shown(row->btnManager)) << row->memberInfo.id;
        row->btnManager->onClick().invoke();  // every row at the top opens its box
    }
    ASSERT_EQ(tab->lstMembers[0]->memberInfo.id, 1000);

    // 1198 is the last member before the player, so removing it changes the very end that is
    // scrolled to next, while no row is showing it.
    receive(R"({"cmdid": 25004, "ec:short": 0, "uid:long": 1198})");  // a member out of view
    // Position 0 is the bottom of the list and 1 the top.
    tab->scroll->setVerticalNormalizedPosition(0.0f);
    engine.step();  // the rows hidden at the end leave the map in the same frame
    ASSERT_EQ(tab->members().size(), 199u);
    std::vector<std::int64_t> ids = shownIds(*tab);
    std::sort(ids.begin(), ids.end());
    std::vector<std::int64_t> tail;
    // Takes as many members from the end of the list as there are visible rows. Both id lists are
    // sorted before the comparison because recycled rows need not stand in lstMembers in screen
    // order.
    for (auto at = tab->members().end() - static_cast<std::ptrdiff_t>(ids.size());
         at != tab->members().end(); ++at)
        tail.push_back(at->id);
    std::sort(tail.begin(), tail.end());
    EXPECT_EQ(ids, tail) << "the rows at the end show the last members";
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 1198), ids.end()) << "the kicked one is gone";
    EXPECT_EQ(tab->m_listUIMembers.size(), ids.size());
    // The map must follow the recycling: a row refilled for another member has to be listed under
    // the new id, and its buttons set again for that member.
    for (const auto& [id, row] : tab->m_listUIMembers) {
        EXPECT_EQ(row->memberInfo.id, id) << "each row in view shows the member it is listed for";
        EXPECT_EQ(shown(row->btnManager), id != kMe) << id;
    }
    for (const auto& [id, row] : tab->m_listUIMembers)
        EXPECT_FALSE(row->BoxManager->activeSelf()) << "the box opened for another member " << id;
}

}  // namespace
