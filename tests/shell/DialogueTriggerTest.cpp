#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/DSManager.h"
#include "shell/DialogueTrigger.h"
#include "shell/Script_PixieDialog.h"
#include "shell/TutorialFixture.h"

namespace {

using shell_test::TutorialFixture;

/// The dialogue table holds every id of the seven scripts, each with one sentence naming its
/// id; a few have their own content.
class DialogueTriggerTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        for (const auto ids :
             {std::span<const std::string_view>(DialogueTrigger::arrDialogStage1),
              std::span<const std::string_view>(DialogueTrigger::arrDialogStage3),
              std::span<const std::string_view>(DialogueTrigger::arrDialogStage4),
              std::span<const std::string_view>(DialogueTrigger::arrDialogStage5),
              std::span<const std::string_view>(DialogueTrigger::arrDialogStage6),
              std::span<const std::string_view>(DialogueTrigger::arrDialogStageEnd6),
              std::span<const std::string_view>(DialogueTrigger::arrDialogHome)}) {
            for (std::string_view id : ids) {
                if (manager->dialogueDict.contains(id)) continue;
                auto record = std::make_shared<M_Dialogue>();
                record->id_dialog = std::string(id);
                record->nameNPC = "Speaker";
                record->sentences = {"line of " + std::string(id)};
                manager->dialogueDict.add(std::string(id), record);
            }
        }
        tut = &startTutorial("0,2,0,1", {-1, 12, 11, 13});
        trigger = tut->DialogTrigger.get();
        ASSERT_NE(trigger, nullptr);
    }
    M_Dialogue& record(const std::string& id) { return **manager->dialogueDict.find(id); }
    DSManager& box() const { return *trigger->DialogueSystem->getComponent<DSManager>(); }
    bool boxShown() const { return trigger->DialogueSystem->activeSelf(); }
    /// Presses continue until the box closes; the dialogues shown, in order (each record of
    /// the fixture has one sentence, so every press ends one dialogue).
    std::vector<std::string> readToTheEnd() {
        std::vector<std::string> seen;
        for (int guard = 0; boxShown() && guard < 100; ++guard) {
            seen.push_back(trigger->cur_dialog);
            box().DisplayNextSentence();
        }
        return seen;
    }
    /// The text typed so far once the sentence has had time to type out.
    std::string typed() {
        engine.step(60);
        return box().dialogueText->text();
    }

    TutorialManage* tut = nullptr;
    DialogueTrigger* trigger = nullptr;
};

TEST_F(DialogueTriggerTest, OnlyTheStationsOfTheFirstAreaStartTheirScriptsInOrder) {
    struct Case {
        std::int32_t area;
        std::int32_t station;
        std::int32_t seen;  // curDIA
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {0, 0, -1, {"DIA001_01", "DIA001_02", "DIA001_03", "DIA001_04", "DIA001_05", "DIA001_06"}},
        {0, 3, 2, {"DIA003_01", "DIA003_02"}},
        {0, 3, 3, {}},  // already seen
        {0, 1, -1, {}},
        {1, 0, -1, {}},
    };
    for (const Case& c : cases) {
        tut->curDIA = c.seen;
        manager->current_area = c.area;
        manager->current_station = c.station;
        tut->showDialogueSystem("Campaign");
        EXPECT_EQ(readToTheEnd(), c.shown) << c.area << "/" << c.station << "/" << c.seen;
    }
}

TEST_F(DialogueTriggerTest, TheHomeScriptShowsItsSecondDialogueTwice) {
    tut->curDIA = 0;
    tut->showDialogueSystem("HomeGame");
    ASSERT_EQ(trigger->m_listCurDialog.size(), 25u);  // the first one is on show
    const std::vector<std::string> seen = readToTheEnd();
    ASSERT_EQ(seen.size(), 26u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4),
              (std::vector<std::string>{"DIA006_01", "DIA006_02", "DIA006_02", "DIA006_03"}));
    // The home script ends by opening the pixie's next step; the save stores curDIA as 0.
    EXPECT_EQ(tut->curDIA, 0);
    EXPECT_EQ(user().stage, "0,2,0,1");
    EXPECT_TRUE(shown(tut->TUT));
    EXPECT_FALSE(trigger->gameObject()->activeSelf());
}

TEST_F(DialogueTriggerTest, ThePlayersNameGoesIntoTheShownTextAndNotIntoTheTable) {
    record("DIA001_01").sentences = {"Welcome, %name! %name leads."};
    tut->curDIA = 0;
    manager->current_area = 0;
    manager->current_station = 0;
    user().dName = "Rook7";
    tut->showDialogueSystem("Campaign");
    EXPECT_EQ(typed(), "Welcome, Rook7! Rook7 leads.");
    EXPECT_EQ(record("DIA001_01").sentences[0], "Welcome, %name! %name leads.");

    user().dName = "Zed";
    tut->showDialogueSystem("Campaign");
    EXPECT_EQ(typed(), "Welcome, Zed! Zed leads.");
}

TEST_F(DialogueTriggerTest, SentencesTypeOneCharacterPerFrame) {
    record("DIA002_01").sentences = {"Héy", "next"};
    tut->curDIA = 1;
    manager->current_area = 0;
    manager->current_station = 2;
    tut->showDialogueSystem("Campaign");
    EXPECT_EQ(box().dialogueText->text(), "H");
    engine.step();
    EXPECT_EQ(box().dialogueText->text(), "Hé");
    engine.step();
    EXPECT_EQ(box().dialogueText->text(), "Héy");
    box().DisplayNextSentence();
    EXPECT_EQ(box().dialogueText->text(), "n");  // the new sentence starts from nothing
}

