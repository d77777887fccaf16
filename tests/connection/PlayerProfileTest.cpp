// The other-player popup: opened through the game manager, filled from the other-player
// reply, its buttons by friend state, and replies that do not read.
#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "connection/AvaPrf.h"
#include "data/ServerRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "social/FriendHandle.h"
#include "social/FriendUI.h"
#include "support/game/ServerDoors.h"

namespace {

using connection_test::ProfileFixture;
using connection_test::reply;
using testing_support::ScopedLogCapture;

// The id is put in as quoted text and the station as two numbers with a comma, so a test can pass
// a malformed value for either. Both station numbers count from zero: "2,7" is shown as Stage 3 -
// 8.
std::string otherPlayer(const std::string& id, bool isFriend, const std::string& station = "2,7") {
    return R"({"cmdid": 3200, "ec:short": 0, "dName": "<size=90>Vex</size>", "aid": "A2",
        "station": ")" +
           station + R"(", "id": ")" + id + R"(", "sid": 3, "power": 4200,
        "avatar_frame": 1, "alliance": "<b>Wolves</b>", "gAvatar": "g1", "sText": "<i>away</i>",
        "level": 12, "gender:short": 1, "friend": )" +
           (isFriend ? "true" : "false") + R"(,
        "p_heroes": [{"id": "T1001", "level:short": 5, "star:short": 2, "hashHero": "x"}]})";
}

class PlayerProfileTest : public ProfileFixture {
protected:
    PlayerProfile* open(std::int64_t uid, bool isFriend) {
        // Opening goes through the game manager, as it does in play, and the popup is then read
        // from its static Instance. A later open can therefore return the same object as an
        // earlier one.
        GameManager::instance->ShowPlayerProfile(uid, isFriend);
        return PlayerProfile::Instance;
    }
    static bool visibleButton(const engine::ObjRef<engine::Button>& button) {
        // A missing button counts as not visible. Only the button's own active flag is read, so a
        // hidden popup does not change the answer.
        return button.get() && button->gameObject()->activeSelf();
    }
};

TEST_F(PlayerProfileTest, TheGameManagerOpensThePopupWithTheSpinnerAndTheReplyFillsIt) {
    std::vector<std::string> sent;
    // The replaced door records each request as extension, command and uid. The lambda holds a
    // reference to the local list, so the previous door must be back before the test returns.
    const auto previous = testing_support::replaceDoor(
        [&](const std::string& extension, const engine::ParamObject& params) {
            sent.push_back(extension + " " + std::to_string(params.getInt("cmdid")) + " " +
                           std::to_string(params.getLong("uid")));
        });
    PlayerProfile* popup = open(88, true);
    // The door goes back before the first fatal assertion, which could otherwise leave the test
    // early with the recording door still in place.
    testing_support::replaceDoor(previous);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    // The spinner covers the time between the request and the reply, and must be gone once the
    // popup is filled.
    EXPECT_TRUE(spinnerShown());
    EXPECT_EQ(sent, std::vector<std::string>{"friend 61015 88"});
    // The popup was opened as for a friend and is answered by the general profile reply, so this
    // path fills it whatever the flag at opening said.
    HandleUserInfo::onMessage(reply(otherPlayer("88", false)));
    EXPECT_FALSE(spinnerShown());
    ASSERT_TRUE(popup->m_friend.has_value());
    EXPECT_EQ(popup->m_friend->uid, 88);
    EXPECT_EQ(popup->txtName->parsed().plainText(), "<size=90>Vex</size>");
    EXPECT_EQ(popup->txtAlliance->parsed().plainText(), "Alliance: <b>Wolves</b>");
    EXPECT_EQ(popup->txtStatus->parsed().plainText(), "<i>away</i>");
    EXPECT_EQ(popup->txtStage->text(), "Stage 3 - 8");
    EXPECT_EQ(popup->txtServer->text(), "Server 3");
    EXPECT_EQ(popup->txtId->text(), "ID: 88");
    EXPECT_EQ(popup->avatar->avatar->sprite(), "Sprites/Avatar/Av_profile/stA2");
    EXPECT_EQ(popup->avatar->levelText->text(), "12");
    EXPECT_TRUE(popup->avatar->levelBox->activeSelf());
    ASSERT_EQ(liveChildren(*popup->heroBox.get()).size(), 1u);
    // The hero cells are shrunk to 0.9 to fit this popup's box.
    EXPECT_FLOAT_EQ(liveChildren(*popup->heroBox.get())[0]->transform()->localScale().x, 0.9f);

    // A second showing reuses the popup; hiding it removes its hero cells.
    popup->gameObject()->setActive(false);
    // Removal is tied to hiding, so heroes of the last player cannot show up beside those of the
    // next one.
    EXPECT_TRUE(liveChildren(*popup->heroBox.get()).empty());
    EXPECT_EQ(open(89, true), popup);
}

