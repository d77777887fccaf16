// The arena screen: rank names, the season clock, the opponent popup, the ticket purchase,
// the refresh lock, the rank rows and the attack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/C_Util.h"
#include "modes/arena/ArenaFixture.h"
#include "modes/arena/ItemArenaChallenge.h"
#include "modes/arena/ItemArenaRank.h"
#include "modes/arena/PopupBuyTicket.h"
#include "modes/arena/PopupChallenge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/TermText.h"

namespace {

using arena_fixture::rankJson;

// Plays handwritten server replies into the arena screen and checks what it then shows, stores and
// sends. A test calls open() first, feeds a season reply (38000) or an opponent list (38001), and
// reads labels, buttons and rows off `screen`. Countdown and lock tests move time with step() and
// runFor(). Outgoing requests collect in `requests`; attack tests clear it first, because opening
// the screen already sends one.
class ArenaUITest : public arena_fixture::ArenaTest {
protected:
    void setTiers(std::vector<M_RankArena> tiers) { screen->m_RankArenas = std::move(tiers); }
    void receiveScene(int timeLeft, int points = 1200) {
        receive(R"({"cmdid": 38000, "ec:short": 0, "time": )" + std::to_string(timeLeft) +
                R"(, "user_info": )" + rankJson(9, points, -1, "me") +
                R"(, "rank": [], "team": [], "free:short": 0})");
    }
    std::string timeText() const { return text(screen->txtTime); }
    // Reads the label's term, not its shown text. A label without a TermText gives an empty
    // string, so a comparison with a term fails cleanly instead of dereferencing null.
    std::string timeTerm() const {
        const auto* term = screen->txtTime.get()->gameObject()->getComponent<TermText>();
        return term ? term->term() : std::string();
    }
    bool challengeOn() const { return screen->btnChallenge.get()->interactable(); }
    // `list` is the comma-joined records without brackets, which are added here.
    void receiveOpponents(const std::string& list) {
        receive(R"({"cmdid": 38001, "ec:short": 0, "list": [)" + list + "]}");
    }
    std::vector<ItemArenaChallenge*> opponents() const {
        return rows<ItemArenaChallenge>(screen->popupChallenge.get()->content);
    }
};

TEST_F(ArenaUITest, RankNamesFollowTheTierWalk) {
    open();
    // An empty tier table gives an empty name even for 1000 points, which is "Inactive" once tiers
    // exist, so the table is checked before that special value.
    setTiers({});
    EXPECT_EQ(screen->GetRankName(1000), "");
    EXPECT_EQ(screen->GetRankName(1500), "");
    setTiers({{"1", "Bronze", {1001, 1199}},
              {"2", "Silver", {1200, 1999}},
              {"3", "Gold", {2000, 3000}}});
    struct Case {
        int points;
        const char* name;
    };
    // 1000 sits one below the first tier and has a name of its own, while 999 has none. 2600 lies
    // inside the third tier's 2000 to 3000 range, yet the name expected is "Legendary", not that
    // tier's "Gold".
    for (const Case& c : {Case{1000, "Inactive"}, Case{1001, "Bronze"}, Case{1500, "Silver"},
                          Case{2600, "Legendary"}, Case{999, ""}})
        EXPECT_EQ(screen->GetRankName(c.points), c.name) << c.points;
}

TEST_F(ArenaUITest, InactiveAndNamelessPlayersShowTheUnrankedLabel) {
    open();
    setTiers({{"1", "Bronze", {1001, 5000}}});
    // The two values reach the label by different ways: 1000 has the name "Inactive", 5 has no
    // name at all.
    for (int points : {1000, 5}) {
        receiveScene(100000, points);
        EXPECT_TRUE(shown(screen->txtUnranked)) << points;
        EXPECT_FALSE(shown(screen->imgRank)) << points;
    }
    // The same screen then gets a ranked player, so the label has to be hidden again and the image
    // brought back.
    receiveScene(100000, 1500);
    EXPECT_FALSE(shown(screen->txtUnranked));
    EXPECT_TRUE(shown(screen->imgRank));
    EXPECT_EQ(text(screen->txtRankName), "Bronze");
}

TEST_F(ArenaUITest, TheLastDayCountsDownFromItsFirstFrame) {
    open();
    // 86400 seconds is the longest time that still counts down; one second more gives the fixed
    // text of the next test. The first frame takes the clock just below a full day and the
    // fraction is dropped, hence 23:59:59.
    receiveScene(86400);
    step();
    EXPECT_EQ(timeText(), "23:59:59");
    EXPECT_TRUE(challengeOn());
}

TEST_F(ArenaUITest, MoreThanADayShowsAFixedTextAndEnablesTheChallenge) {
    open();
    // Switched off by hand so that the later check proves the reply enabled the button, not its
    // default state.
    screen->btnChallenge.get()->setInteractable(false);
    receiveScene(86401);
    EXPECT_EQ(timeText(), C_Util::TextTime(TimeSpan::fromSeconds(86401), false));
    // No countdown runs above one day, so the text is the same ten frames later, while m_time
    // still holds the received seconds.
    EXPECT_FLOAT_EQ(screen->clock, ArenaUI::kNoClock);
    EXPECT_EQ(screen->m_time, 86401);
    EXPECT_TRUE(challengeOn());
    step(10);
    EXPECT_EQ(timeText(), C_Util::TextTime(TimeSpan::fromSeconds(86401), false));
}

TEST_F(ArenaUITest, ASeasonWithNoTimeLeftIsOver) {
    open();
    // No frame is stepped here: the reply alone must end the season.
    receiveScene(0);
    EXPECT_EQ(timeTerm(), "ERR_3201");
    EXPECT_FALSE(challengeOn());
}

TEST_F(ArenaUITest, TheFrameAfterTheCountdownPassesZeroEndsTheSeason) {
    open();
    receiveScene(1);
    // After one second the clock is about zero and the challenge is still on. The season ends only
    // once a later frame takes the clock past zero, which the three extra frames allow for.
    runFor(1.0);
    EXPECT_TRUE(challengeOn());
    step(3);
    EXPECT_EQ(timeTerm(), "ERR_3201");
    EXPECT_FALSE(challengeOn());
    EXPECT_FALSE(screen->isRequest);
}

TEST_F(ArenaUITest, OpponentsAreListedByPointsKeepingTheAnswersOrderAmongEquals) {
    open();
    // Players 2 and 3 tie at 1500 points and must stay in the order received, so the sort has to
    // be stable: 1500, 1500, 1200, 900 gives 2, 3, 4, 1.
    receiveOpponents(rankJson(1, 900) + "," + rankJson(2, 1500) + "," + rankJson(3, 1500) + "," +
                     rankJson(4, 1200));
    std::vector<long> uids;
    for (const ItemArenaChallenge* row : opponents()) uids.push_back(row->m_userFighting->uid);
    EXPECT_EQ(uids, (std::vector<long>{2, 3, 4, 1}));
}

TEST_F(ArenaUITest, ThePlayLabelSaysFreeWhileFreeAttacksAreLeft) {
    open();
    manager->nbFreeArena = 2;
    receiveOpponents(rankJson(1, 900));
    const auto* term = opponents().at(0)->txtPlay.get()->gameObject()->getComponent<TermText>();
    ASSERT_NE(term, nullptr);
    EXPECT_EQ(term->term(), "FREE");
    // The count is changed before a second reply and the label read a frame later; it then holds
    // the plain text x1.
    manager->nbFreeArena = 0;
    receiveOpponents(rankJson(1, 900));
    step();
    EXPECT_EQ(text(opponents().at(0)->txtPlay), "x1");
}

TEST_F(ArenaUITest, TouchingAnOpponentsAvatarOpensThatPlayersProfile) {
    open();
    receiveOpponents(rankJson(41, 900));
    std::vector<std::int64_t> shownUids;
    ItemArenaChallenge& row = *opponents().at(0);
    // Takes the place of the row's callback to record the uid. Two taps must give two records, so
    // the first tap may not use the callback up.
    row.m_callback = [&](const M_RankL& record) { shownUids.push_back(record.uid); };
    row.avatar.get()->onClick();
    row.avatar.get()->onClick();
    EXPECT_EQ(shownUids, (std::vector<std::int64_t>{41, 41}));
}

TEST_F(ArenaUITest, AnAttackWithoutFreeAttacksOrTicketsOnlyWarns) {
    open();
    receiveOpponents(rankJson(31, 900));
    // Drops the request sent on opening, so the emptiness check below speaks for the attack alone.
    requests.clear();
    opponents().at(0)->OnTouchAttack();
    EXPECT_TRUE(requests.empty());
    ASSERT_EQ(toastTexts().size(), 1u);
    EXPECT_EQ(manager->typeBattle, -1);
}

TEST_F(ArenaUITest, AnAttackWithATicketAsksForTheArenaSetupAgainstThatOpponent) {
    open();
    setMoney("MON1020", 1);
    receiveOpponents(rankJson(31, 900));
    requests.clear();
    opponents().at(0)->OnTouchAttack();
    // The request carries the type as the text "6" and the opponent as a long, while the manager
    // keeps both as numbers. No reply is delivered, so loading is still on at the end.
    const auto sent = sentWith(16018);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].getText("type"), "6");
    EXPECT_EQ(sent[0].getLong("uid"), 31);
    EXPECT_EQ(manager->typeBattle, 6);
    EXPECT_EQ(manager->m_uidAttackArena, 31);
    EXPECT_TRUE(loading->isLoading());
}