TEST_F(DialogueTriggerTest, TheSpeakerIsInColourAndPortraitsFaceTheirSceneWay) {
    M_Dialogue& dialogue = record("DIA002_01");
    dialogue.left = "SAC1011";
    dialogue.middle = "SAC1005";
    dialogue.right = "SAC1044";
    dialogue.start = "Home";
    struct Case {
        std::int32_t active;
        bool leftGrey, middleGrey, rightGrey;
    };
    for (const Case& c :
         {Case{3, true, true, true}, Case{1, true, false, true}, Case{2, true, true, false}}) {
        dialogue.active = c.active;
        tut->curDIA = 1;
        manager->current_area = 0;
        manager->current_station = 2;
        tut->showDialogueSystem("Campaign");
        const auto grey = [this](const engine::ObjRef<engine::Image>& image) {
            return image->materialName() == box().gray_hero;
        };
        EXPECT_EQ(grey(box().left), c.leftGrey) << c.active;
        EXPECT_EQ(grey(box().middle), c.middleGrey) << c.active;
        EXPECT_EQ(grey(box().right), c.rightGrey) << c.active;
        EXPECT_LT(box().right->gameObject()->transform()->localScale().x, 0.0f);
        EXPECT_LT(box().left->gameObject()->transform()->localScale().x, 0.0f);
        EXPECT_GT(box().middle->gameObject()->transform()->localScale().x, 0.0f);
        trigger->skipDialogue();
    }

    using Side = DSManager::Side;
    EXPECT_EQ(DSManager::facing(Side::Right, "Home", "SAC1040"), -1.0f);
    EXPECT_EQ(DSManager::facing(Side::Right, "Home", "SAC1011"), 1.0f);
    EXPECT_EQ(DSManager::facing(Side::Right, "Stage 1-12", "SAC1044"), 1.0f);
    EXPECT_EQ(DSManager::facing(Side::Left, "Stage 1-7", "SAC1018"), -1.0f);
    EXPECT_EQ(DSManager::facing(Side::Left, "Stage 1-3", "SAC1018"), std::nullopt);
    EXPECT_EQ(DSManager::facing(Side::Middle, "Home", "SAC1011"), std::nullopt);
}

TEST_F(DialogueTriggerTest, SkippingTheEndOfTheChapterOpensTheSummonAndDropsTheRest) {
    tut->curDIA = 5;
    tut->ShowDialogueSystemEndStage();
    box().DisplayNextSentence();  // DIA005_04 ends
    box().DisplayNextSentence();  // DIA005_05 ends
    ASSERT_EQ(trigger->cur_dialog, "DIA005_06");
    box().Skip();
    EXPECT_FALSE(boxShown());
    EXPECT_TRUE(trigger->m_listCurDialog.empty());
    EXPECT_EQ(tut->curTUT, 7);
    EXPECT_EQ(tut->currentIndex, 1);
    EXPECT_EQ(tut->dialogue->text(), "TUT7_1");
    EXPECT_TRUE(shown(tut->TUT));
    EXPECT_EQ(user().stage, "0,7,0,1");
}

TEST_F(DialogueTriggerTest, ProgressValuesFollowTheLastDialogueShown) {
    const struct {
        const char* id;
        std::int32_t value;
    } cases[] = {{"DIA001_06", 1},  {"DIA004_11", 4}, {"DIA005_03", 5}, {"DIA005_04", 6},
                 {"DIA005_09", -1}, {"DIA006_25", 7}, {"DIA009_01", 0}};
    for (const auto& c : cases) EXPECT_EQ(DialogueTrigger::progressOf(c.id, 0), c.value) << c.id;
    EXPECT_EQ(DialogueTrigger::progressOf("DIA009_01", -1), -1);

    bool campaignPointed = false;
    TutorialManage::screens.campaignBattleHand = [&campaignPointed] { campaignPointed = true; };
    tut->curDIA = 0;
    manager->current_area = 0;
    manager->current_station = 0;
    tut->showDialogueSystem("Campaign");
    readToTheEnd();
    TutorialManage::screens.campaignBattleHand = {};
    EXPECT_TRUE(campaignPointed);
    EXPECT_EQ(user().stage, "0,2,0,1");
}

TEST_F(DialogueTriggerTest, AMissingDialogueStopsTheScriptThere) {
    manager->dialogueDict = {};
    tut->curDIA = 0;
    manager->current_area = 0;
    manager->current_station = 0;
    tut->showDialogueSystem("Campaign");
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(trigger->cur_dialog, "DIA001_01");
}

TEST_F(DialogueTriggerTest, ThePixieBubbleHidesAfterItsSecondsAndThenRunsItsAction) {
    Script_PixieDialog::registerTemplate();
    Script_PixieDialog* pixie = Script_PixieDialog::ensure();
    ASSERT_NE(pixie, nullptr);
    bool ran = false;
    pixie->showText_InDuration("A gift for you", 3, [&ran] { ran = true; });
    EXPECT_TRUE(pixie->content->activeSelf());
    EXPECT_EQ(pixie->text->text(), "A gift for you");
    engine.runFor(2.9);
    EXPECT_TRUE(pixie->content->activeSelf());
    EXPECT_FALSE(ran);
    engine.runFor(0.2);
    EXPECT_FALSE(pixie->content->activeSelf());
    EXPECT_TRUE(ran);
}

}  // namespace