TEST_F(PlayerProfileTest, ButtonsFollowTheFriendStateAndTheFriendsScreensBlockedList) {
    struct Case {
        bool isFriend;
        std::int32_t friendsTab;  // -1: no friends screen
        bool friendButtons;
        bool addButton;
    };
    // With no friends screen, or with its tab 0 open, the friend flag alone decides: friends get
    // block, delete and message, others get add. On tab 2, the blocked list, all four buttons stay
    // hidden whichever way the flag is set.
    for (const Case& c :
         {Case{true, -1, true, false}, Case{false, -1, false, true}, Case{true, 0, true, false},
          Case{true, 2, false, false}, Case{false, 2, false, false}}) {
        FriendUI* friends = c.friendsTab >= 0 ? makeManager<FriendUI>("FriendUI") : nullptr;
        // The tab is set before the popup opens and is filled, because the buttons are chosen from
        // it at that time.
        if (friends) friends->current_node = c.friendsTab;
        PlayerProfile* popup = open(88, c.isFriend);
        HandleUserInfo::onMessage(reply(otherPlayer("88", c.isFriend)));
        SCOPED_TRACE(testing::Message() << "friend " << c.isFriend << " tab " << c.friendsTab);
        EXPECT_EQ(visibleButton(popup->btnBlock), c.friendButtons);
        EXPECT_EQ(visibleButton(popup->btnDelete), c.friendButtons);
        EXPECT_EQ(visibleButton(popup->btnMessage), c.friendButtons);
        EXPECT_EQ(visibleButton(popup->btnAddFriend), c.addButton);
        // Destroyed at once and not at the end of the frame, so the next case never meets two
        // friends screens.
        if (friends) engine::DestroyImmediate(friends->gameObject());
    }
}

TEST_F(PlayerProfileTest, DeleteAndBlockSendTheShownPlayerAndDisableTheirButtons) {
    std::vector<std::pair<std::string, std::int64_t>> sent;
    const auto previous = testing_support::replaceDoor(
        [&](const std::string& extension, const engine::ParamObject& params) {
            sent.emplace_back(extension + " " + std::to_string(params.getInt("cmdid")),
                              params.getLong("uid"));
        });
    PlayerProfile* popup = open(88, true);
    HandleUserInfo::onMessage(reply(otherPlayer("88", true)));
    // Blocking leaves the popup usable for the delete that follows, but its own button is disabled
    // so the request cannot be sent twice.
    popup->OnTouchBlock();
    EXPECT_FALSE(popup->btnBlock->interactable());
    popup->OnTouchDeleteFriend();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    testing_support::replaceDoor(previous);
    // The first entry is the details request made by opening the popup; 61006 comes from the block
    // button and 61007 from the delete button, each with the uid of the player shown.
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::int64_t>>{
                        {"friend 61015", 88}, {"friend 61006", 88}, {"friend 61007", 88}}));
    open(88, true);
    // The popup is reused, so buttons disabled for one player have to be enabled again when it
    // opens for the next.
    EXPECT_TRUE(popup->btnBlock->interactable());
    EXPECT_TRUE(popup->btnDelete->interactable());
}

