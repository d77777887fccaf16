// The guild list box and the other-guild box on the alliance screen: rows from 25000, search,
// refresh, the two power forms, the type line, an unknown language, and joining.

#include "social/NodeListGuild.h"

#include "GuildFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace {

using namespace guild_test;

// One entry of the list reply; the suffix after a key's colon gives the value's type. The name
// contains a tag on purpose, to go with the check that rich text is off for the guild name.
std::string listEntry(std::int64_t id, const std::string& verif, const std::string& language) {
    return R"({"id:long": )" + std::to_string(id) +
           R"(, "aid": "pat1_sym2", "member:short": 4, "lv:short": 2, "name": "Bees<b>",
              "point:long": 1, "max:short": 20, "language": ")" +
           language + R"(", "gMaster": "Zed", "verif": ")" + verif +
           R"(", "power:long": 1234567, "lvGift:short": 3})";
}

// The reply of one guild with four members: 900 is the master, 901 stands in vice, 902 in lead,
// and 903 holds no office. Each kind of office label therefore appears once, next to a row without
// one.
std::string otherGuild(const std::string& verif) {
    return R"({"cmdid": 25003, "ec:short": 0, "gid:long": 9, "id": "G-9", "name": "Bees",
        "aid": "pat1_sym2", "point:long": 1, "lv:short": 2, "exp:long": 0, "expGift:long": 0,
        "lvGift:short": 3, "pet": "", "master:long": 900, "reqPow:long": 1234567,
        "reqLv:short": 1, "max:short": 20, "verif": ")" +
           verif + R"(", "notice": "<i>hi</i>", "language": "xx", "gMaster": "Zed",
        "vice:longArray": [901], "lead:longArray": [902], "member": [)" +
           member(900, "Zed") + "," + member(901, "Vic") + "," + member(902, "Lea") + "," +
           member(903, "Ord") + "]}";
}

class NodeListGuildTest : public GuildFixture {
protected:
    NodeListGuild* list() const { return screen->BoxCreateGuild->getComponent<NodeListGuild>(); }
    DialogJoinGuild* join() const { return screen->BoxViewGuild->getComponent<DialogJoinGuild>(); }
    // The step after the reply lets the rows be built before a test reads them.
    void receiveList(const std::string& entries) {
        receive(R"({"cmdid": 25000, "ec:short": 0, "list": [)" + entries + "]}");
        engine.step();
    }
};

TEST_F(NodeListGuildTest, RowsShowTheShortPowerTheTypeAndTheLanguageIdWithoutARow) {
    // Just "en" has a row here, so the entry with "zz" must fall back to showing its id.
    screen->lstLang = {{"en", "English", "EN"}};
    receiveList(listEntry(3, "0", "en") + "," + listEntry(4, "2", "zz") + "," +
                listEntry(5, "1", "en"));
    ASSERT_NE(list(), nullptr);
    const auto rows = list()->shownRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(list()->boxNoresult->activeSelf());
    // The list shortens 1234567 to two decimals and cuts the rest, giving 1.23M.
    EXPECT_EQ(text(rows[0]->power), "Required_Power: 1.23M");
    EXPECT_EQ(text(rows[0]->language), "Language: English");
    EXPECT_EQ(text(rows[1]->language), "Language: zz");
    EXPECT_EQ(text(rows[0]->type), "LB_type: ANY_ONE_MAY_JOIN");
    EXPECT_EQ(text(rows[2]->type), "LB_type: REQUIRES_APPROVAL");
    EXPECT_NE(text(rows[1]->type), "LB_type: REQUIRES_APPROVAL") << "verif 2 changes nothing";
    EXPECT_EQ(text(rows[0]->member), "tt_member <color=#008883>4/20</color>");
    EXPECT_FALSE(rows[0]->guildName->supportRichText()) << "another player's text is plain";

    sent.clear();
    // The second row is pressed so that the id sent, 4, shows that each row asks for its own
    // guild.
    rows[1]->gameObject()->getComponent<engine::Button>()->onClick().invoke();
    ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25003});
    EXPECT_EQ(sent[0].params.getLong("id"), 4);
}

