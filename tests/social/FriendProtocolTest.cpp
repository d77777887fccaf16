// The friend extension's requests and replies: every builder's keys, the three reply shapes,
// errors, and replies that arrive without the friends screen.
#include <gtest/gtest.h>

#include <functional>

#include "FriendFixture.h"
#include "social/FriendEntries.h"
#include "social/FriendSendUtil.h"

namespace {

using social_test::FriendFixture;
using social_test::reply;

// These tests cover both directions of the friend messages. Going out, each send function is
// called and the recorded request is checked key by key. Coming in, JSON replies are either read
// straight into an entry or passed through the message handler, and the effect is looked for in
// the panels, the toasts, the log and any follow-up request. The later tests repeat this with
// refused or malformed replies and with the screen destroyed.
class FriendProtocolTest : public FriendFixture {};

// Each function that takes a player gets uid 7, so one shared check in the loop can verify the
// value for all of them.
TEST_F(FriendProtocolTest, EveryBuilderSendsItsCommandWithItsKeysOnTheFriendExtension) {
    struct Case {
        std::function<void()> build;
        std::int32_t cmdid;
        std::vector<std::string> keys;  // besides "cmdid"
    };
    const std::vector<Case> cases = {
        {[] { FriendSendUtil::RequetsListFriend(); }, 61000, {}},
        {[] { FriendSendUtil::SendHeadToFriend(7); }, 61001, {"uid"}},
        {[] { FriendSendUtil::ReceiveHeadFromFriend(7); }, 61002, {"uid"}},
        {[] { FriendSendUtil::SendAndReceiveAllFriend(); }, 61003, {}},
        {[] { FriendSendUtil::GetListFriendBlock(); }, 61004, {}},
        {[] { FriendSendUtil::RestoreFriend(7); }, 61005, {"uid"}},
        {[] { FriendSendUtil::BlockFriend(7); }, 61006, {"uid"}},
        {[] { FriendSendUtil::DeleteFriend(7); }, 61007, {"uid"}},
        {[] { FriendSendUtil::GetListFriendRequest(); }, 61008, {}},
        {[] { FriendSendUtil::DeleteAllFriendRequest(); }, 61009, {}},
        {[] { FriendSendUtil::DeleteFriendRequest(7); }, 61010, {"uid"}},
        {[] { FriendSendUtil::AcceptFriendRequest(7); }, 61011, {"uid"}},
        {[] { FriendSendUtil::AcceptAllFriendRequest(); }, 61012, {}},
        {[] { FriendSendUtil::SearchingUser(" Ab%'; "); }, 61013, {"keyword"}},
        {[] { FriendSendUtil::RequestAddFriend(7); }, 61014, {"uid"}},
        {[] { FriendSendUtil::FriendInfo(7); }, 61015, {"uid"}},
        {[] { FriendSendUtil::SuggestFriend(); }, 61016, {}},
        {[] {
             FriendSendUtil::ApplyAllSuggestFriend({9, 7, 9});
         },
         61017,
         {"list"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmdid);
        sent.clear();
        c.build();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].extension, "friend");
        const engine::ParamObject& params = sent[0].params;
        EXPECT_EQ(params.getInt("cmdid"), c.cmdid);
        // The added one stands for "cmdid". Comparing the size also catches surplus keys: a
        // request for one player must hold exactly two entries, and a plain list request just one.
        EXPECT_EQ(params.size(), c.keys.size() + 1);
        for (const std::string& key : c.keys) EXPECT_TRUE(params.containsKey(key)) << key;
        if (params.containsKey("uid")) {
            EXPECT_EQ(params.getLong("uid"), 7);
        }
    }
    // The keyword goes out exactly as typed; the ids keep their order, repeats included.
    sent.clear();
    FriendSendUtil::SearchingUser(" Ab%'; ");
    EXPECT_EQ(sent.at(0).params.getText("keyword"), " Ab%'; ");
    sent.clear();
    FriendSendUtil::ApplyAllSuggestFriend({9, 7, 9});
    EXPECT_EQ(sent.at(0).params.getLongArray("list"), (std::vector<std::int64_t>{9, 7, 9}));
}

