// Skill videos on the battle view's own player: the battle's routines held while a video
// plays, one end step per video on end, skip or error, the after-video step once, mirroring
// per side, the on/off toggle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "ShellFixture.h"
#include "battle/BattleExtrasTemplate.h"
#include "battle/BattleViewTemplate.h"
#include "board/BoardTemplates.h"
#include "data/CacheManager.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"
#include "platform/media/MediaContent.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/PlayVideo.h"
#include "shell/UiBuild.h"
#include "support/LogCapture.h"

namespace {

// Adds one each time the scheduler resumes it, so a counter that stands still across steps shows
// that the routine is held. It has no end of its own and must be killed, or it keeps writing
// through the pointer.
engine::Routine counting(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::NextFrame();
    }
}

// Being a coroutine, it counts when its body is run, not merely when a caller obtains the routine.
// A count of 1 therefore shows that the after-video step was really run.
engine::Routine countOnce(int* counter) {
    ++*counter;
    co_return;
}

class PlayVideoTest : public shell_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The settings file's key material.
        engine::config::setFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "config");
        // Kept so that TearDown can put the content folder back for later tests in the same
        // process.
        previousContent = engine::media::contentFolder();
        engine::media::setContentFolder(std::filesystem::path(QUORLITH_FIXTURES_DIR) / "shell" /
                                        "content");
        // The view is built from registered templates, so the three registrations come before
        // makeVideo.
        BattleViewTemplate::registerAll();
        BattleExtrasTemplate::registerAll();
        PuzzleGamePlay::BoardTemplates::registerAll();
        video = makeVideo();
        ASSERT_NE(video, nullptr);
    }
    void TearDown() override {
        // The battle view goes while the test's data folder is still set.
        if (engine::GameObject* view = battle.get()) engine::Destroy(view);
        // Destroy takes effect in a step, so this one has to run before the folders are switched
        // back.
        engine.step();
        engine::media::setContentFolder(previousContent);
        engine::config::setFolder("config");
        ShellFixture::TearDown();
    }

    /// The battle view as the home scene builds it, hidden until a fight shows it; its skill
    /// video player, which the skills find as the instance.
    PlayVideo* makeVideo() {
        // The tree is put together while the root is inactive and switched on once complete. The
        // instance is checked only after that activation.
        engine::GameObject* root = ui_build::screenRoot("FightingP2");
        battle = root;
        root->setActive(false);
        BattleViewTemplate::build(*root);
        root->setActive(true);
        engine::Transform* surface = root->transform()->find("PlayVideo");
        PlayVideo* player = surface ? surface->gameObject()->getComponent<PlayVideo>() : nullptr;
        EXPECT_NE(player, nullptr) << "the battle view has no skill video player";
        EXPECT_EQ(PlayVideo::instance, player);
        // A null player has already been reported above, so it is not reported twice. An empty
        // dfObjs would make coveredShown true for both arguments, and the checks built on it would
        // prove nothing.
        EXPECT_FALSE(player && player->dfObjs.empty()) << "the video covers part of the screen";
        return player;
    }
    // The lambda only calls the coroutine and is not one itself, so the routine holds a copy of
    // the counter's address and does not depend on the lambda staying alive.
    PlayVideo::AfterVideo afterVideo() {
        return [this] { return countOnce(&afterRuns); };
    }
    // True only if the covered objects agree with the flag without exception; a mix gives false
    // for both values.
    bool coveredShown(bool shown) const {
        return std::all_of(video->dfObjs.begin(), video->dfObjs.end(),
                           [shown](const auto& object) { return object->activeSelf() == shown; });
    }
    // Playing and idle are not exact opposites: a half-finished change, such as a hidden plane
    // with the objects still covered, fails both.
    bool playing() const {
        return video->plane->activeSelf() && video->btnClick->gameObject()->activeSelf() &&
               coveredShown(false);
    }
    bool idle() const {
        return video->isEndVideo && !video->plane->activeSelf() &&
               !video->btnClick->gameObject()->activeSelf() && coveredShown(true);
    }

    std::filesystem::path previousContent;
    // A weak reference, since some tests destroy the view themselves; TearDown then finds null and
    // skips it.
    engine::ObjRef<engine::GameObject> battle;
    PlayVideo* video = nullptr;
    int afterRuns = 0;
};

