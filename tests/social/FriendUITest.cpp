// The friends screen: showing and tabs, the sorted friend list and its rows, hearts, send-all,
// the attack and the heart counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "FriendFixture.h"
#include "connection/GameHandleLogin.h"
#include "data/CacheManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/SpriteCatalog.h"
#include "shell/NotiManager.h"
#include "shell/TutorialManage.h"
#include "shell/playerGUIPrf.h"
#include "shop/M_MoneyCache.h"
#include "social/ItemFriendList.h"
#include "support/LogCapture.h"

namespace {

using social_test::FriendFixture;

/// A friend-list entry: online when ia is 0.
std::string friendEntry(std::int64_t uid, const std::string& name, std::int64_t ia,
                        bool send = true, bool receive = false,
                        const std::string& campaign = "0,4") {
    // The name and campaign are spliced in as they stand, so neither may hold a quote or a
    // backslash that would break the JSON. The key suffix, as in uid:long, carries the type of the
    // value.
    return R"({"uid:long": )" + std::to_string(uid) + R"(, "name": ")" + name +
           R"(", "level": 5, "sid": 2, "power": 1500, "ia": )" + std::to_string(ia) +
           R"(, "frame": 0, "receive": )" + (receive ? "true" : "false") + R"(, "send": )" +
           (send ? "true" : "false") + R"(, "campaign": ")" + campaign +
           R"(", "avatar": "A1", "gender": 0})";
}

// Adds readers over the open screen, so that a test compares friends instead of row objects, which
// the list reuses while it scrolls.
class FriendUITest : public FriendFixture {
protected:
    /// The rows on show, in the order of the friends they show.
    static std::vector<ItemFriendList*> rows(FriendUI& screen) {
        // A slot's position says nothing about the friend it shows, as rows are reused. Each
        // visible slot is therefore paired with its item index, and slots without an item (a
        // negative index) or with an inactive row are left out.
        engine::RecyclingList& list = *screen.listFriend.get();
        std::vector<std::pair<int, ItemFriendList*>> shown;
        for (int slot = 0; slot < list.rowCount(); ++slot)
            if (list.rowItem(slot) >= 0 && list.row(slot)->activeSelf())
                shown.emplace_back(list.rowItem(slot),
                                   list.row(slot)->getComponent<ItemFriendList>());
        // Pairs compare by item index first, which puts the rows back into list order whatever
        // slots they sit in.
        std::sort(shown.begin(), shown.end());
        std::vector<ItemFriendList*> ordered;
        for (const auto& [item, row] : shown) ordered.push_back(row);
        return ordered;
    }
    // Reads the friend each row is bound to, not its label, so each row passed in must have a
    // friend bound to it.
    static std::vector<std::string> names(const std::vector<ItemFriendList*>& shown) {
        std::vector<std::string> texts;
        for (ItemFriendList* row : shown) texts.push_back(row->m_friend->name);
        return texts;
    }
    // Goes through the NotiManager singleton, which must exist when this is called.
    static bool lit(const std::string& id) { return NotiManager::instance->isLit(id); }
};

