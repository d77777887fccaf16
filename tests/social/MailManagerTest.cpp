// The mail screen: the list with its lifetime, opening, reading, collecting one or all,
// deleting what was dealt with, the badges, replies matched to the requests they answer, and a
// long list on a few recycled rows.

#include <gtest/gtest.h>

#include <algorithm>

#include "MailFixture.h"
#include "battle/RewardConditions.h"
#include "connection/CmdDefine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/DialogConfirm.h"
#include "shell/playerGUIPrf.h"
#include "shell/rewardPrf.h"
#include "support/AllocationCounter.h"

namespace {

using social_test::MailFixture;
using social_test::mailJson;
using social_test::okReply;
using social_test::SentLog;

// Both attachments share one id with different amounts, so a reward tells which mail it came from,
// and collecting both has to add up to 150.
const std::string kGold100 = R"({"idI": "MON1001", "amount": 100})";
const std::string kGold50 = R"({"idI": "MON1001", "amount": 50})";

// Plays the server by hand: a tap records a request, and the reply passed to MailHandle::onMessage
// is what changes the mails. The replies name no mail, so many cases here depend on the order in
// which requests were sent.
class MailManagerTest : public MailFixture {
protected:
    static bool shown(const engine::GameObject* object) { return object && object->activeSelf(); }
    // Reads the text after the rich text has been parsed, so escaped tags count as characters and
    // real ones vanish.
    static std::string plain(const engine::ObjRef<engine::Text>& text) {
        return text->parsed().plainText();
    }
    /// The live reward popups' icons, as "id amount".
    static std::vector<std::string> rewardsShown() {
        std::vector<RewardConditions*> popups;
        engine::findObjectsOfType(popups, true);
        std::vector<rewardPrf*> icons;
        engine::findObjectsOfType(icons, true);
        std::vector<std::string> found;
        for (RewardConditions* popup : popups) {
            if (popup->gameObject()->isDestroyFlagged()) continue;
            for (rewardPrf* icon : icons) {
                if (icon->gameObject()->isDestroyFlagged()) continue;
                // Climbs from the icon to the root and counts it when the popup is among its
                // parents. Icons elsewhere, such as those in an opened mail, are left out.
                for (engine::Transform* up = icon->transform(); up; up = up->parent()) {
                    if (up != popup->transform()) continue;
                    found.push_back(icon->m_itemRes.id + " " +
                                    std::to_string(icon->m_itemRes.amount));
                    break;
                }
            }
        }
        return found;
    }
    // Invokes the click event itself, so it works even while the button is not interactable.
    void tapCollect() { screen->BtnCollect->onClick().invoke(); }
};

TEST_F(MailManagerTest, ShowingAsksForTheListOnceAndRowsFollowTheLifetime) {
    screen->gameObject()->setActive(true);
    screen->gameObject()->setActive(false);
    screen->gameObject()->setActive(true);  // within the repeat guard's interval
    // Two showings in quick succession leave one request, since the second falls within the
    // guard's interval.
    EXPECT_EQ(sent, SentLog{"mail 40008"});
    sent.clear();
    MailHandle::onMessage(social_test::params(social_test::listReply({
        mailJson("old", true, true, 7 * kDay),
        mailJson("late", false, false, 6 * kDay + 1 * 3600),
        mailJson("new", true, true, 61, kGold100),
    })));
    // The lifetime is 7 days, so "old" at exactly 7 days has no time left and gets no row. The
    // other two stand in reverse order of the reply.
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[0]->mail->id, "new");
    EXPECT_EQ(rows()[1]->mail->id, "late");
    EXPECT_EQ(screen->lstMail.size(), 3u);  // the expired mail stays in the list
    // 7 days less 6 days and 1 hour leave 23 hours. The 61 seconds of "new" are one whole minute.
    EXPECT_EQ(row("late")->txtExpiresDay->text(), "Expires in 23 Hours");
    EXPECT_EQ(row("new")->txtServerTimeSended->text(), "1 Minutes Ago");
    EXPECT_EQ(plain(row("new")->txtTitleMail), "Rank 5 in Arena");
    EXPECT_TRUE(shown(row("new")->warningIcon.get()));
    EXPECT_FALSE(shown(row("late")->warningIcon.get()));
    EXPECT_TRUE(shown(row("new")->mailAvatar[0]->gameObject()));
    EXPECT_FALSE(shown(row("late")->mailAvatar[0]->gameObject()));
    EXPECT_FALSE(shown(screen->NoticeEmpty.get()));
    EXPECT_TRUE(screen->btnCollectAll->interactable());
    EXPECT_TRUE(sent.empty());

