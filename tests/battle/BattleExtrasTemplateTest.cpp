// The battle view's extras as the client builds them: score counters that count, event candy
// that flies from the field to its counter, versus cells with every badge, and the skill
// video player with its toggle.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/BattleExtrasTemplate.h"
#include "battle/BattleStartup.h"
#include "battle/BattleViewTemplate.h"
#include "battle/C_Avatar.h"
#include "battle/C_CandyEF.h"
#include "battle/C_IconCandy.h"
#include "battle/C_Magician.h"
#include "battle/C_Sage.h"
#include "battle/FightingUI.h"
#include "battle/PlayGame.h"
#include "battle/UIPlayManager.h"
#include "data/CacheManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/media/MediaContent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/C_TextLerp.h"
#include "shell/GameManager.h"
#include "shell/PlayVideo.h"
#include "support/EngineHarness.h"

namespace {

// Builds the battle view for a chosen team type and gate, then drives its extras: score counters,
// flying candies, versus cells and the skill video. buildFor() stores the choice on the game
// manager, builds the view, toggles the play view to begin a fight and keeps the resulting screen
// and playback instances. The tests then raise totals or start an ultimate, and step engine time
// until the view catches up. A derived fixture points the config and media folders at the source
// tree before building and sets them again afterwards, because those settings outlive a single
// test.
class BattleExtras : public ::testing::Test {
protected:
    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        registerBattleFeatures();
    }

    // The builder receives just the root object, so the team type, gate and season travel through
    // the manager and have to be set before build(). The play view can be shown only after that,
    // since it is reached through the instance the build creates.
    void buildFor(C_Enum::ETeamType kind, C_Enum::ID_DarkGate gate, bool christmas = false) {
        manager->typeBattle = static_cast<std::int32_t>(kind);
        manager->id_DG = gate;
        manager->isChristmas = christmas;
        battle = engine::GameObject::create("FightingP2");
        BattleViewTemplate::build(*battle);
        screen = FightingUI::instance;
        ASSERT_NE(screen, nullptr);
        // A fight shows the play view as the setup view hands over to it.
        showPlayView();
        playback = PlayGame::instance;
        ASSERT_NE(playback, nullptr);
    }

    // Switching off first makes the activation a real change even if the view is already active.
    // This is what begins a fight: the totals go back to zero, as the new-fight test relies on.
    static void showPlayView() {
        engine::GameObject* play = UIPlayManager::instance->ScenePlay.get();
        play->setActive(false);
        play->setActive(true);
    }

    template <class Done>
    bool runUntil(Done done, double seconds = 10.0) {
        // The limit is engine time, which advances with the steps, so a slow machine does not
        // cause a timeout. The condition is tested before the first step, and one that already
        // holds costs no frame.
        const double giveUp = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() > giveUp) return false;
            engine.step();
        }
        return true;
    }

    testing_support::EngineHarness engine;
    GameManager* manager = nullptr;
    // Kept so that a test can destroy the view and build another under the same manager.
    engine::GameObject* battle = nullptr;
    FightingUI* screen = nullptr;
    PlayGame* playback = nullptr;
};

TEST_F(BattleExtras, TheScoreCountersCountToTheirTotalsInsteadOfJumping) {
    const struct {
        C_Enum::ID_DarkGate gate;
        bool damage;
    } cases[] = {{C_Enum::ID_DarkGate::DarkRealm, true},
                 {C_Enum::ID_DarkGate::EndlessNight, false}};
    // Each gate has its own counter: total damage in DarkRealm, total deaths in EndlessNight. The
    // same expectations run against both.
    for (const auto& c : cases) {
        buildFor(C_Enum::ETeamType::DARK_GATE, c.gate);
        C_TextLerp* counter = (c.damage ? playback->txtTotalDamage : playback->txtTotalDeath).get();
        ASSERT_NE(counter, nullptr);
        ASSERT_NE(counter->txt.get(), nullptr);
        EXPECT_EQ(counter->txt->text(), "0");
        if (c.damage)
            playback->IncreaseTotalDamage(100000, {});
        else
            playback->IncreaseTotalDeath(100000, {}, 0);
        engine.step();
        // One frame after the increase the value must lie strictly between 0 and the total. A
        // counter that jumped would already read 100000, and one that never started would read 0.
        const std::int32_t shownAfterOneFrame = counter->curVal;
        EXPECT_GT(shownAfterOneFrame, 0) << c.damage;
        EXPECT_LT(shownAfterOneFrame, 100000) << c.damage;
        EXPECT_EQ(counter->txt->text(), std::to_string(shownAfterOneFrame)) << c.damage;
        ASSERT_TRUE(runUntil([&] { return counter->curVal == 100000; }));
        // The finished total is grouped with a dot, so 100000 reads "100.000".
        EXPECT_EQ(counter->txt->text(), "100.000") << c.damage;
        // The step lets the destruction take effect before the next pass builds a second view and
        // reads the shared instances again.
        engine::Destroy(battle);
        engine.step();
    }
}