TEST_F(ArenaUITest, TheTicketCountStaysBetweenOneAndTheLargestShort) {
    open();
    // 300 pays for one ticket at 250 but not for two at 500, so the owned amount turns red at the
    // second ticket.
    setMoney("MON1000", 300);
    screen->ShowPopupBuyTicket();
    PopupBuyTicket& buy = *screen->popupBuyTicket.get();
    EXPECT_EQ(text(buy.txtPrice), "250/300");
    buy.OnTouchSubItem();
    EXPECT_EQ(buy.numbItemUsing, 1);
    buy.OnTouchAddItem();
    EXPECT_EQ(text(buy.txtCount), "2");
    EXPECT_EQ(text(buy.txtPrice), "500/<color=red>300</color>");
    // Set directly to skip thousands of touches. The count travels as a short, so one more than
    // 32767 would not fit.
    buy.numbItemUsing = PopupBuyTicket::kMaxCount;
    buy.OnTouchAddItem();
    EXPECT_EQ(buy.numbItemUsing, PopupBuyTicket::kMaxCount);
    // The request goes out although the price is far above the 300 owned, and the popup closes
    // without waiting for a reply.
    buy.OnTouchConfirm();
    ASSERT_EQ(sentWith(38003).size(), 1u);
    EXPECT_EQ(sentWith(38003)[0].getShort("count"), 32767);
    EXPECT_FALSE(shown(screen->popupBuyTicket));
}