// Walks through one showing of the popup: the marker and the first request, then each tab, then a
// reload, and at last the hiding that resets the marker to -1.
TEST_F(FriendUITest, ShowingSetsThePopupMarkerAsksForTheListAndEachTabAsksForItsOwn) {
    auto* header = makeManager<playerGUIPrf>("Header");
    // The header exists before the popup is activated, because the showing writes curPopup on it.
    popup->setActive(true);
    FriendUI& screen = *FriendUI::instance;
    EXPECT_EQ(header->curPopup, 2);
    EXPECT_EQ(cmdids(), std::vector<std::int32_t>{61000});
    EXPECT_EQ(screen.currType, 0);
    // The button of the tab on show is disabled, so a tap on it cannot repeat the request.
    EXPECT_FALSE(screen.ArrayButton[0]->interactable());

    struct Case {
        void (FriendUI::*touch)();
        std::int32_t tab;
        std::int32_t cmdid;
        std::int32_t marker;
    };
    // The friend list tab comes last because it is already selected after the showing and its
    // button takes no tap until another tab is chosen. The marker runs one behind the tab: tab 3
    // gives 2 and tab 0 gives -1.
    for (const Case c : {Case{&FriendUI::OnTouchRequestFriend, 1, 61008, 0},
                         Case{&FriendUI::OnTouchAddFriend, 2, 61016, 1},
                         Case{&FriendUI::OnTouchBlockFriend, 3, 61004, 2},
                         Case{&FriendUI::OnTouchListFriend, 0, 61000, -1}}) {
        SCOPED_TRACE(c.cmdid);
        // Emptied on each pass, so the comparison below sees the requests of this tap alone.
        sent.clear();
        EXPECT_TRUE(tap(screen.ArrayButton[static_cast<std::size_t>(c.tab)]));
        EXPECT_EQ(cmdids(), std::vector<std::int32_t>{c.cmdid});
        EXPECT_EQ(screen.currType, c.tab);
        EXPECT_EQ(screen.current_node, c.marker);
        for (std::size_t j = 0; j < FriendUI::kTabCount; ++j) {
            // Exactly one tab is selected, so the other buttons must be tappable and carry their
            // disabled sprite.
            const bool selected = static_cast<std::int32_t>(j) == c.tab;
            EXPECT_EQ(screen.ArrayButton[j]->interactable(), !selected);
            const engine::Image* icon = screen.ImgIconBtn[j].get();
            ASSERT_NE(icon, nullptr) << "each tab button carries its icon";
            EXPECT_EQ(icon->sprite(), selected ? screen.SpriteEnable[j] : screen.SpriteDisable[j]);
            // If both sprites of a tab were the same, the icon check above would pass whichever
            // one was set.
            EXPECT_NE(screen.SpriteEnable[j], screen.SpriteDisable[j]);
        }
    }

    // A re-login while the screen is open asks for the friend list again.
    ConnectionHooks::currentPopup = [header] { return header->curPopup; };
    // Drops the request of the last tab, so that the single one expected below can only come from
    // the reload.
    sent.clear();
    GameHandleLogin::ReloadAPIPopup();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].extension, "friend");
    EXPECT_EQ(sent[0].params.getInt("cmdid"), 61000);

    popup->setActive(false);
    EXPECT_EQ(header->curPopup, -1);
}

// Checks the sprite names the screen holds against the manifest in the source tree, so a renamed
// or removed sprite fails here by its tab index.
TEST_F(FriendUITest, EveryTabIconIsASpriteOfTheContent) {
    ASSERT_GT(engine::SpriteCatalog::defineFromManifest(std::filesystem::path(QUORLITH_SOURCE_DIR) /
                                                        "content" / "Sprites" / "manifest.json"),
              0);
    popup->setActive(true);
    const FriendUI& screen = *FriendUI::instance;
    for (std::size_t j = 0; j < FriendUI::kTabCount; ++j) {
        EXPECT_NE(engine::SpriteCatalog::find(screen.SpriteEnable[j]), nullptr) << j;
        EXPECT_NE(engine::SpriteCatalog::find(screen.SpriteDisable[j]), nullptr) << j;
    }
    // The catalog is static and would otherwise keep these sprites for the tests that follow.
    engine::SpriteCatalog::clear();
}

TEST_F(FriendUITest, OnlineFriendsKeepTheServersOrderThenTheMostRecentlyActive) {
    FriendUI& screen = open();
    // A and B have ia 0 and keep the order of the reply, ahead of the rest. Of the others the
    // larger ia comes first: One ends in 766 and Ten in 757, so One precedes Ten although it
    // arrived later.
    receive(listReply(61000, {friendEntry(1, "Ten", 1772600757), friendEntry(2, "A", 0),
                              friendEntry(3, "One", 1772600766), friendEntry(4, "B", 0)}));
    EXPECT_EQ(names(rows(screen)), (std::vector<std::string>{"A", "B", "One", "Ten"}));
    EXPECT_EQ(screen.m_lstFriend.size(), 4u);
    EXPECT_EQ(screen.txtCountFriend->text(), "friends_list: 4/30");
    EXPECT_FALSE(screen.boxNoResult->activeSelf());

    // An empty list shows the empty state and no row.
    receive(listReply(61000, {}));
    // The second reply replaces the four friends rather than adding to them, so no row of the
    // first may stay visible.
    EXPECT_TRUE(rows(screen).empty());
    EXPECT_TRUE(screen.boxNoResult->activeSelf());
}