TEST_F(BattleExtras, ANewFightShowsItsCountersAtZeroAtOnce) {
    buildFor(C_Enum::ETeamType::DARK_GATE, C_Enum::ID_DarkGate::DarkRealm);
    playback->IncreaseTotalDamage(4000, {});
    ASSERT_TRUE(runUntil([&] { return playback->txtTotalDamage->curVal == 4000; }));
    // Shows the view again without rebuilding it. No step follows, so the counter must drop from
    // 4000 to 0 at once instead of counting down.
    showPlayView();
    EXPECT_EQ(playback->totalDamage, 0);
    EXPECT_EQ(playback->txtTotalDamage->curVal, 0);
    EXPECT_EQ(playback->txtTotalDamage->txt->text(), "0");
}

TEST_F(BattleExtras, ChristmasDamageSendsCandiesFromTheFieldToTheCounterWhichCountsThem) {
    buildFor(C_Enum::ETeamType::DARK_GATE, C_Enum::ID_DarkGate::DarkRealm, true);
    ASSERT_TRUE(screen->totalCandy->activeInHierarchy());
    ASSERT_NE(playback->IconCandy.get(), nullptr);
    EXPECT_EQ(playback->Candy, BattleExtrasTemplate::kCandyRealm);
    auto* bump = playback->IconCandy->gameObject()->getComponent<engine::ClipPlayer>();
    ASSERT_NE(bump, nullptr);
    playback->IncreaseTotalDamage(15000, {1.0f, 0.0f, 0.0f});  // three candies by the table
    // This number is set as soon as the damage is booked, while totalCandy rises only as candies
    // reach the counter. The two are equal again when all three have landed.
    EXPECT_EQ(playback->currCandy, 3);
    const engine::Transform* field = playback->positionHero->transform();
    // Counts children that carry the candy component, so other objects under the same parent do
    // not disturb the number.
    const auto flying = [field] {
        int candies = 0;
        for (const engine::Transform* child : field->children())
            candies += child->gameObject()->getComponent<C_CandyEF>() != nullptr;
        return candies;
    };
    ASSERT_TRUE(runUntil([&] { return flying() == 3; }, 1.0));
    bool bumped = false;
    ASSERT_TRUE(runUntil(
        [&] {
            // The bump clip may start and end while candies are still on their way, so it is
            // sampled at each poll and remembered. Looking once after the wait could miss it.
            bumped = bumped || bump->isPlaying(C_IconCandy::kIncrease);
            return playback->totalCandy == 3;
        },
        20.0));
    EXPECT_TRUE(bumped);
    EXPECT_EQ(playback->txtTotalCandy->text(), "3");
    // Gives the last candy a frame to leave the field after it was counted.
    engine.step();
    EXPECT_EQ(flying(), 0) << "a counted candy removes itself";
}

TEST_F(BattleExtras, TheVersusCellsAreBuiltWithFrameBadgesAndLevel) {
    buildFor(C_Enum::ETeamType::PVP_OFFLINE, C_Enum::ID_DarkGate::None);
    const UIPlayManager* versus = UIPlayManager::instance;
    ASSERT_NE(versus, nullptr);
    ASSERT_EQ(versus->avL.size(), 5u);
    ASSERT_EQ(versus->avR.size(), 5u);
    // Both sides must have complete cells: a reference left unset by the builder would not be
    // alive here.
    for (const auto* side : {&versus->avL, &versus->avR}) {
        for (const auto& cell : *side) {
            const C_Avatar* avatar = cell->getComponent<C_Avatar>();
            ASSERT_NE(avatar, nullptr);
            EXPECT_TRUE(avatar->fAvatar.alive() && avatar->avImg.alive() &&
                        avatar->kingdomImg.alive() && avatar->avatarImg.alive() &&
                        avatar->elementImg.alive() && avatar->lvTxt.alive());
        }
    }
    // A creep with known values is put into the first right-hand cell, to show that the built
    // references are the ones SetCharacter writes to: level 12 must appear as "Lv.12".
    M_Character monster;
    monster.id = "M1";
    monster.type = C_Enum::CharacterType::Creep;
    monster.star = 4;
    monster.level = 12;
    C_Avatar* first = versus->avR[0]->getComponent<C_Avatar>();
    first->SetCharacter(monster);
    EXPECT_EQ(first->lvTxt->text(), "Lv.12");
    EXPECT_TRUE(first->avImg->gameObject()->activeSelf());
}

