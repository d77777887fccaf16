// The mail requests on the wire, and the list reply read into records: reversed, attachments
// of no amount left out, the collect-all badge, and errors that are only logged.

#include <gtest/gtest.h>

#include "MailFixture.h"
#include "social/MailSendUtil.h"
#include "support/LogCapture.h"

namespace {

using social_test::listReply;
using social_test::MailFixture;
using social_test::mailJson;
using social_test::params;

// Calls the request builders and the reply handler directly. Most cases need no row on screen.
class MailHandleTest : public MailFixture {};

TEST_F(MailHandleTest, EachBuilderSendsItsCommandUnderMail) {
    MailSendUtil::sendRequestReadOneMail("m1");
    MailSendUtil::sendRequestCollectOneMail("m2");
    MailSendUtil::sendRequestCollectAll();
    MailSendUtil::sendRequestDeleteAllMail();
    MailSendUtil::sendRequestGetListMail();
    EXPECT_EQ(sent, (social_test::SentLog{"mail 40001 m1", "mail 40002 m2", "mail 40003",
                                          "mail 40004", "mail 40008"}));
}

TEST_F(MailHandleTest, TheListComesReversedWithOnlyPositiveAttachments) {
    // A loses both attachments, as 0 and -1 are not positive, and so has no reward although its
    // flag says it waits. B keeps 30 of MON1000 and loses the other.
    const auto mails = MailHandle::readMailList(params(listReply({
        mailJson("A", true, true, 10,
                 R"({"idI": "MON1000", "amount": 0}, {"idI": "MON1001", "amount": -1})"),
        mailJson("B", false, true, 20,
                 R"({"idI": "MON1000", "amount": 30}, {"idI": "SPI1004", "amount": 0})"),
        mailJson("C", false, false, 30),
    })));
    ASSERT_TRUE(mails);
    ASSERT_EQ(mails->size(), 3u);
    EXPECT_EQ((*mails)[0]->id, "C");
    EXPECT_EQ((*mails)[1]->id, "B");
    EXPECT_EQ((*mails)[2]->id, "A");
    EXPECT_FALSE((*mails)[2]->isHaveReward());
    ASSERT_EQ((*mails)[1]->listItem.size(), 1u);
    EXPECT_EQ((*mails)[1]->listItem[0].id, "MON1000");
    EXPECT_EQ((*mails)[1]->listItem[0].amount, 30);
    // A was sent as unread and waiting: true in these two fields means still to be read and still
    // to be collected.
    EXPECT_TRUE((*mails)[2]->isRead);
    EXPECT_TRUE((*mails)[2]->isRecive);
    EXPECT_EQ((*mails)[0]->ServerTimeSended.totalSeconds(), 30.0);
    EXPECT_EQ((*mails)[0]->title, "Reward|5|Arena");
    EXPECT_EQ((*mails)[0]->Content, "Body");
}

TEST_F(MailHandleTest, TheCollectAllBadgeFollowsWaitingAttachmentsWithOrWithoutTheScreen) {
    struct Case {
        bool screen;
        bool waiting;
    };
    // The last case hides the screen, and the badge must follow the reply all the same. The mail
    // carries no attachments here, so the waiting flag alone decides.
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        screen->gameObject()->setActive(c.screen);
        MailHandle::onMessage(params(listReply({mailJson("A", false, c.waiting, 10)})));
        EXPECT_EQ(badges->isLit("mail#btn_collect_all"), c.waiting) << c.screen;
    }
}

TEST_F(MailHandleTest, ErrorsAreOnlyLoggedAndChangeNothing) {
    showWith({mailJson("A", true, true, 10, R"({"idI": "MON1000", "amount": 5})")});
    ASSERT_EQ(rows().size(), 1u);
    // Starts after the list has been shown, so the count covers just the replies below.
    const testing_support::ScopedLogCapture log;
    for (const int cmdid : {40001, 40002, 40003, 40004, 40008, 40009})
        MailHandle::onMessage(
            params(R"({"cmdid": )" + std::to_string(cmdid) + R"(, "ec:short": 1300})"));
    // A list reply that reports success but holds a number where the array belongs is treated as
    // an error too and leaves the old list standing.
    MailHandle::onMessage(params(R"({"cmdid": 40008, "ec:short": 0, "list": 5})"));
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_TRUE(row("A")->mail->isRead);
    EXPECT_TRUE(row("A")->mail->isRecive);
    // Six replies with an error code, 40009 among them, and the malformed list make 7.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 7);
    EXPECT_TRUE(toasts().empty());
}

}  // namespace
