// The language box: a tapped row stays pending until confirmed; closing forgets it.
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "connection/LanguageBox.h"
#include "connection/LanguageToggle.h"
#include "connection/PlayerInfo.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

using connection_test::SettingsFixture;

class LanguageBoxTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        GameManager::instance->languageDict.add("en", "English");
        GameManager::instance->languageDict.add("vi", "Tiếng Việt");
        GameManager::instance->languageDict.add("xx", "<b>Bold</b>");
        ConnectionHooks::applyLanguage = [this](const std::string& code, bool refresh) {
            applied.push_back(code + (refresh ? " refreshed" : ""));
        };
        profile = makeManager<PlayerInfo>("PlayerInfo");
        profile->lang = "en";
    }

    static std::vector<LanguageToggle*> rows(LanguageBox& box) {
        std::vector<LanguageToggle*> found;
        for (engine::Transform* child : box.content->transform()->children())
            if (!child->gameObject()->isDestroyFlagged())
                found.push_back(child->gameObject()->getComponent<LanguageToggle>());
        return found;
    }
    static LanguageToggle* row(LanguageBox& box, const std::string& code) {
        for (LanguageToggle* shown : rows(box))
            if (shown->langId == code) return shown;
        ADD_FAILURE() << "no row " << code;
        return nullptr;
    }

    std::vector<std::string> applied;
    PlayerInfo* profile = nullptr;
};

TEST_F(LanguageBoxTest, RowsFollowTheTableWithTheAccountLanguageOnAndNamesShownLiterally) {
    LanguageBox* box = open<LanguageBox>("Scenes/LanguageBox");
    ASSERT_NE(box, nullptr);
    box->setData();  // again: the rows are replaced, not added
    engine.step();
    std::vector<std::string> codes;
    std::vector<bool> on;
    for (LanguageToggle* shown : rows(*box)) {
        codes.push_back(shown->langId);
        on.push_back(shown->toggle->isOn());
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "vi", "xx"}));
    EXPECT_EQ(on, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(row(*box, "vi")->language->text(), "Tiếng Việt");
    engine::Text& markup = *row(*box, "xx")->language.get();
    EXPECT_EQ(markup.parsed().plainText(), "<b>Bold</b>");
    markup.setSupportRichText(true);
    row(*box, "xx")->setData("xx", "en");
    EXPECT_EQ(markup.parsed().plainText(), "<b>Bold</b>");
    EXPECT_EQ(box->pendingId, "");  // showing the account's language is not a choice
}

TEST_F(LanguageBoxTest, PendingAndConfirmFlow) {
    struct Case {
        const char* name;
        std::vector<const char*> taps;  // row codes tapped, in order
        bool closeFirst;
        const char* sent;  // nullptr: nothing sent
    };
    for (const Case& c : {
             Case{"pick then confirm", {"vi"}, false, "vi"},
             Case{"pick, close, confirm", {"vi"}, true, nullptr},
             Case{"confirm without a pick", {}, false, nullptr},
             Case{"tap the current language only", {"en"}, false, nullptr},
             Case{"pick another, then back to the current", {"xx", "en"}, false, "en"},
         }) {
        SCOPED_TRACE(c.name);
        applied.clear();
        profile->lang = "en";
        const std::size_t sentBefore = sentSoFar("user", CmdDefine::UPDATE_LANGUAGE);
        LanguageBox* box = open<LanguageBox>("Scenes/LanguageBox");
        ASSERT_NE(box, nullptr);
        for (const char* code : c.taps) row(*box, code)->toggle->click();
        if (c.closeFirst) box->onClose();
        box->updateLanguage();
        EXPECT_EQ(box->pendingId, "");
        if (c.sent) {
            const auto request = nextUser(CmdDefine::UPDATE_LANGUAGE);
            ASSERT_TRUE(request);
            EXPECT_EQ(request->getText("language"), c.sent);
            EXPECT_EQ(applied, std::vector<std::string>{std::string(c.sent) + " refreshed"});
            EXPECT_EQ(profile->lang, c.sent);
        } else {
            EXPECT_EQ(sentSoFar("user", CmdDefine::UPDATE_LANGUAGE), sentBefore);
            EXPECT_TRUE(applied.empty());
            EXPECT_EQ(profile->lang, "en");
        }
        engine::Destroy(box->gameObject());
        engine.step();
    }
}

}  // namespace