// Adds real config and media folders to the battle fixture, since playing a clip needs its
// content. Absolute paths from the source directory keep the tests independent of the working
// directory.
class SkillVideos : public BattleExtras {
protected:
    void SetUp() override {
        BattleExtras::SetUp();
        engine::config::setFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "config");
        // Read before the folder is replaced, so that TearDown can put the old one back.
        previousContent = engine::media::contentFolder();
        engine::media::setContentFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content");
        buildFor(C_Enum::ETeamType::PVP_OFFLINE, C_Enum::ID_DarkGate::None);
        // Taken after buildFor(), which creates the player together with the view.
        video = PlayVideo::instance;
    }
    // GoogleTest calls this after a failed test body too, so the folder settings do not leak into
    // later tests.
    void TearDown() override {
        engine::media::setContentFolder(previousContent);
        engine::config::setFolder("config");
    }

    std::filesystem::path previousContent;
    PlayVideo* video = nullptr;
};

TEST_F(SkillVideos, TheBattleViewHasAVideoPlayerWithItsSurfaceSkipButtonAndToggle) {
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->plane.alive());
    // The surface and the skip button exist from the start but stay hidden until a clip plays.
    EXPECT_FALSE(video->plane->activeSelf());
    ASSERT_TRUE(video->btnClick.alive());
    EXPECT_FALSE(video->btnClick->gameObject()->activeSelf());
    ASSERT_TRUE(video->iconPlayVideo.alive());
    EXPECT_FALSE(video->dfObjs.empty());
    EXPECT_TRUE(video->videoPlayer.alive());

    // The toggle is a button on the battle screen: a tap switches videos off and stores it.
    auto* toggle = video->iconPlayVideo->gameObject()->getComponent<engine::Button>();
    ASSERT_NE(toggle, nullptr);
    // The starting state is read, not assumed, because the toggle is a stored setting. The checks
    // are therefore written relative to it.
    const bool before = video->isPlay;
    toggle->click();
    EXPECT_EQ(video->isPlay, !before);
    EXPECT_EQ(CacheManager::Get<bool>("isPlay", true), !before);
    EXPECT_EQ(video->iconPlayVideo->sprite(), before ? BattleExtrasTemplate::kVideoOffSprite
                                                     : BattleExtrasTemplate::kVideoOnSprite);
    // The second tap shows that the switch works both ways and leaves the setting as it was found.
    toggle->click();
    EXPECT_EQ(video->isPlay, before);
}

TEST_F(SkillVideos, AnUltimateWithAVideoPlaysItForTheClipsLengthThenItsSkill) {
    ASSERT_NE(video, nullptr);
    // With videos off there would be no clip to wait for, so the setting is switched on whatever
    // the stored value was.
    if (!video->isPlay) video->OnOffVideo();
    engine::GameObject* made = engine::Instantiate(C_Sage::kFallbackUltimate, screen->transform());
    ASSERT_NE(made, nullptr);
    C_Magician* ultimate = made->getComponent<C_Magician>();
    ASSERT_NE(ultimate, nullptr);
    EXPECT_EQ(ultimate->nameVideoClip, BattleViewTemplate::kUltimateVideo);
    ultimate->TestPlay();
    ASSERT_TRUE(runUntil([&] { return video->plane->activeSelf(); }, 1.0));
    EXPECT_TRUE(video->btnClick->gameObject()->activeSelf());
    for (const auto& covered : video->dfObjs) EXPECT_FALSE(covered->activeSelf());
    // The skill must hold back while the clip covers the screen. Its own flag turns true only
    // after the video has ended.
    EXPECT_FALSE(ultimate->isPlay);
    // Timing starts once the surface is seen, which can be slightly after the clip began. The
    // tolerance of 0.05 s absorbs such a frame. A battle speed of 1.5, for example, would give 1.5
    // / 1.5 = 1.0 s.
    const double started = engine::Time::time();
    ASSERT_TRUE(runUntil([&] { return video->isEndVideo; }, 5.0));
    // The 1.5 s stand-in plays at the battle speed.
    EXPECT_NEAR(engine::Time::time() - started, 1.5 / manager->myTimeScale, 0.05);
    ASSERT_TRUE(runUntil([&] { return ultimate->isPlay; }, 1.0));
    EXPECT_FALSE(video->plane->activeSelf());
    // The covered objects must come back, or the battle screen would stay partly hidden after the
    // video.
    for (const auto& covered : video->dfObjs) EXPECT_TRUE(covered->activeSelf());
}

TEST_F(SkillVideos, TheSkipButtonEndsAPlayingVideoAtOnce) {
    ASSERT_NE(video, nullptr);
    if (!video->isPlay) video->OnOffVideo();
    C_Magician* ultimate = engine::Instantiate(C_Sage::kFallbackUltimate, screen->transform())
                               ->getComponent<C_Magician>();
    ultimate->TestPlay();
    // Waits for the button to appear, since the skip is offered only while a clip plays.
    ASSERT_TRUE(runUntil([&] { return video->btnClick->gameObject()->activeSelf(); }, 1.0));
    EXPECT_TRUE(video->btnClick->click());
    // Checked without a step in between, so the end has to come from the click itself and not from
    // the clip running out.
    EXPECT_TRUE(video->isEndVideo);
    ASSERT_TRUE(runUntil([&] { return ultimate->isPlay; }, 0.5));
}

}  // namespace