    // An empty list is a valid reply: it clears the rows, brings up the notice and disables both
    // buttons.
    MailHandle::onMessage(social_test::params(social_test::listReply({})));
    engine.step();
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(shown(screen->NoticeEmpty.get()));
    EXPECT_FALSE(screen->btnCollectAll->interactable());
    EXPECT_FALSE(screen->btnDeleteAll->interactable());
}

TEST_F(MailManagerTest, WhileShownTheScreenIsTheHeadersOpenPopup) {
    auto* header = engine::GameObject::create("Header")->addComponent<playerGUIPrf>();
    // The header opens whatever object it holds here, so the test hands it the screen before
    // touching the mail button.
    header->DialogMail = screen->gameObject();
    header->OnTouchMail();
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_EQ(header->curPopup, MailManager::kPopupId);
    EXPECT_EQ(MailManager::Instance, screen);
    // The fixture's MailConfig table has the single key max_mail, hence one entry.
    EXPECT_EQ(screen->dicsMailConfig.size(), 1u);
    screen->Close();
    // -1 means that no popup is open. Closing has to reset it, or the header would still count the
    // mail screen as open.
    EXPECT_EQ(header->curPopup, -1);
}

TEST_F(MailManagerTest, AMailAged6Days23HoursExpiresIn1Hour) {
    // 7 days less 6 days and 23 hours are exactly 1 hour, the smallest span that is still written
    // in hours.
    showWith({mailJson("m", false, false, 6 * kDay + 23 * 3600)});
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(row("m")->txtExpiresDay->text(), "Expires in 1 Hours");
}

TEST_F(MailManagerTest, OpeningSendsTheReadOnlyForAnUnreadMailAndTheMarkGoesOnTheReply) {
    showWith({mailJson("read", false, false, 100), mailJson("unread", true, true, 100, kGold100)});
    // This mail is read and empty: opening it sends nothing and hides the attachment box together
    // with the collect button.
    row("read")->OnClick();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(shown(screen->MailList.get()));
    EXPECT_TRUE(shown(screen->MailBoxContent.get()));
    EXPECT_FALSE(shown(screen->BoxItem.get()));
    EXPECT_FALSE(shown(screen->BtnCollect->gameObject()));

    screen->showList();
    row("unread")->OnClick();
    EXPECT_EQ(sent, SentLog{"mail 40001 unread"});
    EXPECT_EQ(screen->cacheID, "unread");
    // The request alone changes nothing. The mark stays until the server has confirmed the read.
    EXPECT_TRUE(shown(row("unread")->warningIcon.get()));
    EXPECT_TRUE(shown(screen->BoxItem.get()));
    EXPECT_EQ(screen->MailBoxItemContainer->transform()->children().size(), 1u);
    EXPECT_TRUE(screen->BtnCollect->interactable());
    // The order is title, time left, body, sender. At an age of 100 seconds just under 7 days
    // remain, which are 6 whole days.
    EXPECT_EQ(plain(screen->textContent), "Rank 5 in Arena\nExpires in 6 Days\n\nBody\n\nAdmin\n");

    MailHandle::onMessage(okReply(CmdDefine::Read_Mail));
    EXPECT_FALSE(shown(row("unread")->warningIcon.get()));
    EXPECT_FALSE(row("unread")->mail->isRead);
    MailHandle::onMessage(okReply(CmdDefine::Read_Mail));  // nothing pending: no change
    EXPECT_TRUE(screen->pendingReads().empty());
}

TEST_F(MailManagerTest, MailTextsShowLiterallyInTheReadingView) {
    showWith({mailJson("m", false, false, 100, "", "Reward|<b>x</b>|<color=red>y")});
    row("m")->OnClick();
    const std::string text = plain(screen->textContent);
    // Looks at the first line, the title. The unclosed colour tag must show as text and not
    // swallow the rest of the view.
    EXPECT_EQ(text.substr(0, text.find('\n')), "Rank <b>x</b> in <color=red>y");
}

