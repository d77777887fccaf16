// The home controller: the state restored on show, the music, the banner throttle and the
// tavern's locks.
#include <gtest/gtest.h>

#include <filesystem>

#include "connection/PAD_Manager.h"
#include "connection/ServersManager.h"
#include "data/CacheManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/l10n/Localization.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaContent.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/HomeGame.h"
#include "shell/MusicManager.h"
#include "shell/TempNoti.h"
#include "shell/TutorialManage.h"
#include "shell/UiManager.h"
#include "shop/IAPEvent.h"
#include "support/EngineHarness.h"
#include "support/ScopedTempFolder.h"

namespace {

constexpr std::int64_t kQuarterSecond = 250'000;

class HomeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::storage::setDataFolder(dataFolder.path());
        previousContent = engine::media::contentFolder();
        engine::media::setContentFolder(std::filesystem::path(QUORLITH_FIXTURES_DIR) / "shell" /
                                        "content");
        GameManager::setLocalization(&terms);
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        home = engine::GameObject::create("Home")->addComponent<HomeGame>();
    }
    void TearDown() override {
        CacheManager::queueScene = {};
        ServersManager::isBuildFull = false;
        engine::log::setMinimumLevel(engine::LogLevel::Debug);
        GameManager::setLocalization(nullptr);
        engine::media::setContentFolder(previousContent);
        engine::PlayerPrefs::closeStore();
        engine::storage::setDataFolder({});
    }

    IAPEvent* offerStrip(bool hasOffer) {
        engine::GameObject* strip = engine::GameObject::create("IAPEvent");
        engine::GameObject* panel = engine::GameObject::create("Banner");
        panel->transform()->setParent(strip->transform(), false);
        panel->setActive(false);
        auto* event = strip->addComponent<IAPEvent>();
        event->Parent = panel;
        event->isExistSpEvents = hasOffer;
        return event;
    }
    static bool bannerShown(const IAPEvent& strip) { return strip.Parent->activeSelf(); }

    std::string lastToast() const {
        std::string text;
        for (engine::Transform* child : manager->transform()->children()) {
            if (auto* toast = child->gameObject()->getComponent<TempNoti>())
                text = toast->tempNotiText;
        }
        return text;
    }

    void hideAndShow() {
        home->gameObject()->setActive(false);
        home->gameObject()->setActive(true);
    }

    testing_support::ScopedTempFolder dataFolder;
    testing_support::EngineHarness engine{kQuarterSecond};
    std::filesystem::path previousContent;
    engine::Localization terms{std::filesystem::path(QUORLITH_FIXTURES_DIR) / "shell" /
                               "Localization"};
    GameManager* manager = nullptr;
    HomeGame* home = nullptr;
};

TEST_F(HomeGameTest, ShowingRestoresTheTimeScaleAndResumesPausedRoutines) {
    engine::Time::setTimeScale(0.0f);
    engine::scheduler().pauseAll();
    hideAndShow();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::scheduler().allPaused());
    EXPECT_EQ(HomeGame::instance, home);
}

TEST_F(HomeGameTest, ShowingPlaysTheHomeMusicAndHidingStopsItForGood) {
    auto* music = engine::GameObject::create("MusicManager")->addComponent<MusicManager>();
    hideAndShow();
    ASSERT_NE(music->m_MusicAudioSource->clip(), nullptr);
    EXPECT_EQ(music->m_MusicAudioSource->clip()->name(), "03");
    EXPECT_TRUE(music->m_MusicAudioSource->isPlaying());

    engine.runFor(20.5);  // the intro's 20 whole seconds, then the ambient bed
    ASSERT_NE(music->m_AmbientAudioSource->clip(), nullptr);
    EXPECT_EQ(music->m_AmbientAudioSource->clip()->name(), "04");
    EXPECT_TRUE(music->m_AmbientAudioSource->isPlaying());

    home->gameObject()->setActive(false);
    EXPECT_FALSE(music->m_MusicAudioSource->isPlaying());
    EXPECT_FALSE(music->m_AmbientAudioSource->isPlaying());
    engine.runFor(60.0);  // the cancelled cycle starts no random track
    EXPECT_FALSE(music->m_MusicAudioSource->isPlaying());
}