TEST_F(PlayVideoTest, EveryWayOutEndsOnceResumesTheHeldRoutinesAndRunsTheAfterStepOnce) {
    // The two error cases differ in their cause: one names a clip that does not exist, the other a
    // path that climbs out of the folder.
    enum class Way { End, Skip, Error };
    const struct {
        const char* name;
        Way way;
        const char* file;
    } cases[] = {{"end", Way::End, "Mage_01"},
                 {"skip", Way::Skip, "Mage_01"},
                 {"error", Way::Error, "Missing_09"},
                 {"unsafe name", Way::Error, "../Mage_01"}};
    for (const auto& c : cases) {
        afterRuns = 0;
        int held = 0, ownPause = 0, startedDuring = 0;
        const engine::RoutineHandle fight = engine::scheduler().start(counting(&held));
        const engine::RoutineHandle paused = engine::scheduler().start(counting(&ownPause));
        // Paused by its owner before the video starts, to show later that the end of a video does
        // not release pauses it did not set.
        paused.pause();
        testing_support::ScopedLogCapture log;

        video->Play(c.file, false, afterVideo());
        // Read after Play, so whatever the routine counted before the hold is left out of the
        // comparison.
        const int heldAtStart = held;
        // Started after the hold was placed, so it must run on while the older routines stand
        // still.
        const engine::RoutineHandle during = engine::scheduler().start(counting(&startedDuring));
        engine.step(3);
        // The error cases are left out because their video may already be over after three steps.
        if (c.way != Way::Error) {
            EXPECT_TRUE(playing()) << c.name;
            EXPECT_FLOAT_EQ(video->videoPlayer->playbackSpeed(), manager->myTimeScale) << c.name;
        }
        // Waits 3.5 / 1.75 - 0.2 = 1.8 s, when the older routines must still be held. The 0.3 s
        // below brings it to 2.1 s, past the 2.0 s mark where the video has to be over.
        if (c.way == Way::End) engine.runFor(3.5 / 1.75 - 0.2);
        // An error ends the video at the first notice; otherwise it holds until its end.
        if (c.way != Way::Error) {
            EXPECT_EQ(held, heldAtStart) << c.name << ": held meanwhile";
        }
        if (c.way == Way::Skip) video->OnCLick();
        engine.runFor(0.3);
        EXPECT_TRUE(idle()) << c.name;
        EXPECT_EQ(afterRuns, 1) << c.name;
        EXPECT_GT(startedDuring, 3) << c.name << ": routines started during the video run";
        EXPECT_TRUE(log.contains("End Video")) << c.name;

        // Free again after it; a routine's own pause is kept.
        const int ownAtEnd = ownPause;
        engine.step(2);
        EXPECT_GT(held, heldAtStart) << c.name;
        EXPECT_EQ(ownPause, ownAtEnd) << c.name;
        EXPECT_TRUE(paused.isPaused()) << c.name;

        // Both ways of ending are tried again on an idle player, and the after-video count must
        // stay at 1.
        video->EndVideo();  // a late end step does nothing more
        video->OnCLick();
        engine.step(2);
        EXPECT_EQ(afterRuns, 1) << c.name;
        // The counters are locals of this loop pass. A routine left running would write to them
        // after they are gone and would also disturb the next case.
        for (const auto& handle : {fight, paused, during}) handle.kill();
    }
}

TEST_F(PlayVideoTest, ARightSideCasterIsMirroredOnEveryVideoAndALeftOneNever) {
    // The order matters: two right casters in a row would expose a sign that is flipped instead of
    // set, and left after right a mirror that is never undone.
    for (const bool right : {true, true, false, true}) {
        video->Play("Beast_02", right, afterVideo());
        engine.step(2);
        const float x = video->videoPlayer->transform()->localScale().x;
        EXPECT_EQ(x, right ? -1.0f : 1.0f) << right;
        // About 0.67 s, enough for this shorter clip to finish; Play would refuse the next one
        // otherwise.
        engine.runFor(1.0 / 1.75 + 0.1);
        ASSERT_TRUE(video->isEndVideo);
    }
    EXPECT_EQ(afterRuns, 4);
}

TEST_F(PlayVideoTest, ASecondPlayDuringAVideoIsRefusedAndItsCasterGoesOnAtOnce) {
    int otherRuns = 0;
    video->Play("Mage_01", true, afterVideo());
    engine.step(3);
    video->Play("Beast_02", false, [&otherRuns] { return countOnce(&otherRuns); });
    engine.step();
    // The refused call still runs its own after-video step, so the second caster is not left
    // waiting, while the first video's step stays pending.
    EXPECT_EQ(otherRuns, 1);
    EXPECT_EQ(afterRuns, 0);
    EXPECT_TRUE(playing());
    engine.runFor(3.5 / 1.75 + 0.1);
    EXPECT_EQ(afterRuns, 1);
    EXPECT_EQ(otherRuns, 1);
    // The refused call must not leave an extra hold behind.
    EXPECT_FALSE(engine::scheduler().allPaused());
}

TEST_F(PlayVideoTest, TheToggleIsStoredAndReadBackWhenTheScreenIsShown) {
    EXPECT_TRUE(video->isPlay);
    EXPECT_EQ(video->iconPlayVideo->sprite(), BattleExtrasTemplate::kVideoOnSprite);
    video->OnOffVideo();
    EXPECT_FALSE(video->isPlay);
    EXPECT_EQ(video->iconPlayVideo->sprite(), BattleExtrasTemplate::kVideoOffSprite);
    // The fallback passed is true, so reading false proves that the choice was really stored.
    EXPECT_FALSE(CacheManager::Get<bool>("isPlay", true));

    // The old view has to be gone before a new one is built, because makeVideo expects the
    // instance to be the new player.
    engine::Destroy(battle.get());
    engine.step();
    PlayVideo* again = makeVideo();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isPlay);
    EXPECT_EQ(again->iconPlayVideo->sprite(), BattleExtrasTemplate::kVideoOffSprite);
}

TEST_F(PlayVideoTest, TheBattleViewGoingAwayMidVideoLeavesNoRoutineHeld) {
    video->Play("Mage_01", false, afterVideo());
    engine.step(2);
    // Confirms that the hold is in place first; without it the final check would pass even if
    // nothing had been held.
    ASSERT_TRUE(engine::scheduler().allPaused());
    engine::Destroy(battle.get());
    engine.step();
    EXPECT_FALSE(engine::scheduler().allPaused());
}

}  // namespace
