// The home header: player card, currencies, chest level, pass countdowns, base switch,
// check-in, the tutorial lock and logout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HomeSceneFixture.h"
#include "platform/anim/Animator.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaContent.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "shell/C_Node.h"
#include "shell/SoundManagers.h"
#include "support/LogCapture.h"

namespace {

using shell_test::HomeSceneFixture;

class playerGUIPrfTest : public HomeSceneFixture {
protected:
    static std::string textOf(const engine::ObjRef<engine::Text>& text) { return text->text(); }
    // Each call advances the game by one frame, so the idle time can grow while the state is being
    // read.
    std::string chestState() {
        engine.step();  // the state machine takes the trigger at its next step
        return std::string(header().afkBox->currentStateName());
    }
};

TEST_F(playerGUIPrfTest, ShowingFillsThePlayerCardAndTheCurrenciesFromTheRecordAndTheCache) {
    buildHome();
    engine.step(2);  // the money refresh runs in the slow segment
    engine.runFor(0.3);
    EXPECT_EQ(textOf(header().playerName), "Ann");
    EXPECT_EQ(textOf(header().playerLv), "7");
    EXPECT_EQ(textOf(header().playerVip), "3");
    EXPECT_EQ(textOf(header().GoldTxt), "1.50K");
    EXPECT_EQ(textOf(header().ĐiamondTxt), "42");
    EXPECT_EQ(textOf(header().DeedStoneTxt), "1.23M");
    EXPECT_EQ(header().frame->sprite(), "");  // no frame sprite ships: the frame stays empty
    EXPECT_EQ(header().curPopup, -1);

    addMoney("MON1001", 2'000'000);
    manager->m_User.level = 8;
    // `updateMoney` redraws the level from the record as well, so the 8 set above shows without a
    // call of its own.
    header().updateMoney();
    EXPECT_EQ(textOf(header().GoldTxt), "2M");
    EXPECT_EQ(textOf(header().playerLv), "8");
    header().updateDname("Bea");
    EXPECT_EQ(textOf(header().playerName), "Bea");
}

// Covers an unknown id, one shaped like a path and an empty one. Only the picture falls back: the
// record keeps the id and frame exactly as they were passed in, so a later lookup still starts
// from the player's own choice.
TEST_F(playerGUIPrfTest, AnAvatarWithoutASpriteShowsTheDefaultAvatar) {
    buildHome();
    for (const char* avatarId : {"T9999", "../T1", ""}) {
        header().updateAvatar(avatarId, 5);
        EXPECT_EQ(header().avatar->sprite(), playerGUIPrf::kDefaultAvatar) << avatarId;
        EXPECT_EQ(manager->m_User.avaId, avatarId);
        EXPECT_EQ(manager->m_User.frameId, 5);
    }
}

// Each threshold belongs to the higher level: 7200 s is already "2h" while 7199 s is still "0h",
// and the same holds at 14400 and 28800. A negative time falls to the lowest level instead of
// failing.
TEST_F(playerGUIPrfTest, TheChestLevelFollowsTheWholeIdleSeconds) {
    const struct {
        std::int32_t seconds;
        const char* trigger;
    } cases[] = {{0, "0h"},     {7199, "0h"},  {7200, "2h"},  {14399, "2h"},
                 {14400, "4h"}, {28799, "4h"}, {28800, "8h"}, {-1, "0h"}};
    for (const auto& c : cases)
        EXPECT_EQ(playerGUIPrf::chestTrigger(c.seconds), c.trigger) << c.seconds;
}

TEST_F(playerGUIPrfTest, OnTheMapTheIdleTimeCountsUpAndTruncatesBeforeTheThreshold) {
    buildHome();
    header().showAdventure(true);
    // A step adds 0.02 s. The step inside `chestState` takes 7199.9 to 7199.92, five more reach
    // 7200.02, and the next `chestState` reads about 7200.04, which truncates to 7200 and changes
    // the level.
    manager->m_User.afkTime = 7199.9f;
    EXPECT_EQ(chestState(), "0h");  // 7199.92 s is 7199 whole seconds
    engine.step(5);                 // one more tenth of a second
    EXPECT_EQ(chestState(), "2h");
    manager->m_User.afkTime = 28800;
    EXPECT_EQ(chestState(), "8h");

    header().showAdventure(false);  // the chest is hidden at home: the idle time stands still
    const float stood = manager->m_User.afkTime;
    engine.step(10);
    // Exact float equality is right here, since nothing at all may be added while the header is in
    // its home state.
    EXPECT_EQ(manager->m_User.afkTime, stood);
}

TEST_F(playerGUIPrfTest, APassShowsDaysThenTheClockAndExpiresOnceToNotActivated) {
    // End times are absolute seconds, built from the fixture's fixed clock. 90'000 s is one day
    // and one hour, so the text counts one whole day; 3'600 s is under a day and shows as a clock.
    // They are set before `buildHome` because the header shows them as soon as it is built.
    CacheManager::TimeVip_Protector = static_cast<std::int32_t>(kNowSeconds + 90'000);
    CacheManager::TimeVip_ArchMage = static_cast<std::int32_t>(kNowSeconds + 3'600);
    buildHome();
    EXPECT_EQ(textOf(header().Vip_Protector), "1 days\nRemaining");
    // Moving the end while the countdown runs shows that it reads the cache again. The clock
    // advances 3'605 s in this test; the first end would leave 86'395 s, which is under a day and
    // would show a clock, while 200'000 s still leaves two whole days.
    CacheManager::TimeVip_Protector = static_cast<std::int32_t>(kNowSeconds + 200'000);
    EXPECT_EQ(textOf(header().Vip_ArchMage), "01:00:00\n Remaining");
    // The animator flag is false while the pass counts down and turns true once it has run out.
    EXPECT_FALSE(header().Animator_VipArchMage->GetBool("IsActivated"));

    // The override counts microseconds: 3'599 s pass here, leaving one second of the hour, and the
    // next advance uses up that second. Zero remaining already counts as expired.
    engine::WallClock::advanceOverride(3'599'000'000);
    engine.step();
    EXPECT_EQ(textOf(header().Vip_ArchMage), "00:00:01\n Remaining");
    engine::WallClock::advanceOverride(1'000'000);
    engine.step();
    EXPECT_EQ(textOf(header().Vip_ArchMage), "Not activated");
    EXPECT_EQ(CacheManager::TimeVip_ArchMage, -1);
    EXPECT_TRUE(header().Animator_VipArchMage->GetBool("IsActivated"));

    // Stopped: nothing rewrites the text any more.
    header().Vip_ArchMage->setText("unchanged");
    // The marker text would be overwritten by a countdown that still ran. The other pass must keep
    // its own countdown, so the expiry of one may not stop both.
    engine::WallClock::advanceOverride(5'000'000);
    engine.step(3);
    EXPECT_EQ(textOf(header().Vip_ArchMage), "unchanged");
    EXPECT_EQ(textOf(header().Vip_Protector), "2 days\nRemaining");
}

// From one day up only the whole days show and the rest is dropped, so 3 days 5 hours reads "3
// days". Below a day the text is a two-digit clock. Zero and negative spans share the expired
// text, which covers a pass that ended before the header looked.
TEST_F(playerGUIPrfTest, PassTextsByRemainingTime) {
    const struct {
        TimeSpan remaining;
        const char* text;
    } cases[] = {
        {TimeSpan::fromParts(3, 5, 0, 0), "3 days\nRemaining"},
        {TimeSpan::fromParts(1, 0, 0, 1), "1 days\nRemaining"},
        {TimeSpan::fromParts(0, 23, 0, 0), "23:00:00\n Remaining"},
        {TimeSpan::fromParts(0, 0, 1, 5), "00:01:05\n Remaining"},
        {TimeSpan{}, "Not activated"},
        {TimeSpan::fromParts(0, 0, 0, -9), "Not activated"},
    };
    // No home scene is built in this test, so the terms are handed over by hand before the texts
    // are made.
    GameManager::setLocalization(&terms);
    for (const auto& c : cases)
        EXPECT_EQ(playerGUIPrf::VipRemaining(c.remaining), c.text) << c.text;
}

// The second call finds the map already shown and must not push the scene again, or the queue
// would hold a duplicate entry to go back through.
TEST_F(playerGUIPrfTest, SwitchingToTheMapTwicePushesOnceAndKeepsOneListener) {
    buildHome();
    const std::size_t before = CacheManager::queueScene.size();
    header().showAdventure(true);
    header().showAdventure(true);
    EXPECT_EQ(CacheManager::queueScene.size(), before + 1);
    EXPECT_EQ(CacheManager::getCurrentScene(), C_Enum::ScenceName::Adventure);
    // The listener is swapped at a switch, not added to. With two left on the button, one click
    // would run two switches.
    EXPECT_EQ(header().changeSceneBtn->onClick().listenerCount(), 1u);
    // `SceneName` says where the player is and the caption where the button leads, so the two
    // differ. The notification marks follow the caption: on the map it is the home mark that
    // shows.
    EXPECT_EQ(header().SceneName, "Adventure");
    EXPECT_EQ(textOf(header().changeSceneTxt), "Home");
    EXPECT_TRUE(UiManager::instance->InAdventureScene);
    EXPECT_TRUE(UiManager::instance->AdventureScene->activeSelf());
    EXPECT_FALSE(UiManager::instance->HomeScene->activeSelf());
    EXPECT_TRUE(header().chest->activeSelf());
    EXPECT_TRUE(header().notiHome->gameObject()->activeSelf());
    EXPECT_FALSE(header().notiAdv->gameObject()->activeSelf());

    // The button now leads home.
    header().changeSceneBtn->click();
    EXPECT_EQ(header().SceneName, "HomeGame");
    EXPECT_EQ(CacheManager::getCurrentScene(), C_Enum::ScenceName::HomeGame);
    EXPECT_EQ(textOf(header().changeSceneTxt), "Adventure");
    EXPECT_FALSE(header().chest->activeSelf());
    EXPECT_FALSE(UiManager::instance->InAdventureScene);
    EXPECT_EQ(header().changeSceneBtn->onClick().listenerCount(), 1u);
}

// The button wears the art of the base it leads to, so `Adventures` belongs to the home state and
// `Home` to the map.
TEST_F(playerGUIPrfTest, TheBaseSwitchWearsItsBaseArtOnlyWhenThatSpriteExists) {
    buildHome();
    const auto face = [&] {
        return header().changeSceneBtn->gameObject()->getComponent<engine::Image>()->sprite();
    };
    {
        const testing_support::ScopedLogCapture log;
        header().showAdventure(true);
        // The sprite has to be checked for before it is requested, since a request for missing art
        // would leave its path in the log.
        for (const auto& line : log.lines())
            EXPECT_EQ(line.message.find(header().Home), std::string::npos)
                << "art that does not ship is not looked for: " << line.message;
    }
    EXPECT_EQ(face(), "") << "no art ships: a placeholder's name would draw under the caption";
    ASSERT_TRUE(engine::SpriteCatalog::define(header().Adventures, {.width = 180, .height = 90}));
    header().showAdventure(false);
    EXPECT_EQ(face(), header().Adventures);
    // `Home` still has no sprite at this point, so the switch has to clear the image and not just
    // skip the assignment.
    header().showAdventure(true);
    EXPECT_EQ(face(), "") << "the other base's art does not stay";
    // The catalog is shared by the whole test program, so the entry is taken out again for tests
    // that expect no art.
    engine::SpriteCatalog::remove(header().Adventures);
}

TEST_F(playerGUIPrfTest, CheckInBeforeTheWelcomeBoardExistsOnlyShowsTheSpinner) {
    buildHome();
    header().OnCheckInClick();
    EXPECT_TRUE(LoadingManager::Instance->isLoading());
    EXPECT_EQ(LoadingManager::Instance->typeLoaded(), TypeLoading::LoadingIcon);
    // The lookup must not insert an empty entry, because a present "welcome" key is what makes a
    // later click show the board.
    EXPECT_FALSE(UiManager::instance->dicsIAP_UI.contains("welcome"));
}

TEST_F(playerGUIPrfTest, CheckInWithTheWelcomeBoardShowsItWithoutTheSpinner) {
    buildHome();
    engine::GameObject* board = engine::GameObject::create("welcome");
    // The board starts hidden, so its being active after the click can only come from
    // `OnCheckInClick`.
    board->setActive(false);
    UiManager::instance->dicsIAP_UI.emplace("welcome", board);
    header().OnCheckInClick();
    EXPECT_TRUE(board->activeSelf());
    EXPECT_FALSE(LoadingManager::Instance->isLoading());
}

// The argument means unlocked: false greys the buttons and raises the blocker, true undoes both.
// An empty material name stands for the image's normal look.
TEST_F(playerGUIPrfTest, TheTutorialLockGreysTheButtonsAndShowsTheBlocker) {
    buildHome();
    // With an empty list both loops below would pass without checking a button.
    ASSERT_FALSE(header().tutorialLockBts.empty());
    header().TutorialLockBts(false);
    for (const auto& button : header().tutorialLockBts) {
        EXPECT_FALSE(button->interactable());
        EXPECT_EQ(button->gameObject()->getComponent<engine::Image>()->materialName(), "GrayBtn");
    }
    EXPECT_TRUE(header().BoxDisableBtn->activeSelf());
    header().TutorialLockBts(true);
    for (const auto& button : header().tutorialLockBts) {
        EXPECT_TRUE(button->interactable());
        EXPECT_EQ(button->gameObject()->getComponent<engine::Image>()->materialName(), "");
    }
    EXPECT_FALSE(header().BoxDisableBtn->activeSelf());
}

TEST_F(playerGUIPrfTest, TheIdleLootInfoOpensThePopupAndMarksPendingLoot) {
    buildHome();
    M_ItemRes gold;
    gold.id = "MON1001";
    gold.amount = 300;
    // 3725 s is 1 h, 2 min and 5 s, hence "01:02:05" below. The list of items decides `is_anim`:
    // one pending item sets it, and the second call's empty list clears it again even though the
    // popup is already open.
    header().openAkfbox(3725, 1, 4, {gold}, 43200);
    EXPECT_TRUE(header().AFKPopUp->activeSelf());
    EXPECT_TRUE(header().is_anim);
    const auto* clock = header().AFKPopUp->transform()->find("AFKtime");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->gameObject()->getComponent<engine::Text>()->text(), "01:02:05");
    header().openAkfbox(10, 1, 4, {}, 43200);
    EXPECT_FALSE(header().is_anim);
}

TEST_F(playerGUIPrfTest, LogoutForgetsTheStoredToken) {
    buildHome();
    engine::PlayerPrefs::SetString("loginToken", "secret-key");
    header().Logout();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("loginToken"));
}

// Goes through the button found by name in the panel, so it covers the listener wiring that a
// direct call to `Logout` leaves out.
TEST_F(playerGUIPrfTest, TheProfilePanelsLogoutButtonForgetsTheStoredToken) {
    buildHome();
    engine::PlayerPrefs::SetString("loginToken", "secret-key");
    engine::Transform* logout = header().profile->transform()->find("BtnLogout");
    ASSERT_NE(logout, nullptr);
    logout->gameObject()->getComponent<engine::Button>()->onClick().invoke();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("loginToken"));
}

// Objects handed to `setBezierObj` belong to the header from then on: hiding it empties the list
// and destroys them.
TEST_F(playerGUIPrfTest, HidingDestroysTheFlightObjectsAndShowingResetsThePopup) {
    buildHome();
    engine::GameObject* icon = engine::GameObject::create("icon");
    const engine::ObjRef<engine::GameObject> iconRef(icon);
    header().setBezierObj(icon, 2);
    header().curPopup = 3;
    header().gameObject()->setActive(false);
    // The step lets the destruction take effect before the reference is checked.
    engine.step();
    EXPECT_TRUE(header().lstBezierPrf.empty());
    EXPECT_FALSE(iconRef.valid());
    header().gameObject()->setActive(true);
    // The 3 set before hiding must not survive, or the header would come back believing a popup is
    // still open.
    EXPECT_EQ(header().curPopup, -1);
}

}  // namespace

// Stands outside the unnamed namespace but can still use its fixture, as those names are visible
// in the rest of this source file.
TEST_F(playerGUIPrfTest, HeaderButtonsPlayTheMenuAndChestSounds) {
    // The shipped sound manifest gives the clips their lengths.
    const std::filesystem::path previousContent = engine::media::contentFolder();
    engine::media::setContentFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "content");
    buildHome();
    std::vector<std::string> heard;
    // Clips are noted when they finish, not when they start, which is why their lengths matter
    // here.
    SoundManagers::Instance()->audioSource->onFinished.add(
        [&heard](const engine::AudioFinished& done) {
            if (done.clip) heard.push_back(done.clip->path());
        });
    const struct {
        engine::Transform* panel;
        const char* button;
        const char* sound;
    } cases[] = {
        {header().transform(), "BtnQuest", "Sounds/Misc_UI/UI_sound/Menu_Select_00"},
        {header().transform(), "BtnBag", "Sounds/Misc_UI/UI_sound/Menu_Select_00"},
        {header().transform(), "Chest", "Sounds/Misc_UI/UI_sound/AFK_Rewards_Chest_01"},
        {header().profile->transform(), "BtnClose", "Sounds/Misc_UI/UI_sound/Menu_Close_01"},
    };
    // Clearing `heard` keeps an earlier button's sound from satisfying a later case; the first two
    // share one clip. Two seconds of game time let the clip end, and the search accepts other
    // sounds finishing in the same window.
    for (const auto& c : cases) {
        heard.clear();
        engine::Transform* found = c.panel->find(c.button);
        ASSERT_NE(found, nullptr) << c.button;
        found->gameObject()->getComponent<engine::Button>()->onClick().invoke();
        engine.runFor(2.0);
        EXPECT_NE(std::find(heard.begin(), heard.end(), c.sound), heard.end()) << c.button;
    }
    engine::media::setContentFolder(previousContent);
}