TEST_F(PlayerProfileTest, TheMessageButtonHidesThePopupAndStartsAPrivateChatWithThePlayer) {
    std::vector<std::int64_t> partners;
    // The hook is static and this lambda refers to a local list, so the fixture's TearDown has to
    // clear it.
    PlayerProfile::startPrivateChat = [&](const M_Friend& partner) {
        partners.push_back(partner.uid);
    };
    PlayerProfile* popup = open(88, true);
    popup->OnTouchMessage();  // nothing shown yet: nothing happens
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    HandleUserInfo::onMessage(reply(otherPlayer("88", true)));
    popup->OnTouchMessage();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // A single entry shows that the touch before the reply started no chat.
    EXPECT_EQ(partners, (std::vector<std::int64_t>{88}));
}

TEST_F(PlayerProfileTest, AFriendsDetailsArriveOnTheFriendExtensionAndAnErrorIsToasted) {
    PlayerProfile* popup = open(7, true);
    // An error ends the wait as well: the spinner goes, one toast appears and no player is stored.
    FriendHandle::onMessage(reply(R"({"cmdid": 61015, "ec:short": 9})"));
    EXPECT_FALSE(spinnerShown());
    EXPECT_EQ(toastTexts().size(), 1u);
    EXPECT_FALSE(popup->m_friend.has_value());
    // This reply names its fields differently, such as name, campaign and list in place of dName,
    // station and p_heroes, but has to fill the same popup. The campaign "0,0" becomes Stage 1 -
    // 1.
    FriendHandle::onMessage(reply(R"({"cmdid": 61015, "ec:short": 0, "name": "<b>Lu</b>",
        "avatar": "A1", "campaign": "0,0", "gName": "", "gAvatar": "", "status": "",
        "uid:long": 7, "sid": 1, "power": 10, "frame": 0, "level": 3,
        "list": [{"id": "T1001", "level": 4, "star": 1}]})"));
    ASSERT_TRUE(popup->m_friend.has_value());
    EXPECT_EQ(popup->txtName->parsed().plainText(), "<b>Lu</b>");
    EXPECT_EQ(popup->txtStage->text(), "Stage 1 - 1");
    EXPECT_EQ(liveChildren(*popup->heroBox.get()).size(), 1u);
    // The reply has no friend field; arriving on the friend extension is enough for the popup to
    // treat the player as a friend.
    EXPECT_TRUE(visibleButton(popup->btnDelete));  // a friend's record
    EXPECT_FALSE(visibleButton(popup->btnAddFriend));
}

TEST_F(PlayerProfileTest, AReplyWithABadIdOrStageLeavesThePopupAsItWasWithALoggedError) {
    PlayerProfile* popup = open(88, false);
    HandleUserInfo::onMessage(reply(otherPlayer("88", false)));
    // The bad ids are digits with a trailing letter, an empty text and twenty digits, which exceed
    // the largest 64-bit signed number. Then come a station without its comma, one with a word for
    // a number, a hero given as text and a level given as text. The last four use the id 90, so a
    // partly applied reply would replace the 88.
    for (const std::string& bad :
         {otherPlayer("12x", false), otherPlayer("", false),
          otherPlayer("99999999999999999999", false), otherPlayer("90", false, "2-7"),
          otherPlayer("90", false, "two,7"),
          std::string(R"({"cmdid": 3200, "ec:short": 0, "id": "90", "p_heroes": ["T1001"]})"),
          std::string(
              R"({"cmdid": 3200, "ec:short": 0, "id": "90", "level": "high", "p_heroes": []})")}) {
        ScopedLogCapture log;
        HandleUserInfo::onMessage(reply(bad));
        EXPECT_EQ(log.errors(), 1) << bad;
        // The popup keeps the player from the good reply, so its buttons go on acting on 88 and
        // never on a half-read record.
        EXPECT_EQ(popup->m_friend->uid, 88) << bad;
        EXPECT_EQ(popup->txtId->text(), "ID: 88") << bad;
        EXPECT_EQ(popup->txtStage->text(), "Stage 3 - 8") << bad;
    }
}

}  // namespace
