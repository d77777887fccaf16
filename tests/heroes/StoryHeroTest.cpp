// The hero story panel: its kind by mode, the story text and the one-off reward (16011).

#include <gtest/gtest.h>

#include "HeroScreenFixture.h"
#include "connection/CmdDefine.h"
#include "heroes/M_Story.h"
#include "heroes/StoryHero.h"
#include "heroes/StorySendUtil.h"

namespace {

// Opens the hero story panel over one configured kind and checks what it shows and what it sends.
// SetUp places the kind in the manager's lists together with its story and puts the manager in
// library mode. The test then makes the panel, which reads those records as it starts, so changes
// to the kind have to come before panel() is called. Pressing the reward sends a request that the
// fixture records.
class StoryHeroTest : public hero_screens::HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        addHeroKind("T1018", 1, 6);
        kind1018 = *manager->herosDic.find("T1018");
        kind1018->name = "Nara";
        kind1018->bnStory = 50;
        manager->heros = {kind1018};
        // The key is the letter T put before the kind's id, so T1018 has its story under TT1018.
        manager->storiesHero.add("TT1018", std::make_shared<M_Story>("TT1018", "Long ago."));
        manager->status = C_Enum::status::library;
    }
    StoryHero& panel() {
        engine::GameObject* made = engine::Instantiate(StoryHero::kTemplate);
        // One engine step runs before the component is handed out, so the panel has started by the
        // time a test reads its texts.
        engine.step();
        return *made->getComponent<StoryHero>();
    }
    std::shared_ptr<M_Hero> kind1018;
};

TEST_F(StoryHeroTest, TheKindsStoryIsReadUnderTPlusItsId) {
    StoryHero& shown = panel();
    EXPECT_EQ(shown.nameHero->text(), "Nara");
    EXPECT_EQ(shown.storyHero->text(), "Long ago.");
    EXPECT_TRUE(shown.BoxReward->activeSelf());
    EXPECT_EQ(shown.numbReward->text(), "50");
}

TEST_F(StoryHeroTest, TheRewardIsAskedForOnceAndEveryNewPanelOffersItAgain) {
    StoryHero& first = panel();
    first.onTouchReward();
    EXPECT_FALSE(first.BoxReward->activeSelf());
    const auto sent = sentWith(CmdDefine::GET_REWARD_STORY);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(requests.back().extension, "hero");
    EXPECT_EQ(sent[0].kindOf("id"), engine::ParamKind::LongText);
    EXPECT_EQ(sent[0].getText("id"), "T1018");
    // The first panel hid its box after the press, yet a new panel for the same kind shows it
    // again: the hidden box is state of that one panel.
    EXPECT_TRUE(panel().BoxReward->activeSelf()) << "the client keeps no record of it";
}

TEST_F(StoryHeroTest, AKindWithoutARewardHidesTheBoxAndSendsNothing) {
    // kind1018 points to the same record as the manager's dictionary, so this write reaches the
    // panel made next.
    kind1018->bnStory = 0;
    StoryHero& shown = panel();
    EXPECT_FALSE(shown.BoxReward->activeSelf());
    shown.onTouchReward();
    EXPECT_TRUE(sentWith(CmdDefine::GET_REWARD_STORY).empty());
}

TEST_F(StoryHeroTest, AnOwnedHeroShowsTheDetailScreensHerosKind) {
    openAcademy(own("mine", 5, "T1018"));
    StoryHero& shown = panel();
    ASSERT_TRUE(shown.hero);
    // The hero was owned under the hash-like name "mine", but the panel holds its kind, T1018,
    // whose id leads to the story.
    EXPECT_EQ(shown.hero->id, "T1018");
    EXPECT_EQ(shown.storyHero->text(), "Long ago.");
}

}  // namespace