TEST_F(FriendUITest, ARowShowsTheFriendAndLightsItsBadgeWhileAHeartWaits) {
    FriendUI& screen = open();
    struct Case {
        std::string campaign;
        bool send, receive;
        std::string stage;
    };
    // Both campaign numbers are shown one higher: "0,4" gives "1 - 5" and "2,7" gives "3 - 8". A
    // single number or text that is not numeric leaves the stage empty. The flags run through all
    // four combinations, and the third case must put out the badge the second one lit.
    const std::vector<Case> cases = {{"0,4", false, true, "1 - 5"},
                                     {"2,7", true, false, "3 - 8"},
                                     {"4", false, false, ""},
                                     {"a,b", true, true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.campaign);
        // Each case reuses uid 77, so a reply has to rewrite the same friend's row and badge.
        receive(listReply(61000, {friendEntry(77, "<b>Lu</b>", 0, c.send, c.receive, c.campaign)}));
        const auto shown = rows(screen);
        ASSERT_EQ(shown.size(), 1u);
        ItemFriendList& row = *shown[0];
        EXPECT_EQ(row.campaign->text(), c.stage);
        // The tags must survive as plain characters: a name typed by a player is not to be read as
        // markup.
        EXPECT_EQ(row.name->parsed().plainText(), "<b>Lu</b>");
        EXPECT_EQ(row.server->text(), "Server: 2");
        EXPECT_EQ(row.time->text(), "LB_Online");
        EXPECT_EQ(row.btnSend->interactable(), c.send);
        EXPECT_EQ(row.btnReceive->interactable(), c.receive);
        EXPECT_TRUE(row.btnAttack->interactable());
        EXPECT_EQ(lit("friends_sar_77"), c.send || c.receive);
        // With one friend in the list the shared badge must agree with that friend's own badge.
        EXPECT_EQ(lit("friends_sar_id"), c.send || c.receive);
    }
}

// Covers both hearts with the other one waiting or not. The flag of the tapped button is always
// true, since a disabled button would take no tap.
TEST_F(FriendUITest, AHeartTapSendsItsCommandDisablesItsButtonAndTheBadgeFollowsTheOther) {
    FriendUI& screen = open();
    struct Case {
        bool sendFirst;
        bool otherFlag;
    };
    for (const Case c :
         {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << c.sendFirst << c.otherFlag);
        // For the case true, false this gives send true and receive false: the tap sends 61001,
        // and as no other heart waits the badge goes out.
        const bool send = c.sendFirst ? true : c.otherFlag;
        const bool get = c.sendFirst ? c.otherFlag : true;
        receive(listReply(61000, {friendEntry(9, "Ann", 0, send, get)}));
        // The row is looked up again after each reply, since a new list may bind the friend to
        // another row object.
        ItemFriendList& row = *rows(screen).at(0);
        sent.clear();
        EXPECT_TRUE(tap(c.sendFirst ? row.btnSend : row.btnReceive));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].params.getInt("cmdid"), c.sendFirst ? 61001 : 61002);
        EXPECT_EQ(sent[0].params.getLong("uid"), 9);
        // No reply has been fed in yet, so the button is disabled by the tap itself.
        EXPECT_FALSE((c.sendFirst ? row.btnSend : row.btnReceive)->interactable());
        EXPECT_EQ(lit("friends_sar_9"), c.otherFlag);
        // A second tap on the disabled button sends nothing.
        EXPECT_FALSE(tap(c.sendFirst ? row.btnSend : row.btnReceive));
        EXPECT_EQ(sent.size(), 1u);
    }
}