TEST_F(MailManagerTest, ACollectReplyCreditsTheMailItWasSentForNotTheOneOpenedLast) {
    showWith({mailJson("A", false, true, 100, kGold100), mailJson("B", false, true, 100, kGold50)});
    row("A")->OnClick();
    // Collecting also returns to the list, so another mail can be opened before the reply arrives.
    tapCollect();
    EXPECT_TRUE(shown(screen->MailList.get()));
    row("B")->OnClick();
    EXPECT_EQ(screen->cacheID, "B");
    EXPECT_EQ(sent, SentLog{"mail 40002 A"});

    // The reply carries no id and B is the open mail by now. It must go to A, whose request is the
    // oldest one pending. The reward of 100 instead of B's 50 proves it.
    MailHandle::onMessage(okReply(CmdDefine::Mail_Collect_1));
    EXPECT_FALSE(row("A")->mail->isRecive);
    EXPECT_TRUE(row("B")->mail->isRecive);
    EXPECT_EQ(rewardsShown(), std::vector<std::string>{"MON1001 100"});
    EXPECT_TRUE(badges->isLit("mail#btn_collect_all"));  // B still waits

    // A failed collect leaves the queue too: the next reply answers the next request.
    tapCollect();  // B
    row("A")->OnClick();
    tapCollect();  // A again, not interactable on screen but sent by the test
    // B and A are queued at this point. The failure takes B from the front, and A stays for the
    // next reply. If failures were not taken off, later replies would be credited to the wrong
    // mail.
    MailHandle::onMessage(social_test::params(R"({"cmdid": 40002, "ec:short": 1300})"));
    EXPECT_EQ(screen->pendingCollects(), std::deque<std::string>{"A"});
}

TEST_F(MailManagerTest, AnExpiredMailsAttachmentsKeepNoCollectAllBadgeLit) {
    // Both the list and the last collect leave only the expired mail's attachments waiting.
    showWith({mailJson("old", false, true, 8 * kDay, kGold100)});
    // At 8 days the mail is past its lifetime of 7, so its attachments do not count as waiting
    // although its flag is still set.
    EXPECT_FALSE(badges->isLit("mail#btn_collect_all"));
    showWith({mailJson("old", false, true, 8 * kDay, kGold100),
              mailJson("A", false, true, 100, kGold50)});
    EXPECT_TRUE(badges->isLit("mail#btn_collect_all"));
    row("A")->OnClick();
    tapCollect();
    // With A collected, the expired mail is the one left with attachments, and the badge has to go
    // out.
    MailHandle::onMessage(okReply(CmdDefine::Mail_Collect_1));
    EXPECT_EQ(rewardsShown(), std::vector<std::string>{"MON1001 50"});
    EXPECT_FALSE(badges->isLit("mail#btn_collect_all"));
}

TEST_F(MailManagerTest, CollectAllMergesAmountsByIdAndLeavesTheUnreadFlag) {
    showWith({mailJson("A", false, true, 100, kGold100), mailJson("B", true, true, 100, kGold50),
              mailJson("C", false, false, 100)});
    screen->onCollectAllClick();
    EXPECT_EQ(sent, SentLog{"mail 40003"});
    MailHandle::onMessage(okReply(CmdDefine::Mail_Collect_ALL));
    // A's 100 and B's 50 have the same id and merge into one icon of 150. C has nothing waiting
    // and adds nothing.
    EXPECT_EQ(rewardsShown(), std::vector<std::string>{"MON1001 150"});
    EXPECT_FALSE(badges->isLit("mail#btn_collect_all"));
    // B was collected unopened: still unread, its mark hidden, and opening it reads it.
    EXPECT_TRUE(row("B")->mail->isRead);
    EXPECT_FALSE(row("B")->mail->isRecive);
    // The mark is not the unread flag alone: once the attachments are collected it is hidden even
    // though the mail is unread.
    EXPECT_FALSE(shown(row("B")->warningIcon.get()));
    sent.clear();
    row("B")->OnClick();
    EXPECT_EQ(sent, SentLog{"mail 40001 B"});
}

TEST_F(MailManagerTest, CollectAllWithNothingWaitingShowsTheNoticeAndSendsNothing) {
    showWith({mailJson("A", false, false, 100)});
    screen->onCollectAllClick();
    EXPECT_TRUE(sent.empty());
    // The toast shows the fixture's text for ERR_S1013. The screen answers by itself, without
    // asking the server.
    EXPECT_EQ(toasts(), std::vector<std::string>{"Nothing to collect"});
}

