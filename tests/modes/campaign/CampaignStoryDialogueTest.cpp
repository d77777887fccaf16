// The chapter-1 story on the campaign map: entering a station of the first chapter plays its
// script through the tutorial's dialogue box, and once the chapter is won its end script
// hands over to the summon tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/DSManager.h"
#include "shell/DialogueTrigger.h"
#include "shell/ScriptedDialogues.h"
#include "shell/TutorialManage.h"
#include "shell/TutorialTemplate.h"

namespace {

using campaign_test::CampaignFixture;
using Tut = C_Enum::TUTORIAL;

constexpr std::int32_t kThroughTheChapter[] = {-1, 12, 11, 13, 2, 3, 9, 61, 6, 4, 52, 10};

class CampaignStoryDialogue : public CampaignFixture {
protected:
    void SetUp() override {
        CampaignFixture::SetUp();
        shell_test::addScriptedDialogues(*manager);
        registerTutorialTemplate();
        router->tutorial = kTutorialTemplatePath;
        engine.step();  // the router's first-frame decision: no tutorial yet
    }
    /// The tutorial as the router makes it, for the stored stage and finished list.
    TutorialManage& startTutorial(const std::string& stage, std::vector<std::int32_t> finished) {
        manager->m_User.stage = stage;
        manager->m_User.listTutSuccess = std::move(finished);
        manager->m_User.first_server = true;
        router->showTutorial();
        engine.step();
        EXPECT_NE(TutorialManage::instance, nullptr);
        return *TutorialManage::instance;
    }
    static DialogueTrigger& trigger() { return *TutorialManage::instance->DialogTrigger.get(); }
    static bool boxShown() { return trigger().DialogueSystem->activeSelf(); }
    static DSManager& box() { return *trigger().DialogueSystem->getComponent<DSManager>(); }
    /// Presses continue until the box closes; the dialogues shown, in order.
    static std::vector<std::string> readToTheEnd() {
        std::vector<std::string> seen;
        for (int guard = 0; boxShown() && guard < 100; ++guard) {
            seen.push_back(trigger().cur_dialog);
            box().DisplayNextSentence();
        }
        return seen;
    }
};

TEST_F(CampaignStoryDialogue, EnteringAStationOfTheFirstChapterPlaysItsScript) {
    const struct {
        int area, station;
        const char* first;  // null: no script
        std::size_t count;
    } cases[] = {{0, 0, "DIA001_01", 6},  {0, 1, nullptr, 0},     {0, 2, "DIA002_01", 4},
                 {0, 4, "DIA004_01", 11}, {0, 5, "DIA005_01", 3}, {1, 0, nullptr, 0}};
    startTutorial("0,2,0,1", {-1, 12, 11, 13});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + "-" + std::to_string(c.station));
        openMap(c.area, c.station);
        EXPECT_EQ(boxShown(), c.first != nullptr);
        const std::vector<std::string> seen = readToTheEnd();
        ASSERT_EQ(seen.size(), c.count);
        if (c.first) EXPECT_EQ(seen.front(), c.first);
        router->showCampaign(false);
        engine.step();
    }
}

TEST_F(CampaignStoryDialogue, TheFirstStationsSentenceTypesOutAndItsEndPointsAtTheBattleButton) {
    TutorialManage& tutorial = startTutorial("0,2,0,1", {-1, 12, 11, 13});
    CampaignUI& map = openMap(0, 0);
    ASSERT_TRUE(boxShown());
    EXPECT_FALSE(tutorial.hand_tut.valid()) << "no hand over the story";
    const std::string sentence = "line of DIA001_01";
    engine.step(3);
    const std::string partly = box().dialogueText->text();
    EXPECT_LT(partly.size(), sentence.size());
    EXPECT_EQ(sentence.rfind(partly, 0), 0u) << partly;
    engine.step(static_cast<int>(sentence.size()));
    EXPECT_EQ(box().dialogueText->text(), sentence);

    readToTheEnd();
    EXPECT_EQ(
        tutorial.hand_tut.get() ? tutorial.hand_tut->transform()->parent()->gameObject() : nullptr,
        map.btnBattle->gameObject());
}

TEST_F(CampaignStoryDialogue, AfterTheChapterItsEndScriptHandsOverToTheSummonTutorial) {
    std::vector<std::int32_t> finished(std::begin(kThroughTheChapter),
                                       std::end(kThroughTheChapter));
    TutorialManage& tutorial = startTutorial("0,10,0,1", finished);
    openMap(0, 5);
    ASSERT_TRUE(boxShown());
    EXPECT_EQ(trigger().cur_dialog, "DIA005_04");
    EXPECT_EQ(readToTheEnd().size(), 5u);
    EXPECT_EQ(tutorial.curTUT, static_cast<int>(Tut::SUMMON));
    EXPECT_TRUE(tutorial.boxPixie->activeSelf());
    EXPECT_TRUE(tutorial.TUT->activeSelf());
    EXPECT_EQ(tutorial.dialogue->text(), "TUT7_1");

    // Once the summon tutorial is done the end script stays away.
    router->showCampaign(false);
    engine.step();
    tutorial.UpdateListTutSuccess(static_cast<int>(Tut::SUMMON));
    openMap(0, 5);
    EXPECT_FALSE(boxShown());
}

}  // namespace
