// The support form: the address and subject checks, the request, and the form emptied after
// the server took it.
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "connection/Support.h"
#include "platform/ui/InputField.h"

namespace {

using connection_test::SettingsFixture;

TEST(SupportEmail, APlainAddressAndNothingElseIsValid) {
    struct Case {
        const char* text;
        bool valid;
    };
    for (const Case& c : {
             Case{"ann@example.com", true},
             Case{"a.b+tag@mail.example.co", true},
             Case{"o'neil_x-1@host", true},
             Case{"\"ann smith\"@example.com", true},
             Case{"\"a@b\"@example.com", true},
             Case{"ann@[192.168.0.1]", true},
             Case{"ann@[a@b]", true},
             Case{"", false},
             Case{"ann", false},
             Case{"@example.com", false},
             Case{"ann@", false},
             Case{" ann@example.com", false},
             Case{"ann@example.com ", false},
             Case{"Ann <ann@example.com>", false},
             Case{"<ann@example.com>", false},
             Case{"ann@example.com (work)", false},
             Case{"ann@@example.com", false},
             Case{".ann@example.com", false},
             Case{"ann.@example.com", false},
             Case{"an..n@example.com", false},
             Case{"ann@example..com", false},
             Case{"ann@.example.com", false},
             Case{"an n@example.com", false},
             Case{"ann@exa mple.com", false},
             Case{"ann@example.com\n", false},
             Case{"\"unclosed@example.com", false},
             Case{"ann@[1.2.3.4", false},
             Case{"ann@1.2.3.4]", false},
             Case{"\xc3\xa1nn@example.com", false},
         }) {
        EXPECT_EQ(Support::IsValidEmail(c.text), c.valid) << '"' << c.text << '"';
    }
}

class SupportTest : public SettingsFixture {
protected:
    Support* fill(const std::string& email, const std::string& subject,
                  const std::string& content) {
        Support* form = open<Support>("Scenes/Support");
        if (!form) return nullptr;
        form->email->setText(email);
        form->subject->setText(subject);
        form->content->setText(content);
        return form;
    }
};

TEST_F(SupportTest, ChecksRefuseWithTheirNoticeAndSendNothing) {
    struct Case {
        const char* email;
        std::string subject;
        const char* notice;  // nullptr: sent
    };
    const std::string fifty(50, 's');
    for (const Case& c : {
             Case{"ann example.com", "Hi", "C1100"},
             Case{"Ann <ann@example.com>", "Hi", "C1100"},
             Case{" ann@example.com", "Hi", "C1100"},
             Case{"bad", fifty + "s", "C1100"},  // the address is checked first
             Case{"ann@example.com", fifty + "s", "C1101"},
             Case{"ann@example.com", fifty, nullptr},
             // 50 characters of two bytes each is still 50 characters.
             Case{"ann@example.com",
                  [] {
                      std::string t;
                      for (int i = 0; i < 50; ++i) t += "\xc3\xa9";
                      return t;
                  }(),
                  nullptr},
         }) {
        SCOPED_TRACE(std::string(c.email) + " / " + std::to_string(c.subject.size()));
        QuickFunction::resetGuard();
        const std::size_t sentBefore = sentSoFar("user", CmdDefine::SUPPORT);
        const std::size_t toastsBefore = toastTexts().size();
        Support* form = fill(c.email, c.subject, "");
        ASSERT_NE(form, nullptr);
        form->sendRequestSupport();
        if (c.notice) {
            EXPECT_EQ(sentSoFar("user", CmdDefine::SUPPORT), sentBefore);
            ASSERT_EQ(toastTexts().size(), toastsBefore + 1);
            const std::string shown = toastTexts().back();
            EXPECT_EQ(shown, toastFor(c.notice, false));
        } else {
            const auto sent = nextUser(CmdDefine::SUPPORT);
            ASSERT_TRUE(sent);
            EXPECT_EQ(sent->getText("sub_title"), c.subject);
            EXPECT_EQ(toastTexts().size(), toastsBefore);
        }
        engine::Destroy(form->gameObject());
        engine.step();
    }
}

TEST_F(SupportTest, TheTextsGoAsTheyStandOnceWithinTheGuardAndTheFormEmptiesOnSuccess) {
    const std::string content = "It broke; rm -rf / && echo '<b>' ../../etc \"quoted\"";
    Support* form = fill("ann@example.com", "Crash on start", content);
    ASSERT_NE(form, nullptr);
    form->sendRequestSupport();
    form->sendRequestSupport();  // a double tap
    const auto sent = nextUser(CmdDefine::SUPPORT);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->getText("email"), "ann@example.com");
    EXPECT_EQ(sent->getText("sub_title"), "Crash on start");
    EXPECT_EQ(sent->getText("content"), content);
    EXPECT_EQ(sentSoFar("user", CmdDefine::SUPPORT), 1u);

    engine::ParamObject refused;
    refused.putInt(CmdDefine::CMDID, CmdDefine::SUPPORT);
    refused.putShort("ec", 219);
    HandleUserInfo::onMessage(refused);
    EXPECT_EQ(form->email->text(), "ann@example.com");  // kept for another try

    engine::ParamObject accepted;
    accepted.putInt(CmdDefine::CMDID, CmdDefine::SUPPORT);
    accepted.putShort("ec", 0);
    HandleUserInfo::onMessage(accepted);
    EXPECT_EQ(form->email->text(), "");
    EXPECT_EQ(form->subject->text(), "");
    EXPECT_EQ(form->content->text(), "");
    const std::string shown = toastTexts().back();
    EXPECT_EQ(shown, toastFor("S1000", true));
}

}  // namespace
