// The shipped dialogue table against the trigger's scripts: every id a script names is a
// record with lines, and every line has its term in each shipped language.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/JSonConvert.h"
#include "data/TableFixture.h"
#include "platform/l10n/Localization.h"
#include "platform/media/MediaContent.h"
#include "shell/DialogueTrigger.h"
#include "shell/GameManager.h"
#include "shell/M_Dialogue.h"

namespace {

using testing_support::TableFixture;

std::vector<std::string_view> everyScriptedId() {
    std::vector<std::string_view> ids;
    const std::span<const std::string_view> scripts[] = {
        DialogueTrigger::arrDialogStage1, DialogueTrigger::arrDialogStage3,
        DialogueTrigger::arrDialogStage4, DialogueTrigger::arrDialogStage5,
        DialogueTrigger::arrDialogStage6, DialogueTrigger::arrDialogStageEnd6,
        DialogueTrigger::arrDialogHome};
    for (const auto script : scripts) ids.insert(ids.end(), script.begin(), script.end());
    return ids;
}

class DialogueScriptsShipped : public ::testing::Test {
protected:
    void SetUp() override {
        engine::media::setContentFolder(TableFixture::shippedContent());
        ASSERT_TRUE(english.setCurrentLanguage("en"));
        ASSERT_TRUE(vietnamese.setCurrentLanguage("vi"));
        GameManager::setLocalization(&english);
    }
    void TearDown() override {
        GameManager::setLocalization(nullptr);
        engine::media::setContentFolder("content");
    }

    engine::Localization english{TableFixture::shippedContent() / "Localization"};
    engine::Localization vietnamese{TableFixture::shippedContent() / "Localization"};
};

TEST_F(DialogueScriptsShipped, EveryScriptedDialogueHasItsLinesInBothLanguages) {
    const auto dialogues = JSonConvert::getDialogSystemConfig();
    for (const std::string_view id : everyScriptedId()) {
        const auto* found = dialogues.find(std::string(id));
        ASSERT_TRUE(found && *found) << id << " is not in the table";
        const M_Dialogue& dialogue = **found;
        EXPECT_FALSE(dialogue.nameNPC.empty()) << id;
        ASSERT_FALSE(dialogue.sentences.empty()) << id;
        for (std::size_t line = 1; line <= dialogue.sentences.size(); ++line) {
            const std::string term = std::string(id) + "_dialog" + std::to_string(line);
            const auto inEnglish = english.find(term);
            const auto inVietnamese = vietnamese.find(term);
            ASSERT_TRUE(inEnglish && inVietnamese) << term;
            // Vietnamese has its own line, not the English fallback.
            EXPECT_NE(*inVietnamese, *inEnglish) << term;
            EXPECT_EQ(dialogue.sentences[line - 1], *inEnglish) << term;
        }
    }
}

TEST_F(DialogueScriptsShipped, TheGreetingSentencesCarryThePlayersNameMark) {
    const auto dialogues = JSonConvert::getDialogSystemConfig();
    const struct {
        const char* id;
        std::size_t sentence;
    } named[] = {
        {"DIA001_01", 0}, {"DIA004_09", 0}, {"DIA006_13", 0}, {"DIA006_24", 0}, {"DIA006_15", 3}};
    for (const auto& entry : named) {
        const auto* found = dialogues.find(entry.id);
        ASSERT_TRUE(found && *found) << entry.id;
        ASSERT_GT((*found)->sentences.size(), entry.sentence) << entry.id;
        EXPECT_NE((*found)->sentences[entry.sentence].find(DialogueTrigger::kNameMark),
                  std::string::npos)
            << entry.id;
    }
}

}  // namespace