// Tries the button on an empty list first, then with two friends, and checks that the hearts are
// cleared by the reply.
TEST_F(FriendUITest, SendAllNeedsAFriendAndItsReplyDisablesEveryRow) {
    FriendUI& screen = open();
    screen.SendAndRececive();
    // Without friends the player gets a toast and nothing goes out.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"no_friend"});

    // The two friends start with different flags, so the checks after the reply cover a row with
    // both hearts waiting and a row with one.
    receive(listReply(61000,
                      {friendEntry(1, "A", 0, true, true), friendEntry(2, "B", 5, true, false)}));
    screen.SendAndRececive();
    EXPECT_EQ(cmdids(), std::vector<std::int32_t>{61003});
    receive(R"({"cmdid": 61003, "ec:short": 0})");
    for (ItemFriendList* row : rows(screen)) {
        EXPECT_FALSE(row->btnSend->interactable());
        EXPECT_FALSE(row->btnReceive->interactable());
        // The friend's data must be cleared along with the buttons, because a row bound again
        // takes its state from there.
        EXPECT_FALSE(row->m_friend->send || row->m_friend->receive);
        EXPECT_FALSE(lit(row->badgeId()));
    }
    EXPECT_EQ(toastTexts().back(), "noti_send_head_all");
}

// Taps the same attack button twice, with the tutorial open and then finished, so the tutorial's
// state is what decides between the dialog and the fight.
TEST_F(FriendUITest, AttackWaitsForTheCampaignTutorialThenAsksForTheFriendFight) {
    FriendUI& screen = open();
    receive(listReply(61000, {friendEntry(31, "Ann", 0)}));
    ItemFriendList& row = *rows(screen).at(0);
    // Added after the list has arrived, so the row has to look at the tutorial when it is tapped.
    auto* tutorial = engine::GameObject::create("Tutorial")->addComponent<TutorialManage>();
    sent.clear();
    EXPECT_TRUE(tap(row.btnAttack));
    EXPECT_NE(confirmDialog(), nullptr);
    // A refused attack must leave the battle type at -1, not merely hold back the request.
    EXPECT_EQ(GameManager::instance->typeBattle, -1);
    EXPECT_TRUE(sent.empty());

    user().listTutSuccess.push_back(10);
    // Makes sure that the 10 pushed above does finish this tutorial; otherwise the second tap
    // would fail for an unrelated reason.
    ASSERT_TRUE(tutorial->CheckEndTut(C_Enum::TUTORIAL::FULL_CAMPAIGN_1));
    EXPECT_TRUE(tap(row.btnAttack));
    EXPECT_EQ(GameManager::instance->typeBattle, 4);
    EXPECT_EQ(GameManager::instance->m_uidFriendOffline, 31);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].extension, "hero");
    EXPECT_EQ(sent[0].params.getInt("cmdid"), 16018);
    // The battle type travels as text, while the game manager keeps it as the number 4.
    EXPECT_EQ(sent[0].params.getText("type"), "4");
    EXPECT_EQ(sent[0].params.getLong("uid"), 31);
    EXPECT_TRUE(spinnerShown());
}

TEST_F(FriendUITest, TheMoneyPushRewritesTheHeartCounterAlsoWhileHidden) {
    FriendUI& screen = open();
    popup->setActive(false);
    auto hearts = std::make_shared<M_MoneyCache>();
    hearts->id = "MON1009";
    hearts->amount = 1500;
    CacheManager::Moneys.Add(hearts);
    // The hook has to outlast the hiding of the popup, as a money push can arrive at any time.
    ASSERT_TRUE(BagHandle::screens.friendUpdateMoney);
    BagHandle::screens.friendUpdateMoney();
    // An amount of 1500 is written in thousands with two decimals, hence 1.50K.
    EXPECT_EQ(screen.numbHead->text(), "1.50K");
}