TEST_F(ArenaUITest, TheTicketPopupOpensAtOneTicketEachTime) {
    open();
    screen->ShowPopupBuyTicket();
    // Raises the count to two before closing, so a count kept from the last showing would fail the
    // check for one.
    screen->popupBuyTicket.get()->OnTouchAddItem();
    screen->popupBuyTicket.get()->OnTouchClose();
    screen->ShowPopupBuyTicket();
    EXPECT_EQ(screen->popupBuyTicket.get()->numbItemUsing, 1);
    EXPECT_EQ(text(screen->popupBuyTicket.get()->txtPrice), "250/<color=red>0</color>");
}

TEST_F(ArenaUITest, RefreshIsLockedForThreeSeconds) {
    open();
    receiveOpponents(rankJson(1, 900));
    PopupChallenge& popup = *screen->popupChallenge.get();
    popup.OnTouchRefresh();
    EXPECT_EQ(sentWith(38002).size(), 1u);
    EXPECT_FALSE(popup.btnRefresh.get()->interactable());
    // 2.9 and then 3.1 seconds lie on both sides of the three-second lock, with enough room that
    // frame length does not matter.
    runFor(2.9);
    EXPECT_FALSE(popup.btnRefresh.get()->interactable());
    runFor(0.2);
    EXPECT_TRUE(popup.btnRefresh.get()->interactable());
}

TEST_F(ArenaUITest, ReopeningTheOpponentPopupUnlocksRefresh) {
    open();
    setMoney("MON1020", 12345);
    receiveOpponents(rankJson(1, 900));
    PopupChallenge& popup = *screen->popupChallenge.get();
    EXPECT_EQ(text(popup.txtTicket), "12.345");
    popup.OnTouchRefresh();
    // Closed while the lock is still on, and no time passes before the next reply, so only the
    // reopening can have enabled the button.
    popup.OnTouchClose();
    receiveOpponents(rankJson(1, 900));
    EXPECT_TRUE(popup.btnRefresh.get()->interactable());
}

TEST_F(ArenaUITest, RankRowsShowMedalsForTheTopThreeAndTextOtherwise) {
    open();
    // The third argument is the rank: -1 for none, then 1 to 4. The list mixes all three displays:
    // the unranked text, medals and a plain number.
    receive(R"({"cmdid": 38000, "ec:short": 0, "time": 5, "user_info": )" + rankJson(9, 1) +
            R"(, "rank": [)" + rankJson(1, 1, -1) + "," + rankJson(2, 1, 1) + "," +
            rankJson(3, 1, 2) + "," + rankJson(4, 1, 3) + "," + rankJson(5, 1, 4) +
            R"(], "team": [], "free:short": 0})");
    const auto list = rows<ItemArenaRank>(screen->contentRank);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(text(list[0]->txtRank), "Unranked");
    EXPECT_FALSE(shown(list[0]->imgRank));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(shown(list[i]->imgRank)) << i;
        EXPECT_FALSE(shown(list[i]->txtRank)) << i;
        // Ranks start at one and sprites at zero, so rank 3 takes medalSprites[2].
        EXPECT_EQ(list[i]->imgRank.get()->sprite(), list[i]->medalSprites[i - 1]) << i;
    }
    EXPECT_EQ(text(list[4]->txtRank), "4");
    EXPECT_FALSE(shown(screen->boxTeam));
}

TEST_F(ArenaUITest, EachShowingAsksForTheArenaAndHidingStopsTheClock) {
    open();
    EXPECT_EQ(sentWith(38000).size(), 1u);
    // Starts a countdown, so that hiding the screen has a clock to stop.
    receiveScene(500);
    screen->gameObject()->setActive(false);
    EXPECT_FLOAT_EQ(screen->clock, ArenaUI::kNoClock);
    screen->gameObject()->setActive(true);
    EXPECT_EQ(sentWith(38000).size(), 2u);
}

}  // namespace