TEST_F(HomeGameTest, TheBannerPopsUpAtMostOncePer1800Seconds) {
    IAPEvent* strip = offerStrip(true);
    home->SpamSpecialEvents();
    EXPECT_TRUE(bannerShown(*strip));
    EXPECT_FALSE(home->isSpamSpecialEvents);

    strip->showContentBanner(false);
    engine.runFor(1700.0);
    home->SpamSpecialEvents();
    EXPECT_FALSE(bannerShown(*strip));

    engine.runFor(101.0);
    EXPECT_TRUE(home->isSpamSpecialEvents);
    home->SpamSpecialEvents();
    EXPECT_TRUE(bannerShown(*strip));
}

TEST_F(HomeGameTest, ACallWithoutAnOfferStillStartsThePause) {
    IAPEvent* strip = offerStrip(false);
    home->SpamSpecialEvents();
    EXPECT_FALSE(home->isSpamSpecialEvents);
    strip->isExistSpEvents = true;
    engine.runFor(60.0);
    home->SpamSpecialEvents();
    EXPECT_FALSE(bannerShown(*strip));
}

TEST_F(HomeGameTest, WhileTheTutorialRunsTheBannerNeverPopsAndTheFlagStays) {
    IAPEvent* strip = offerStrip(true);
    engine::GameObject::create("Tutorial")->addComponent<TutorialManage>();
    ASSERT_NE(TutorialManage::instance, nullptr);
    home->SpamSpecialEvents();
    EXPECT_FALSE(bannerShown(*strip));
    EXPECT_TRUE(home->isSpamSpecialEvents);
}

TEST_F(HomeGameTest, TheTavernOpensBehindTheTutorialLockOrElseThePackLock) {
    engine::GameObject::create("UiManager")->addComponent<UiManager>();
    engine::Templates::add("Other/Scenes/Tavern", [](const engine::Template&) {
        return engine::GameObject::create("Tavern");
    });
    struct Case {
        const char* name;
        bool tutorial;
        bool campaignDone;
        bool packManager;
        bool allPacks;
        bool buildFull;
        const char* toast;  // nullptr: the tavern opens
    };
    const Case cases[] = {
        {"tutorial, campaign done, packs missing", true, true, true, false, false, nullptr},
        {"tutorial, campaign not done", true, false, true, true, true, "Finish the tutorial first"},
        {"no tutorial, no pack manager", false, false, false, false, false, nullptr},
        {"no tutorial, all packs", false, false, true, true, false, nullptr},
        {"no tutorial, full build", false, false, true, false, true, nullptr},
        {"no tutorial, packs missing", false, false, true, false, false, "Downloading content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialManage* tutorial = nullptr;
        if (c.tutorial) {
            tutorial = engine::GameObject::create("Tutorial")->addComponent<TutorialManage>();
            manager->m_User.listTutSuccess = {-1};
            if (c.campaignDone) manager->m_User.listTutSuccess.push_back(10);
        }
        PAD_Manager* packs = nullptr;
        if (c.packManager) {
            packs = engine::GameObject::create("PAD_Manager")->addComponent<PAD_Manager>();
            packs->AlreadyDataAll = c.allPacks;
        }
        ServersManager::isBuildFull = c.buildFull;
        CacheManager::queueScene = {};
        CacheManager::enterScene(C_Enum::ScenceName::HomeGame);
        const std::string before = lastToast();

        home->showTavern();

        if (c.toast) {
            EXPECT_EQ(lastToast(), c.toast);
            EXPECT_EQ(CacheManager::getCurrentScene(), C_Enum::ScenceName::HomeGame);
        } else {
            EXPECT_EQ(lastToast(), before);
            EXPECT_EQ(CacheManager::getCurrentScene(), C_Enum::ScenceName::Tarvern);
        }
        if (tutorial) engine::DestroyImmediate(tutorial->gameObject());
        if (packs) engine::DestroyImmediate(packs->gameObject());
        engine.step();
    }
}

}  // namespace
