// The requests, add and blocked panels and the settings panel: row order and recount, the
// answers at the tap, search and suggestions, and the profile while the blocked list is open.
#include <gtest/gtest.h>

#include "FriendFixture.h"
#include "connection/PlayerProfile.h"
#include "shell/NotiManager.h"
#include "social/ItemFriendSetting.h"

namespace {

using social_test::FriendFixture;

// These tests open the friends screen, switch to one panel, feed it a list reply and read the rows
// back from the panel's container. They then tap a row's button or call a panel method and compare
// the recorded commands with the rows, counts and badges left behind. Some rows go at the tap and
// others only when the reply arrives, so the checks are placed between the tap and the reply to
// tell the two apart.
class FriendPanelsTest : public FriendFixture {
protected:
    // Takes the rows in container order, which is what the order checks compare. The result is a
    // snapshot, so call it again after a tap or reply that may remove rows instead of reusing
    // older pointers.
    static std::vector<ItemFriendSetting*> rows(const engine::ObjRef<engine::GameObject>& box) {
        std::vector<ItemFriendSetting*> shown;
        for (engine::GameObject* row : liveChildren(*box.get()))
            shown.push_back(row->getComponent<ItemFriendSetting>());
        return shown;
    }
    static std::vector<std::string> names(const std::vector<ItemFriendSetting*>& shown) {
        std::vector<std::string> texts;
        for (ItemFriendSetting* row : shown) texts.push_back(row->m_friend->name);
        return texts;
    }
    // A missing button counts as not shown, so a false result does not prove that the button
    // exists. Only the button's own active flag is read, not that of its parents.
    static bool shownButton(const engine::ObjRef<engine::Button>& button) {
        return button.get() && button->gameObject()->activeSelf();
    }
    static bool lit(const std::string& id) { return NotiManager::instance->isLit(id); }
    std::vector<std::string> threePlayers() const {
        return {player(1, "A"), player(2, "B"), player(3, "C")};
    }
};

TEST_F(FriendPanelsTest, RequestsShowTheLastReceivedFirstAndBlockedKeepTheServersOrder) {
    FriendUI& screen = open();
    screen.OnTouchRequestFriend();
    receive(listReply(61008, threePlayers()));
    const auto requests = rows(screen.NodeRequest->NodeContent);
    EXPECT_EQ(names(requests), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(screen.NodeRequest->txtCountRequest->text(), "Friends: 3");
    for (ItemFriendSetting* row : requests) {
        EXPECT_TRUE(shownButton(row->btnAccept) && shownButton(row->btnCancel));
        EXPECT_FALSE(shownButton(row->btnAddFriend) || shownButton(row->btnRestore));
        EXPECT_TRUE(lit(row->badgeId()));
    }
    // The fixture only adds this parent node to the tree; it is the received requests that light
    // it, along with the badge of each row.
    EXPECT_TRUE(lit("friends_fr_id"));

    screen.OnTouchBlockFriend();
    receive(listReply(61004, threePlayers()));
    const auto blocked = rows(screen.NodeBlock->NodeContent);
    EXPECT_EQ(names(blocked), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(screen.NodeBlock->txtCountRequest->text(), "LB_FriendBlock: 3");
    for (ItemFriendSetting* row : blocked) {
        EXPECT_TRUE(shownButton(row->btnRestore));
        EXPECT_FALSE(shownButton(row->btnAccept) || shownButton(row->btnAddFriend));
    }

    // Unblocking sends the id and removes the row at once.
    sent.clear();
    // Index 1 is B with uid 2, since the blocked rows keep the order of the reply. No reply to
    // 61005 is fed in, so the row and the count change through the tap alone.
    EXPECT_TRUE(tap(blocked[1]->btnRestore));
    EXPECT_EQ(cmdids(), std::vector<std::int32_t>{61005});
    EXPECT_EQ(sent[0].params.getLong("uid"), 2);
    EXPECT_EQ(names(rows(screen.NodeBlock->NodeContent)), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(screen.NodeBlock->countFriend, 2);
}

TEST_F(FriendPanelsTest, AnsweringARequestRemovesItsRowAndBadgeBeforeTheReply) {
    FriendUI& screen = open();
    screen.OnTouchRequestFriend();
    struct Case {
        bool accept;
        std::int32_t cmdid;
    };
    // Both answers use the same player, so the second round also shows that a request with uid 8
    // can be listed again after its row and badge were removed.
    for (const Case c : {Case{false, 61010}, Case{true, 61011}}) {
        SCOPED_TRACE(c.cmdid);
        receive(listReply(61008, {player(8, "Only")}));
        ItemFriendSetting* row = rows(screen.NodeRequest->NodeContent).at(0);
        sent.clear();
        EXPECT_TRUE(tap(c.accept ? row->btnAccept : row->btnCancel));
        EXPECT_EQ(cmdids(), std::vector<std::int32_t>{c.cmdid});
        EXPECT_EQ(sent[0].params.getLong("uid"), 8);
        EXPECT_TRUE(rows(screen.NodeRequest->NodeContent).empty());
        EXPECT_EQ(screen.NodeRequest->countFriend, 0);
        EXPECT_EQ(screen.NodeRequest->txtCountRequest->text(), "Friends: 0");
        // The badge id is the row prefix followed by the uid, here 8.
        EXPECT_FALSE(lit("friends_fr_8"));
    }
}

TEST_F(FriendPanelsTest, DeclineAllEmptiesTheCountAtOnceAndTheReplyRemovesTheRows) {
    FriendUI& screen = open();
    screen.OnTouchRequestFriend();
    receive(listReply(61008, threePlayers()));
    sent.clear();
    screen.NodeRequest->BtnCancelAll();
    EXPECT_EQ(cmdids(), std::vector<std::int32_t>{61009});
    EXPECT_EQ(screen.NodeRequest->txtCountRequest->text(), "Friends: 0");
    EXPECT_TRUE(screen.NodeRequest->nodeNoResult->activeSelf());
    // The label and the empty notice have already changed, yet the three rows stay until the reply
    // to 61009 comes in.
    EXPECT_EQ(rows(screen.NodeRequest->NodeContent).size(), 3u);

    receive(R"({"cmdid": 61009, "ec:short": 0})");
    EXPECT_TRUE(rows(screen.NodeRequest->NodeContent).empty());
    EXPECT_EQ(screen.NodeRequest->countFriend, 0);
    EXPECT_FALSE(lit("friends_fr_id"));

    // Accept-all sends its command; its reply does the same.
    receive(listReply(61008, threePlayers()));
    sent.clear();
    screen.NodeRequest->BtnAcceptAll();
    EXPECT_EQ(cmdids(), std::vector<std::int32_t>{61012});
    receive(R"({"cmdid": 61012, "ec:short": 0})");
    EXPECT_TRUE(rows(screen.NodeRequest->NodeContent).empty());
}

TEST_F(FriendPanelsTest, SearchSendsTheKeywordAsTypedAndAnEmptyResultShowsTheSuggestionsAgain) {
    FriendUI& screen = open();
    screen.OnTouchAddFriend();
    NodeAddFriend& add = *screen.NodeAdd.get();
    sent.clear();
    // The field is still empty here, so the touch must send nothing.
    add.OnTouchSearch();
    EXPECT_TRUE(sent.empty());
    // The blanks around "Lu" check that the keyword is not trimmed on its way out.
    add.ipSearch->setText("  Lu ");
    add.OnTouchSearch();
    EXPECT_EQ(cmdids(), std::vector<std::int32_t>{61013});
    EXPECT_EQ(sent[0].params.getText("keyword"), "  Lu ");
    EXPECT_TRUE(add.ipSearch->text().empty());

    receive(listReply(61013, {player(4, "Lu"), player(5, "Lux")}));
    EXPECT_TRUE(add.scrollSearch->gameObject()->activeSelf());
    EXPECT_FALSE(add.scrollSuggest->gameObject()->activeSelf());
    const auto found = rows(add.boxContent);
    ASSERT_EQ(found.size(), 2u);
    // Adding a searched player keeps the row until the request succeeds.
    sent.clear();
    // Unlike a suggested player, a searched one stays listed after the tap. The successful 61014
    // then empties the whole result, including the row of Lux, who was not tapped.
    EXPECT_TRUE(tap(found[0]->btnAddFriend));
    EXPECT_EQ(cmdids(), std::vector<std::int32_t>{61014});
    EXPECT_EQ(rows(add.boxContent).size(), 2u);
    receive(R"({"cmdid": 61014, "ec:short": 0})");
    EXPECT_TRUE(rows(add.boxContent).empty());

    // An empty result swaps the two scroll views back, undoing the switch made by the result with
    // two players.
    receive(listReply(61013, {}));
    EXPECT_FALSE(add.scrollSearch->gameObject()->activeSelf());
    EXPECT_TRUE(add.scrollSuggest->gameObject()->activeSelf());
}

TEST_F(FriendPanelsTest, SuggestionsKeepEveryIdForRequestToAllWhileAddedRowsGo) {
    FriendUI& screen = open();
    screen.OnTouchAddFriend();
    NodeAddFriend& add = *screen.NodeAdd.get();
    // Uid 1 comes twice. The first entry keeps the row, so "A again" is never shown: three rows
    // and three dictionary entries come from four received ids.
    receive(
        listReply(61016, {player(1, "A"), player(2, "B"), player(1, "A again"), player(3, "C")}));
    EXPECT_EQ(names(rows(add.boxSuggest)), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(add.dictItScroll.size(), 3u);

    sent.clear();
    EXPECT_TRUE(tap(rows(add.boxSuggest)[1]->btnAddFriend));
    EXPECT_EQ(cmdids(), std::vector<std::int32_t>{61014});
    EXPECT_EQ(sent[0].params.getLong("uid"), 2);
    EXPECT_EQ(names(rows(add.boxSuggest)), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(add.dictItScroll.size(), 2u);
    // Neither the repeated 1 nor the already added 2 is dropped from uidF; only the rows and the
    // dictionary shrink at the tap.
    const std::vector<std::int64_t> allIds{1, 2, 1, 3};
    EXPECT_EQ(add.uidF, allIds);

    // The first reply removes the rows but leaves uidF alone, so the second press sends the same
    // four ids with no row on screen.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        sent.clear();
        add.ApplyToAll();
        ASSERT_EQ(cmdids(), std::vector<std::int32_t>{61017});
        EXPECT_EQ(sent[0].params.getLongArray("list"), allIds);
        receive(R"({"cmdid": 61017, "ec:short": 0})");
        EXPECT_TRUE(rows(add.boxSuggest).empty());
        EXPECT_TRUE(add.dictItScroll.empty());
    }

    // Without a suggestion list nothing goes out.
    receive(listReply(61016, {}));
    sent.clear();
    add.ApplyToAll();
    EXPECT_TRUE(sent.empty());
    add.RefreshRequest();
    EXPECT_EQ(cmdids(), std::vector<std::int32_t>{61016});
}

TEST_F(FriendPanelsTest, TheSettingsPanelTabsShowTheScreensOwnPanelsAndAskForTheirLists) {
    FriendUI& screen = open();
    screen.OnFriendSetting();
    FriendSetting& setting = *screen.NodeSetting.get();
    // Opening the panel asks for the suggestions first and the requests second, and the comparison
    // fixes that order.
    EXPECT_EQ(cmdids(), (std::vector<std::int32_t>{61016, 61008}));
    EXPECT_EQ(setting.current_tab, 0);
    EXPECT_TRUE(screen.NodeRequest->gameObject()->activeSelf());
    // The button of the open tab can't be pressed and is enlarged to 1.1; it returns to 1.0 once
    // another tab is chosen.
    EXPECT_FALSE(setting.btnRequest->interactable());
    EXPECT_FLOAT_EQ(setting.btnRequest->transform()->localScale().x, 1.1f);

    struct Case {
        void (FriendSetting::*touch)();
        std::int32_t tab;
        std::vector<std::int32_t> cmdids;
    };
    // The add tab expects no command of its own, as 61016 already went out when the settings panel
    // opened. The blocked tab asks for its list when touched.
    for (const Case& c : {Case{&FriendSetting::OnTouchAdd, 1, {}},
                          Case{&FriendSetting::OnTouchBlocked, 2, {61004}}}) {
        SCOPED_TRACE(c.tab);
        sent.clear();
        (setting.*c.touch)();
        EXPECT_EQ(cmdids(), c.cmdids);
        EXPECT_EQ(setting.current_tab, c.tab);
        EXPECT_EQ(screen.NodeAdd->gameObject()->activeSelf(), c.tab == 1);
        EXPECT_EQ(screen.NodeBlock->gameObject()->activeSelf(), c.tab == 2);
        EXPECT_FALSE(screen.NodeRequest->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(setting.btnRequest->transform()->localScale().x, 1.0f);
    }
    // The reply fills the panel the settings panel shows.
    receive(listReply(61004, {player(6, "Z")}));
    EXPECT_EQ(rows(screen.NodeBlock->NodeContent).size(), 1u);

    sent.clear();
    // Closing goes back to the friend list and asks for it afresh with 61000.
    screen.CloseSetting();
    EXPECT_EQ(cmdids(), std::vector<std::int32_t>{61000});
    EXPECT_TRUE(screen.NodeMyFriend->activeSelf());
}

TEST_F(FriendPanelsTest, WithTheBlockedPanelOpenAProfileShowsNoFriendButtons) {
    FriendUI& screen = open();
    screen.OnTouchBlockFriend();
    ASSERT_EQ(screen.current_node, 2);
    receive(listReply(61004, {player(6, "Z")}));
    GameManager::instance->ShowPlayerProfile(6, true);
    PlayerProfile* profile = PlayerProfile::Instance;
    ASSERT_NE(profile, nullptr);
    receive(R"({"cmdid": 61015, "ec:short": 0, "name": "Z", "avatar": "A1", "campaign": "0,1",
        "gName": "", "gAvatar": "", "status": "", "uid:long": 6, "sid": 1, "power": 5,
        "frame": 0, "level": 2, "list": []})");
    // Without this check the hidden buttons below would prove little, because they could also be
    // hidden when the reply never reached the profile.
    ASSERT_TRUE(profile->m_friend.has_value());
    for (const auto* button :
         {&profile->btnBlock, &profile->btnDelete, &profile->btnMessage, &profile->btnAddFriend})
        EXPECT_FALSE(shownButton(*button));

    // Leaving the blocked panel clears the marker.
    screen.OnTouchListFriend();
    EXPECT_EQ(screen.current_node, -1);
}

}  // namespace
