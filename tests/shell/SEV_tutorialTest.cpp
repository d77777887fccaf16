#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "connection/PAD_Manager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaContent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/MusicManager.h"
#include "shell/SEV_tutorial.h"
#include "shell/TutorialFixture.h"

namespace {

using shell_test::TutorialFixture;

/// A player back at the story after the referral step, with the voice lines of the fixture
/// content (10 s on page 12, 2 s on the others, none on page 5).
class SEV_tutorialTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        previousContent = engine::media::contentFolder();
        engine::media::setContentFolder(std::filesystem::path(QUORLITH_FIXTURES_DIR) / "shell" /
                                        "story");
        packs = engine::GameObject::create("PAD_Manager")->addComponent<PAD_Manager>();
        packs->AlreadyDataAll = true;
    }
    void TearDown() override {
        engine::media::setContentFolder(previousContent);
        TutorialFixture::TearDown();
    }
    SEV_tutorial& openStory(const std::string& stage = "3,-1,0,1") {
        tut = &startTutorial(stage, {-1, 12});
        engine.step();  // "showSEV" brings the screen up
        EXPECT_NE(SEV_tutorial::instance, nullptr);
        return *SEV_tutorial::instance;
    }
    /// Shows page `page` as the page transition does.
    void turnTo(SEV_tutorial& story, std::int32_t page) {
        story.currentIndex = page;
        story.resetText();
        story.setSBG();
        story.showStory();
    }
    static std::string text(const SEV_tutorial& story) { return story.story->text(); }
    /// The text without its colour tags: the laid-out characters, seen or not.
    static std::string laidOut(const SEV_tutorial& story) {
        std::string plain;
        bool inTag = false;
        for (const char c : text(story)) {
            if (c == '<') inTag = true;
            if (!inTag) plain += c;
            if (c == '>') inTag = false;
        }
        return plain;
    }
    static bool visible(const engine::ObjRef<engine::Button>& button) {
        return button->gameObject()->activeSelf();
    }

    std::filesystem::path previousContent;
    PAD_Manager* packs = nullptr;
    TutorialManage* tut = nullptr;
};

TEST_F(SEV_tutorialTest, TheStoryResumesAtTheSavedPageAndShowsItAfterTheOpening) {
    auto* music = engine::GameObject::create("MusicManager")->addComponent<MusicManager>();
    engine.step();
    SEV_tutorial& story = openStory();
    EXPECT_TRUE(shown(tut->SEV));
    // The story's own track loops under it.
    const engine::AudioSource& source = *music->m_MusicAudioSource.get();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop());
    ASSERT_NE(source.clip(), nullptr);
    EXPECT_EQ(source.clip()->name(), SEV_tutorial::kStoryTrack);
    EXPECT_EQ(story.currentIndex, 3);
    EXPECT_EQ(text(story), "");
    engine.runFor(SEV_tutorial::kFirstShowSeconds + 0.1);
    EXPECT_EQ(laidOut(story), "SEV3") << text(story);
    EXPECT_TRUE(visible(story.prev));
    EXPECT_TRUE(visible(story.next));

    turnTo(story, 2);
    EXPECT_FALSE(visible(story.prev));
    turnTo(story, 17);
    EXPECT_FALSE(visible(story.next));
    EXPECT_TRUE(shown(story.spine14));
    EXPECT_FALSE(shown(story.spine13));
}

TEST_F(SEV_tutorialTest, LettersFadeInOneEveryFiftiethOfASecondWithoutMovingTheLine) {
    SEV_tutorial& story = openStory();
    story.resetText();
    story.Fade("abcd");
    // Frames of 0.02 s: the checks fall between the letters' times.
    const struct {
        int frame;
        const char* text;
    } steps[] = {
        {2, "<color=#270D01FF></color><color=#270D0100>abcd</color>"},
        {4, "<color=#270D01FF>a</color><color=#270D0100>bcd</color>"},
        {6, "<color=#270D01FF>ab</color><color=#270D0100>cd</color>"},
        {9, "<color=#270D01FF>abc</color><color=#270D0100>d</color>"},
        {11, "<color=#270D01FF>abcd</color><color=#270D0100></color>"},
    };
    EXPECT_EQ(text(story), steps[0].text);  // nothing visible at the start
    int frame = 0;
    for (const auto& step : steps) {
        engine.step(step.frame - frame);
        frame = step.frame;
        EXPECT_EQ(text(story), step.text) << "frame " << step.frame;
    }
    EXPECT_EQ(SEV_tutorial::fadeText("éa", 1),
              "<color=#270D01FF>é</color><color=#270D0100>a</color>");
}

