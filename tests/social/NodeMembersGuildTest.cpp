// The own guild's member tab on the alliance screen: rows in order, reused and hidden, the
// management buttons by the player's office, and the box's actions.

#include "social/NodeMembersGuild.h"

#include "GuildFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace guild_test;

std::string seen(std::int64_t id, const std::string& name, std::int32_t time) {
    return R"({"id:long": )" + std::to_string(id) + R"(, "aid": "A1", "name": ")" + name +
           R"(", "sex:short": 0, "time": )" + std::to_string(time) +
           R"(, "level": 9, "frame": 0, "power:long": 1234567})";
}

class NodeMembersGuildTest : public GuildFixture {
protected:
    NodeMembersGuild* openTab(const std::vector<std::string>& members, std::int64_t master) {
        receive(inGuild(members, true, master));
        engine.step();
        info->OnTouchMember();
        engine.step();
        return info->BoxRightMembers->getComponent<NodeMembersGuild>();
    }
    static std::vector<std::int64_t> shownIds(const NodeMembersGuild& tab) {
        std::vector<std::int64_t> ids;
        for (const auto& row : tab.lstMembers)
            if (row.get() && row->gameObject()->activeSelf()) ids.push_back(row->memberInfo.id);
        return ids;
    }
    static bool shown(const engine::ObjRef<engine::Button>& button) {
        return button.get() && button->gameObject()->activeSelf();
    }
};

TEST_F(NodeMembersGuildTest, OnlineMembersComeFirstInTheirOrderAndAShorterListHidesTheRest) {
    NodeMembersGuild* tab = openTab(
        {seen(400, "Ann", 600), seen(100, "Me", -1), seen(500, "Bo", 0), seen(200, "Vi", -1)}, kMe);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(shownIds(*tab), (std::vector<std::int64_t>{100, 200, 500, 400}));
    EXPECT_EQ(text(tab->lstMembers[0]->time), "LB_Online");
    EXPECT_EQ(text(tab->lstMembers[0]->actPoint), "1.23M");
    EXPECT_FALSE(tab->nodeNoResult->activeSelf());

    receive(R"({"cmdid": 25004, "ec:short": 0, "uid:long": 500})");
    engine.step();
    EXPECT_EQ(shownIds(*tab), (std::vector<std::int64_t>{100, 200, 400}));
    EXPECT_EQ(tab->lstMembers.size(), 4u) << "rows are kept for later fills";
    EXPECT_FALSE(tab->m_listUIMembers.contains(500));
}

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
    sent.clear();
    ann->btnPromote->onClick().invoke();
    EXPECT_FALSE(ann->BoxManager->activeSelf());
    ann->btnKick->onClick().invoke();
    ASSERT_EQ(cmdids(), (std::vector<std::int32_t>{25015, 25004}));
    EXPECT_EQ(sent[0].params.getLong("param"), 400);
    EXPECT_EQ(sent[1].params.getLong("id"), 400);
}

TEST_F(NodeMembersGuildTest, AnOrdinaryMemberSeesOnlyViewOnOthersRows) {
    NodeMembersGuild* tab = openTab(fiveMembers(), 999);
    ASSERT_NE(tab, nullptr);
    for (const auto& [id, row] : tab->m_listUIMembers) {
        EXPECT_EQ(shown(row->btnView), id != kMe) << id;
        EXPECT_FALSE(shown(row->btnManager)) << id;
    }
}

using MembersTabInHomeTest = AllianceInHomeFixture;

TEST_F(MembersTabInHomeTest, ATouchOnEmptySpaceClosesEveryOpenBoxAndATouchOnAnyColliderNone) {
    info->OnTouchMember();
    engine.step();
    NodeMembersGuild* tab = info->BoxRightMembers->getComponent<NodeMembersGuild>();
    ASSERT_NE(tab, nullptr);
    UserInGuild* ann = tab->m_listUIMembers.at(400).get();
    UserInGuild* bo = tab->m_listUIMembers.at(500).get();
    const auto openBoth = [&] {
        ann->btnManager->onClick().invoke();
        bo->btnManager->onClick().invoke();
        engine.step();
    };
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
    touchAt({2.0f, 2.0f, 0.0f});
    EXPECT_FALSE(ann->BoxManager->activeSelf()) << "empty space closes every box";
    EXPECT_FALSE(bo->BoxManager->activeSelf());
}

}  // namespace