TEST_F(MailManagerTest, DeleteAllRemovesOnlyWhatWasDealtWith) {
    // Neither mail may go: the first is read but its attachments wait, the second is unread as
    // well. So no dialog and no request, just the notice.
    showWith({mailJson("wait1", false, true, 100, kGold100),
              mailJson("wait2", true, true, 100, kGold50)});
    screen->onDeleteAllClick();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(toasts(), std::vector<std::string>{"Nothing to delete"});

    // A mail can be deleted once it is read and has nothing waiting, which is true of "done"
    // alone.
    showWith({mailJson("wait", false, true, 100, kGold100), mailJson("done", false, false, 100),
              mailJson("unread", true, false, 100)});
    screen->onDeleteAllClick();
    DialogConfirm& dialog = *manager->NotiConfirmPrf->getComponent<DialogConfirm>();
    EXPECT_TRUE(manager->NotiConfirmPrf->activeSelf());
    EXPECT_EQ(dialog.textNotiLabel->text(), "Delete?");
    // The request goes out on the confirmation, not on the button.
    EXPECT_TRUE(sent.empty());
    dialog.OnTouchConfirm();
    EXPECT_EQ(sent, SentLog{"mail 40004"});
    MailHandle::onMessage(okReply(CmdDefine::DELETE_ALL_MAIL));
    engine.step();
    // The reply does not list what was deleted, so the screen applies the same rule to its own
    // mails. The remaining two keep their reversed order.
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[0]->mail->id, "unread");
    EXPECT_EQ(rows()[1]->mail->id, "wait");
    EXPECT_EQ(screen->lstMail.size(), 2u);
    const auto& made = screen->MailListContainer->transform()->children();
    EXPECT_EQ(std::count_if(made.begin(), made.end(),
                            [](engine::Transform* row) { return row->gameObject()->activeSelf(); }),
              2)
        << "the deleted mail's row is not shown (rows are kept for reuse)";
}

TEST_F(MailManagerTest, DeletingTheLastRowsShowsTheEmptyNotice) {
    showWith({mailJson("done", false, false, 100)});
    // Calls the confirmation's handler directly and so skips the dialog. The rows and the buttons
    // are checked right after the reply, with no frame in between.
    screen->onConfirmDelleteAll();
    MailHandle::onMessage(okReply(CmdDefine::DELETE_ALL_MAIL));
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(shown(screen->NoticeEmpty.get()));
    EXPECT_FALSE(screen->btnDeleteAll->interactable());
}

TEST_F(MailManagerTest, ARowWhoseTimeRunsOutLeavesThatFrameAndItsMailStays) {
    // "soon" has one second to live, so the 1.05 seconds below carry it just past its end.
    showWith({mailJson("soon", false, false, 7 * kDay - 1), mailJson("later", false, false, 100)});
    ASSERT_EQ(rows().size(), 2u);
    engine.runFor(1.05);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0]->mail->id, "later");
    EXPECT_EQ(screen->lstMail.size(), 2u);
    // The age runs on with the game clock: it was 100 seconds when the list came in.
    EXPECT_GT(row("later")->mail->ServerTimeSended.totalSeconds(), 100.0);
}

TEST_F(MailManagerTest, RowsWriteTheirTimeTextsOnlyWhenTheShownMinuteChanges) {
    showWith({mailJson("A", true, true, 90, kGold100), mailJson("B", false, false, 3 * kDay + 90)});
    // Lets the first frames do their one-time allocations before anything is measured.
    engine.step(3);
    {
        const testing_support::AllocationScope check;
        // The vector object and its buffer are two allocations. Were the counter not working, the
        // zero expected below would pass without meaning anything.
        delete new std::vector<int>(8);
        ASSERT_EQ(check.count(), 2) << "the allocation counter is not linked in";
    }
    {
        const testing_support::AllocationScope allocations;
        engine.runFor(20.0);  // ages 1:30 to 1:50, time left 59:30 down to 59:10 in its minute
        EXPECT_EQ(allocations.count(), 0);
    }
    EXPECT_EQ(row("A")->txtServerTimeSended->text(), "1 Minutes Ago");
    // 90 seconds and the 35 run so far make 125, past the 120 at which the text of A has to
    // change.
    engine.runFor(15.0);  // past two minutes
    EXPECT_EQ(row("A")->txtServerTimeSended->text(), "2 Minutes Ago");
}