TEST_F(SEV_tutorialTest, TwoPartPagesShowTheSecondTextThenAdvanceAfterTheVoiceLine) {
    SEV_tutorial& story = openStory();
    turnTo(story, 12);
    engine.runFor(11.4);
    EXPECT_EQ(laidOut(story), "SEV12_a");
    engine.runFor(0.2);
    EXPECT_EQ(laidOut(story), "SEV12_b") << text(story);
    EXPECT_EQ(story.currentIndex, 12);
    engine.runFor(1.5);  // 10 s of voice plus 3 s
    EXPECT_EQ(story.currentIndex, 13);
    EXPECT_EQ(user().stage, "13,-1,0,1");
    EXPECT_TRUE(story.transition->isPlaying(SEV_tutorial::kTransitionClip));
}

TEST_F(SEV_tutorialTest, APageWithoutItsVoiceLineKeepsItsTextAndWaitsForTheButtons) {
    SEV_tutorial& story = openStory();
    turnTo(story, 5);
    engine.runFor(8.0);
    EXPECT_EQ(story.currentIndex, 5);
    EXPECT_EQ(laidOut(story), "SEV5");
    story.onNext();
    EXPECT_EQ(story.currentIndex, 6);
    EXPECT_EQ(user().stage, "6,-1,0,1");
    story.onPrev();
    EXPECT_EQ(user().stage, "5,-1,0,1");
}

TEST_F(SEV_tutorialTest, SkippingSavesTheEndOfTheStoryAndOpensTheNaming) {
    SEV_tutorial& story = openStory();
    story.onSkip();
    EXPECT_EQ(user().stage, "0,1,0,1");
    EXPECT_EQ(user().listTutSuccess, (std::vector<std::int32_t>{-1, 12, 11}));
    EXPECT_TRUE(tut->transition->isPlaying("HideSEV"));
    engine.runFor(0.5);  // "HideSEV" ends by opening the naming sequence
    EXPECT_FALSE(shown(tut->SEV));
    EXPECT_TRUE(shown(tut->TUT));
    EXPECT_TRUE(shown(tut->boxPixie));
    EXPECT_EQ(tut->curTUT, 1);
    EXPECT_EQ(tut->currentIndex, 1);
}

TEST_F(SEV_tutorialTest, AtTheEndTheDownloadWaitClosesTheStoryOnlyOnceThePacksAreIn) {
    packs->AlreadyDataAll = false;
    packs->dicsSizeAssetPack = {{"pad1", 1.0f}, {"pad2", 0.246f}};
    SEV_tutorial& story = openStory("17,-1,0,17");
    engine.runFor(SEV_tutorial::kFirstShowSeconds + 2.0 + SEV_tutorial::kAfterVoiceSeconds + 1.1);
    EXPECT_TRUE(story.isFinalSEV);
    EXPECT_EQ(user().stage, "0,1,0,17");
    EXPECT_TRUE(shown(story.boxDownload));
    EXPECT_FALSE(visible(story.btnSkip));
    EXPECT_EQ(story.txtPercent->text(), "63%");  // (1 + 0.246) / 2, rounded up
    engine.runFor(3.0);
    EXPECT_FALSE(tut->transition->isPlaying("HideSEV"));

    packs->AlreadyDataAll = true;
    engine.runFor(1.5);  // the next check closes the story and the naming opens
    EXPECT_FALSE(shown(tut->SEV));
    EXPECT_TRUE(shown(tut->TUT));
}

TEST_F(SEV_tutorialTest, PacksInBeforeTheEndBringTheSkipBackAndTheBoxShowsWholePercents) {
    packs->AlreadyDataAll = false;
    SEV_tutorial& story = openStory();
    story.UpdatePercent(0.123f);
    EXPECT_EQ(story.txtPercent->text(), "13%");
    EXPECT_FALSE(visible(story.btnSkip));
    EXPECT_FLOAT_EQ(story.imgPercentDown->fillAmount(), 0.123f);
    story.UpdatePercent(1.0f);
    EXPECT_FALSE(shown(story.boxDownload));
    EXPECT_TRUE(visible(story.btnSkip));
    EXPECT_EQ(story.txtPercent->text(), "100%");

    story.UpdatePercent(0.57f);
    EXPECT_EQ(story.txtPercent->text(), "57%");
    packs->AlreadyDataAll = true;
    engine.runFor(1.1);
    EXPECT_TRUE(visible(story.btnSkip));  // the wait ended early
    EXPECT_FALSE(story.isFinalSEV);
}

}  // namespace
