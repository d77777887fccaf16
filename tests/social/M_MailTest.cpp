// The mail record's localised title and body, filled by position and escaped for rich text,
// and its time texts.

#include <gtest/gtest.h>

#include "MailFixture.h"
#include "platform/ui/RichText.h"

namespace {

using social_test::MailFixture;

// Takes the terms from the fixture, where Mail_Reward is "Rank [1] in [2]" and Mail_Swap is "[2]
// before [1]".
class M_MailTest : public MailFixture {};

TEST_F(M_MailTest, TitlesFillTheirTermsPlaceholdersByPositionOrShowTheRawTitle) {
    struct Case {
        const char* raw;
        const char* shown;  // as the rich text shows it
        bool kept;          // stored as the last localised title
    };
    // The text before the first bar picks the term and the rest are its values: "Reward|5|Arena"
    // puts 5 at [1] and Arena at [2]. A missing value leaves its placeholder standing, while one
    // value too many shows the raw title.
    const Case cases[] = {
        {"Reward|5|Arena", "Rank 5 in Arena", true},
        {"Swap|first|second", "first before second", true},  // [2] stands first
        {"Reward|5", "Rank 5 in [2]", true},                 // fewer values than placeholders
        {"Reward|5|Arena|extra", "Reward|5|Arena|extra", false},
        {"Plain", "Welcome", true},  // no "|": the term alone
        {"Missing|1", "Missing|1", false},
        {"Empty", "Empty", false},  // a term without text
        {"Reward|<b>x</b>|a&b", "Rank <b>x</b> in a&b", true},
        {"<size=90>Raw</size>", "<size=90>Raw</size>", false},
    };
    for (const Case& c : cases) {
        M_Mail mail;
        mail.title = c.raw;
        const std::string title = mail.TitleMail();
        // Compares what a reader sees. Tags inside values or raw titles must come out as literal
        // characters.
        EXPECT_EQ(engine::parseRichText(title).plainText(), c.shown) << c.raw;
        EXPECT_EQ(mail.titleMail.empty(), !c.kept) << c.raw;
    }
}

TEST_F(M_MailTest, TheBodyFollowsTheTitlesRule) {
    M_Mail mail;
    mail.Content = "Reward|1|<i>Tower</i>";
    EXPECT_EQ(engine::parseRichText(mail.ContentMail()).plainText(), "Rank 1 in <i>Tower</i>");
    // The localised body is also kept in contentMail, and asking again gives the same text.
    EXPECT_EQ(mail.contentMail, mail.ContentMail());
}

TEST_F(M_MailTest, TimeTextsUseTheLargestWholeUnit) {
    struct Case {
        TimeSpan span;
        const char* age;
        const char* expiry;
    };
    // Units are cut, not rounded: 2 hours 59 minutes stay 2 hours. Below a minute the age is empty
    // and the expiry has no number.
    const Case cases[] = {
        {TimeSpan::fromParts(0, 0, 0, 59), "", "Expires in "},
        {TimeSpan::fromParts(0, 0, 1, 1), "1 Minutes Ago", "Expires in 1 Minutes"},
        {TimeSpan::fromParts(0, 2, 59, 0), "2 Hours Ago", "Expires in 2 Hours"},
        {TimeSpan::fromParts(1, 5, 0, 0), "1 Days Ago", "Expires in 1 Days"},
        {TimeSpan::fromParts(6, 23, 0, 0), "6 Days Ago", "Expires in 6 Days"},
    };
    for (const Case& c : cases) {
        M_Mail mail;
        // The same span serves as the age and as the time left, so one row checks both texts.
        mail.ServerTimeSended = c.span;
        mail.ExpritesDay = c.span;
        EXPECT_EQ(mail.txtServerTimeSend(), c.age) << c.span.ticks;
        EXPECT_EQ(mail.txtExpires(), c.expiry) << c.span.ticks;
    }
}

TEST_F(M_MailTest, ANewMailComesFromAdminWithoutAttachments) {
    const M_Mail mail;
    EXPECT_EQ(mail.Sender, "Admin");
    EXPECT_FALSE(mail.isHaveReward());
    EXPECT_FALSE(mail.isRead);
    EXPECT_FALSE(mail.isRecive);
}

}  // namespace