TEST_F(MailManagerTest, TheMailBadgeGoesOffOnlyOnceEverythingIsReadAndCollected) {
    showWith({mailJson("A", true, false, 100), mailJson("B", true, true, 100, kGold50)});
    badges->RecNoti(true, {"mail"});  // as the server lights it
    // A has no attachments, so reading it settles it. The badge now depends on B alone, which has
    // to be both read and collected.
    row("A")->OnClick();
    MailHandle::onMessage(okReply(CmdDefine::Read_Mail));
    EXPECT_TRUE(badges->isLit("mail")) << "B is unread";
    row("B")->OnClick();
    MailHandle::onMessage(okReply(CmdDefine::Read_Mail));
    EXPECT_TRUE(badges->isLit("mail")) << "B's attachments wait";
    tapCollect();
    MailHandle::onMessage(okReply(CmdDefine::Mail_Collect_1));
    EXPECT_FALSE(badges->isLit("mail"));
    // Lit again by hand with everything dealt with. A check of the mails would put it out at once,
    // so its staying lit shows that no check took place.
    badges->RecNoti(true, {"mail"});
    MailHandle::onMessage(okReply(CmdDefine::Read_Mail));  // nothing pending: no check
    EXPECT_TRUE(badges->isLit("mail"));
    row("A")->OnClick();  // read already: nothing sent, nothing checked
    EXPECT_TRUE(badges->isLit("mail"));
}

TEST_F(MailManagerTest, ALongListKeepsAFewRowsWhoseLooksAndClocksFollowTheirMails) {
    // Listed newest reply last: m0 ends the list, m1 just before it.
    std::vector<std::string> mails;
    mails.push_back(mailJson("m0", true, true, 100, kGold50));    // unread, attachments wait
    mails.push_back(mailJson("m1", false, false, 7 * kDay - 1));  // runs out in a second
    // Read ones (faded) at the top, unread ones at the end: the rows change their look.
    for (int i = 2; i < 200; ++i)
        mails.push_back(mailJson("m" + std::to_string(i), i < 100, false, 100));
    // The reply is reversed on screen: m199 comes first and m0 stands at index 199, far below the
    // visible part.
    showWith(mails);
    engine.step();
    ASSERT_EQ(screen->listedCount(), 200u);
    ASSERT_EQ(screen->listedMail(199).id, "m0");
    // Rows are recycled while scrolling, so the container holds about as many as fit in view and
    // not one for each mail.
    EXPECT_LE(screen->MailListContainer->transform()->children().size(), 10u)
        << "only the rows in view are made";

    // Out of view, m0's attachments count for collect-all and m1's clock runs out.
    screen->onCollectAllClick();
    EXPECT_EQ(sent, SentLog{"mail 40003"});
    MailHandle::onMessage(okReply(CmdDefine::Mail_Collect_ALL));
    // m0 has no row at this point, so its reward must come from the list of mails and not from the
    // rows.
    EXPECT_EQ(rewardsShown(), std::vector<std::string>{"MON1001 50"});
    engine.runFor(1.05);
    // m1 had a second left and no row either, yet it is dropped from the listing when its time is
    // up.
    EXPECT_EQ(screen->listedCount(), 199u);

    // Position 0 is the bottom of the list, where the rows used for read mails at the top now have
    // to show unread ones.
    screen->listScroll->setVerticalNormalizedPosition(0.0f);
    engine.step();  // the rows and the shown rows follow the scroll in the same frame
    const std::vector<MailPref_Script*> shownRows = rows();
    ASSERT_FALSE(shownRows.empty());
    EXPECT_EQ(shownRows.back()->mail->id, "m0");
    for (std::size_t i = 0; i < shownRows.size(); ++i) {
        const MailPref_Script& shownRow = *shownRows[i];
        const M_Mail& mail = *shownRow.mail;
        // With 199 mails listed and n rows at the bottom, row i shows mail 199 - n + i. For the
        // last row, i = n - 1, that is index 198, which is m0.
        EXPECT_EQ(mail.id, screen->listedMail(199 - shownRows.size() + i).id);
        EXPECT_NE(mail.id, "m1");
        const bool collected = mail.id == "m0";
        // m0 is the exception among the unread mails: it was collected out of view, so its new row
        // must come up without the mark.
        EXPECT_EQ(shown(shownRow.warningIcon.get()), mail.isRead && !collected) << mail.id;
        // Collected or read mails are drawn at half opacity. A row taken over from a faded mail
        // has to return to full opacity for an unread one.
        EXPECT_FLOAT_EQ(shownRow.txtTitleMail->color().a, collected || !mail.isRead ? 0.5f : 1.0f)
            << mail.id << ": a recycled row takes its mail's look";
        EXPECT_EQ(shownRow.txtExpiresDay->text(), mail.txtExpires()) << mail.id;
    }
    const MailPref_Script& collected = *shownRows.back();
    EXPECT_TRUE(collected.mail->isRead) << "collecting leaves it unread";
    // The first picture goes with an unread mail whose attachments wait. It stays hidden here
    // because the attachments were collected, although the mail is unread.
    EXPECT_FALSE(shown(collected.mailAvatar[0]->gameObject()));
}

}  // namespace