TEST_F(FriendProtocolTest, AFullFriendEntrySetsPriorityByItsLastActiveTime) {
    struct Case {
        std::int64_t ia;
        std::int32_t priority;
    };
    // An "ia" of 0 gives priority 0 and a real time gives 1, while the entry's time keeps the
    // received number unchanged in both cases.
    for (const Case c : {Case{0, 0}, Case{1700000000, 1}}) {
        SCOPED_TRACE(c.ia);
        const M_Friend entry = friend_entries::readFriendEntry(
            reply(R"({"uid:long": 42, "name": "Ann", "level": 9, "sid": 3, "power": 1200, "ia": )" +
                  std::to_string(c.ia) + R"(, "frame": 2, "receive": true, "send": false,
                "campaign": "0,4", "avatar": "A1", "gender": 1})"));
        EXPECT_EQ(entry.uid, 42);
        EXPECT_EQ(entry.name, "Ann");
        EXPECT_EQ(entry.level, 9);
        EXPECT_EQ(entry.sid, 3);
        EXPECT_EQ(entry.power, 1200);
        EXPECT_EQ(entry.time, c.ia);
        EXPECT_EQ(entry.priority, c.priority);
        EXPECT_EQ(entry.frame, 2);
        EXPECT_TRUE(entry.receive);
        EXPECT_FALSE(entry.send);
        EXPECT_EQ(entry.campaign, "0,4");
        EXPECT_EQ(entry.avaid, "A1");
        EXPECT_EQ(entry.gender, 1);
        // The reply has no key for this; reading a full entry sets it.
        EXPECT_TRUE(entry.isFriend);
    }
}

TEST_F(FriendProtocolTest, TheShortEntriesOfEachListReachTheirPanel) {
    FriendUI& screen = open();
    struct Case {
        std::int32_t cmdid;
        // Rows are counted through a function because they must be read after the reply has been
        // handled, not when the table is built.
        std::function<std::size_t()> rowsShown;
    };
    const auto rows = [](const engine::ObjRef<engine::GameObject>& container) {
        return liveChildren(*container.get()).size();
    };
    const std::vector<Case> cases = {
        {61004, [&] { return rows(screen.NodeBlock->NodeContent); }},
        {61008, [&] { return rows(screen.NodeRequest->NodeContent); }},
        {61013, [&] { return rows(screen.NodeAdd->boxContent); }},
        {61016, [&] { return rows(screen.NodeAdd->boxSuggest); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmdid);
        // None of the panels has been switched to at this point, so the rows must be built whether
        // or not their panel is showing.
        receive(listReply(c.cmdid, {player(5, "Bo"), player(6, "Cy")}));
        EXPECT_EQ(c.rowsShown(), 2u);
    }
    const M_Friend entry = friend_entries::readPlayerEntry(reply(
        R"({"uid:long": 5, "name": "Bo", "level": 3, "power": 900, "avatar": "A1", "gender": 2,
            "frame": 4})"));
    EXPECT_EQ(entry.uid, 5);
    EXPECT_EQ(entry.name, "Bo");
    EXPECT_EQ(entry.level, 3);
    EXPECT_EQ(entry.power, 900);
    EXPECT_EQ(entry.avaid, "A1");
    EXPECT_EQ(entry.gender, 2);
    EXPECT_EQ(entry.frame, 4);
    // The short entry carries no "sid", "campaign" or "send", so these fields have to keep their
    // defaults.
    EXPECT_EQ(entry.sid, 0);
    EXPECT_TRUE(entry.campaign.empty());
    EXPECT_FALSE(entry.send);
}

TEST_F(FriendProtocolTest, TheFriendInfoHidesTheSpinnerEvenOnAnErrorAndCarriesTheHeroes) {
    // The spinner is shown first so that the check after the reply can fail. A handler that
    // returned on the error code before hiding it would leave the spinner on screen.
    loading().Show(TypeLoading::LoadingIcon);
    receive(R"({"cmdid": 61015, "ec:short": 2404})");
    EXPECT_FALSE(spinnerShown());
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"Player does not exist"});

    const M_Friend info = friend_entries::readFriendInfo(reply(
        R"({"cmdid": 61015, "ec:short": 0, "name": "Ann", "avatar": "A1", "campaign": "1,2",
            "gName": "Wolves", "gAvatar": "pat1_sym2", "status": "hi", "uid:long": 42,
            "sid": 3, "power": 1200, "frame": 1, "level": 9,
            "list": [{"id": "T1001", "level": 5, "star": 2}, {"id": "T1001", "level": 7,
                      "star": 3}]})"));
    EXPECT_EQ(info.uid, 42);
    EXPECT_EQ(info.guildName, "Wolves");
    EXPECT_EQ(info.guildAvar, "pat1_sym2");
    EXPECT_EQ(info.status, "hi");
    EXPECT_EQ(info.sid, 3);
    // Both heroes have the id T1001 and differ in level and star. They must stay two entries in
    // the received order, not be merged by id.
    ASSERT_EQ(info.lstCharacter.size(), 2u);
    EXPECT_EQ(info.lstCharacter[0]->id, "T1001");
    EXPECT_EQ(info.lstCharacter[0]->level, 5);
    EXPECT_EQ(info.lstCharacter[1]->star, 3);
    // The reply names no type; the reader marks each of these characters as a hero.
    EXPECT_EQ(info.lstCharacter[1]->type, C_Enum::CharacterType::Hero);
}