TEST_F(NodeListGuildTest, CreateOpensItsDialogAndTheListsBackReturnsAMemberToTheOwnGuild) {
    // A failed ASSERT_NE returns from this lambda alone, so the test itself goes on after it.
    // click() is used for its result, which tells whether the button took the press.
    const auto press = [this](const char* name) {
        engine::Transform* found = screen->BoxCreateGuild->transform()->find(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_TRUE(found->gameObject()->getComponent<engine::Button>()->click()) << name;
    };
    screen->ShowBoxCreateGuild();
    receiveList(listEntry(3, "0", "en"));
    press("btnCreate");
    EXPECT_TRUE(screen->dialogCreate->activeSelf());
    // Closed by hand, so the dialog is not left open for the second half.
    screen->dialogCreate->setActive(false);

    // From here the player is a member, which is what makes the back button lead to the own guild.
    receive(inGuild(fiveMembers(), true));
    engine.step();
    info->OnTouchGuildOther();
    receiveList(listEntry(3, "0", "en"));
    ASSERT_TRUE(screen->BoxCreateGuild->activeSelf());
    press("btnBackList");
    EXPECT_TRUE(screen->BoxGuildInfo->activeSelf()) << "back to the own guild";
    EXPECT_FALSE(screen->BoxCreateGuild->activeSelf());
}

TEST_F(NodeListGuildTest, AnEmptySearchShowsNoResultAndRefreshClearsAtOnce) {
    receiveList(listEntry(3, "0", "en"));
    list()->inputSearch->setText("owls");
    sent.clear();
    // The text typed goes out in the id field of the same request that fetches the list.
    list()->OnTouchSearch();
    ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25000});
    EXPECT_EQ(sent[0].params.getText("id"), "owls");
    receiveList("");
    EXPECT_TRUE(list()->shownRows().empty());
    EXPECT_TRUE(list()->boxNoresult->activeSelf());

    // Rows and search text are put back first, so that the refresh has something to clear.
    receiveList(listEntry(3, "0", "en"));
    list()->inputSearch->setText("owls");
    sent.clear();
    // Refresh empties the rows and the field before any reply, and its request carries an empty
    // id, so the old search is not repeated.
    list()->OnTouchRefresh();
    EXPECT_TRUE(list()->shownRows().empty()) << "before the reply";
    EXPECT_EQ(list()->inputSearch->text(), "");
    // at() throws when nothing was sent, where plain indexing would read past the end.
    EXPECT_EQ(sent.at(0).params.getText("id"), "");
}

TEST_F(NodeListGuildTest, AnotherGuildShowsDotPowerItsMembersOfficesAndJoinsWithoutAGuild) {
    receiveList(listEntry(9, "0", "en"));
    // This box shows the approval line for verif "2", whereas the list rows show it for "1"; the
    // two must not be assumed to read the value alike.
    receive(otherGuild("2"));
    engine.step();
    DialogJoinGuild* box = join();
    ASSERT_NE(box, nullptr);
    // The same 1234567 is written in full here, with dots between the thousands, unlike the short
    // form in the list.
    EXPECT_EQ(text(box->requirePower), "Required_Power: 1.234.567");
    EXPECT_EQ(text(box->typeVerify), "LB_type: REQUIRES_APPROVAL");
    EXPECT_EQ(text(box->txtLanguage), "Language: xx");
    EXPECT_FALSE(box->noteGuild->supportRichText());
    const auto rows = box->shownMembers();
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::string> offices;
    // A dash stands for a hidden office label, so a row without an office still takes its place in
    // the comparison.
    for (const MemberInGuild* row : rows)
        offices.push_back(row->txtOffice->gameObject()->activeSelf() ? text(row->txtOffice) : "-");
    // The master is labelled as the viceroy is.
    EXPECT_EQ(offices, (std::vector<std::string>{"Co-Leader", "Co-Leader", "LB_Leader", "-"}));
    // Numbering starts at 1, so the fourth row shows 4.
    EXPECT_EQ(text(rows[3]->txtStt), "4");
    EXPECT_TRUE(box->btnJoin->gameObject()->activeSelf());
    sent.clear();
    box->btnJoin->onClick().invoke();
    ASSERT_EQ(cmdids(), std::vector<std::int32_t>{25007});
    EXPECT_EQ(sent[0].params.getLong("id"), 9);
}

TEST_F(NodeListGuildTest, APlayerWithAGuildSeesNoJoinButton) {
    // The own guild arrives before the other one, so the player is already a member when the box
    // is filled; without it the join button would show, as in the test above.
    receive(inGuild(fiveMembers(), true));
    engine.step();
    receive(otherGuild("0"));
    engine.step();
    ASSERT_NE(join(), nullptr);
    EXPECT_FALSE(join()->btnJoin->gameObject()->activeSelf());
}

}  // namespace
