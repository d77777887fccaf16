// Every caption the home scene builds is a term that the shipped English and Vietnamese texts
// both carry, and a language change reaches the captions already on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "HomeSceneFixture.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/Text.h"
#include "shell/TermText.h"

namespace {

const std::filesystem::path kShippedTerms =
    std::filesystem::path(QUORLITH_SOURCE_DIR) / "content" / "Localization";

class HomeCaptionsTest : public shell_test::HomeSceneFixture {
protected:
    static std::set<std::string> captionTerms() {
        std::vector<TermText*> captions;
        engine::findObjectsOfType(captions, true);
        std::set<std::string> terms;
        for (const TermText* caption : captions) terms.insert(caption->term());
        return terms;
    }
};

TEST_F(HomeCaptionsTest, EveryCaptionTermHasAnEnglishAndAVietnameseText) {
    buildHome();
    const std::set<std::string> used = captionTerms();
    // The town, the map, the header's buttons and popups, the profile panel.
    for (const char* term : {"LB_Tavern", "LB_Campaign", "LB_Chat", "Link_Account", "LB_IdleLoot",
                             "LB_Language", "Adventure", "LB_Lv"})
        EXPECT_EQ(used.count(term), 1u) << term;
    // Each language alone (its own code as the fallback), so one cannot stand in for the other.
    for (const char* code : {"en", "vi"}) {
        const engine::Localization only(kShippedTerms, code);
        for (const std::string& term : used)
            EXPECT_TRUE(only.find(term)) << "no " << code << " text for " << term;
    }
}

TEST_F(HomeCaptionsTest, ALanguageChangeReachesTheCaptionsOnScreen) {
    engine::Localization shipped(kShippedTerms);
    GameManager::setLocalization(&shipped);
    const auto refresh = shipped.changed().add(&TermText::refreshAll);
    buildHome();
    const engine::Text* tavern = nullptr;
    std::vector<engine::Text*> texts;
    engine::findObjectsOfType(texts, true);
    for (const engine::Text* text : texts) {
        const auto* caption = text->getComponent<TermText>();
        if (caption && caption->term() == "LB_Tavern") tavern = text;
    }
    ASSERT_NE(tavern, nullptr);
    EXPECT_EQ(tavern->text(), "Tavern");
    ASSERT_TRUE(shipped.setCurrentLanguage("vi"));
    EXPECT_EQ(tavern->text(), "Quán rượu");
    EXPECT_EQ(header().changeSceneTxt->text(), "Phiêu lưu");
    header().showAdventure(true);
    EXPECT_EQ(header().changeSceneTxt->text(), "Nhà");
    shipped.changed().remove(refresh);
    GameManager::setLocalization(&terms);
}

}  // namespace