// Each uid doubles as its ia. The cap takes the first 200 entries of the reply before sorting, so
// F200 leads and not F1000, and the friend at index n is F(200 - n). Only F200 can be sent a
// heart.
TEST_F(FriendUITest, ALongListReadsUpToTheCapAndKeepsRowsOnlyForTheFriendsInSight) {
    FriendUI& screen = open();
    std::vector<std::string> entries;
    for (int uid = 1; uid <= 1'000; ++uid)
        entries.push_back(friendEntry(uid, "F" + std::to_string(uid), uid, uid == 200, false));
    testing_support::ScopedLogCapture log;
    receive(listReply(61000, entries));
    engine.step();
    ASSERT_EQ(screen.m_lstFriend.size(), 200u) << "the build setting's cap";
    EXPECT_EQ(log.countContaining("1000 entries in the reply, the first 200 shown"), 1);
    // The first number counts the friends kept after the cap, and it is not held down to the 30
    // beside it.
    EXPECT_EQ(screen.txtCountFriend->text(), "friends_list: 200/30");
    // The 300 px list shows about three rows of 96 + 8: a handful of row objects in all.
    const auto made = liveChildren(*screen.NodeListFriend.get()).size();
    EXPECT_LE(made, 6u);
    EXPECT_EQ(names(rows(screen)).front(), "F200") << "most recently active first";

    // Scrolled to the 101st friend, the same objects show the friends there.
    auto* content = static_cast<engine::RectTransform*>(screen.NodeListFriend->transform());
    // One row and its gap take 104 px, so moving the content by 100 of them brings index 100 to
    // the top, which is F100.
    content->setAnchoredPosition({0.0f, 100.0f * 104.0f});
    engine.step();
    // An equal count of children shows that scrolling rebinds the rows instead of making more.
    EXPECT_EQ(liveChildren(*screen.NodeListFriend.get()).size(), made);
    EXPECT_EQ(names(rows(screen)).front(), "F100");

    // A heart sent from a row stays sent once the row has shown others and comes back.
    content->setAnchoredPosition({0.0f, 0.0f});
    engine.step();
    ItemFriendList* first = rows(screen).front();
    ASSERT_EQ(first->m_friend->name, "F200");
    EXPECT_TRUE(tap(first->btnSend));
    // A jump of 150 rows takes F200 out of sight, so its row object is free to show someone else.
    content->setAnchoredPosition({0.0f, 150.0f * 104.0f});
    engine.step();
    content->setAnchoredPosition({0.0f, 0.0f});
    engine.step();
    // The earlier pointer names a row object, not a friend, so the row of F200 is looked up anew.
    ItemFriendList* again = rows(screen).front();
    ASSERT_EQ(again->m_friend->name, "F200");
    EXPECT_FALSE(again->btnSend->interactable());
    // The sent heart is recorded in the screen's list, which is why it survives the rebinding of
    // the row.
    EXPECT_FALSE(screen.m_lstFriend.front().send);
}

// Uid 1 has the lowest ia of the 20 and sorts to the end, below the rows in sight. It alone has a
// heart waiting, so a badge that depended on rows would stay dark.
TEST_F(FriendUITest, EveryFriendsBadgeIsKeptAlsoForFriendsScrolledOutOfSight) {
    FriendUI& screen = open();
    std::vector<std::string> entries;
    for (int uid = 1; uid <= 20; ++uid)
        entries.push_back(friendEntry(uid, "F" + std::to_string(uid), uid, false, uid == 1));
    receive(listReply(61000, entries));
    engine.step();
    EXPECT_EQ(screen.m_lstFriend.back().uid, 1) << "the least recently active is last";
    EXPECT_TRUE(lit("friends_sar_1")) << "its heart waits though it has no row";
    EXPECT_TRUE(lit("friends_sar_id"));
    receive(R"({"cmdid": 61003, "ec:short": 0})");
    EXPECT_FALSE(lit("friends_sar_1"));
    // The reply must run over the whole friend list and not only the rows, or this heart would
    // come back on scrolling down.
    EXPECT_FALSE(screen.m_lstFriend.back().receive);
}

}  // namespace