TEST_F(FriendProtocolTest, AnErrorIsToastedAndChangesNothing) {
    FriendUI& screen = open();
    // One friend is loaded first, so that a refused reply with its empty list has something it
    // could wrongly erase.
    receive(listReply(61000, {R"({"uid:long": 1, "name": "A", "ia": 0, "campaign": "0,0"})"}));
    ASSERT_EQ(screen.m_lstFriend.size(), 1u);
    for (std::int32_t cmdid = 61000; cmdid <= 61017; ++cmdid) {
        if (cmdid == 61015) continue;  // the profile's reply, above
        receive(R"({"cmdid": )" + std::to_string(cmdid) + R"(, "ec:short": 2405, "list": []})");
    }
    // The loop covers 18 commands, 61000 to 61017, and skips one, which leaves 17 toasts.
    EXPECT_EQ(toastTexts(), std::vector<std::string>(17, "Player is blocked"));
    EXPECT_EQ(screen.m_lstFriend.size(), 1u);
    // A successful block or delete asks for the friend list again; a refused one must not.
    EXPECT_TRUE(sent.empty());
}

TEST_F(FriendProtocolTest, AKeyOfTheWrongKindIsLoggedAndChangesNothing) {
    FriendUI& screen = open();
    testing_support::ScopedLogCapture logs;
    // The two replies break at different depths: the first has text for a uid inside the list, the
    // second has text for the error code itself. Each must leave at least one error in the log,
    // and neither may throw out of the handler.
    receive(R"({"cmdid": 61000, "ec:short": 0, "list": [{"uid": "not a number"}]})");
    receive(R"({"cmdid": 61000, "ec": "zero"})");
    EXPECT_TRUE(screen.m_lstFriend.empty());
    EXPECT_GE(logs.errors(), 2);
}

TEST_F(FriendProtocolTest, WithoutTheScreenListsAreDroppedButToastsStillShow) {
    open();
    // The immediate form is needed because the replies below are handled without running a frame,
    // so the screen has to be gone by then.
    engine::DestroyImmediate(popup);
    ASSERT_EQ(FriendUI::instance, nullptr);
    receive(listReply(61000, {R"({"uid:long": 1, "name": "A"})"}));
    receive(listReply(61013, {player(2, "B")}));
    receive(listReply(61016, {player(2, "B")}));
    // The success replies are fed in ascending order, and the expected toasts follow that same
    // order.
    for (const char* success : {"61001", "61006", "61007", "61014"})
        receive(std::string(R"({"cmdid": )") + success + R"(, "ec:short": 0})");
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"noti_send_friend", "noti_block_friend",
                                                      "noti_delete_friend", "noti_add_friend"}));
    // Block and delete ask for the list only for a screen that exists.
    EXPECT_TRUE(sent.empty());
}

TEST_F(FriendProtocolTest, BlockAndDeleteAskForTheListAgainWhileTheScreenExists) {
    open();
    receive(R"({"cmdid": 61006, "ec:short": 0})");
    receive(R"({"cmdid": 61007, "ec:short": 0})");
    // Two replies give two list requests: each success asks on its own, and they are not combined
    // into one.
    EXPECT_EQ(cmdids(), (std::vector<std::int32_t>{61000, 61000}));
}

}  // namespace
