// The start screen's download texts and its retry, quit and in-app update hooks, on a bare
// controller (no server, no sequence).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "connection/Script_StartScenes.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/l10n/Culture.h"
#include "platform/sdk/Reachability.h"
#include "platform/sdk/Sdk.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Text.h"
#include "shell/DialogConfirm.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

namespace {

struct EnglishNumbers {
    EnglishNumbers() { engine::culture::setSystemLanguageOverride("English"); }
    ~EnglishNumbers() { engine::culture::clearSystemLanguageOverride(); }
};

TEST(Script_StartScenesSizeSuffix, BytesInTheirUnitWithTheGivenDecimals) {
    EnglishNumbers english;
    constexpr std::int64_t KB = 1024, MB = KB * KB, GB = MB * KB;
    const struct {
        std::int64_t value;
        int places;
        std::string text;
    } cases[] = {
        {0, 2, "0.00 bytes"},
        {0, 0, "0 bytes"},
        {999, 1, "999.0 bytes"},
        {1023, 1, "1.0 KB"},  // 1023.0 is not below 1000: the next unit
        {1024, 0, "1 KB"},
        {1536, 2, "1.50 KB"},
        {1587, 2, "1.55 KB"},  // 1.5498 rounds up
        {1535, 1, "1.5 KB"},
        {MB, 2, "1.00 MB"},
        {MB - 1, 2, "1.00 MB"},
        {999 * KB + 511, 0, "999 KB"},
        {999 * KB + 512, 0, "1 MB"},  // 999.5 rounds to 1000
        {5 * GB + 512 * MB, 3, "5.500 GB"},
        {std::numeric_limits<std::int64_t>::max(), 2, "8.00 EB"},
        {-1536, 2, "-1.5 KB"},  // a negative size always has one decimal
        {std::numeric_limits<std::int64_t>::min(), 2, "-8.0 EB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Script_StartScenes::SizeSuffix(c.value, c.places), c.text) << c.value;
}

TEST(Script_StartScenesSizeSuffix, TheDeviceCultureWritesTheDecimalsAndNegativePlacesAreRefused) {
    engine::culture::setSystemLanguageOverride("German");
    EXPECT_EQ(Script_StartScenes::SizeSuffix(1536, 2), "1,50 KB");
    engine::culture::clearSystemLanguageOverride();
    testing_support::ScopedAssertCapture asserts;
    EXPECT_EQ(Script_StartScenes::SizeSuffix(1536, -1), "");
    EXPECT_EQ(asserts.count(), 1);
}

class StartScreenHooks : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::config::setFolder(std::filesystem::path(QUORLITH_SOURCE_DIR) / "config");
        engine::storage::setDataFolder(data.path());
        engine::sdk::resetServices();
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        engine::GameObject* screen = engine::GameObject::create("StartScreen");
        for (engine::ObjRef<engine::Text>* field :
             {&fileSize, &totalSize, &percent, &speed, &waitTime, &status}) {
            auto* text = engine::GameObject::create("text")->addComponent<engine::Text>();
            text->setText("x");
            *field = text;
        }
        controller = screen->addComponent<Script_StartScenes>();
        controller->txtFileSize = fileSize;
        controller->txtTotalSize = totalSize;
        controller->txtPercentage = percent;
        controller->txtSpeedNetwork = speed;
        controller->txtWaitTime = waitTime;
        controller->txtDescription = status;
        engine.step();
    }
    void TearDown() override {
        engine::sdk::Reachability::reset();
        engine::sdk::resetServices();
        engine::config::setFolder("config");
        engine::storage::setDataFolder({});
    }

    /// Frames until the one-second tick, `bytes` arriving in the first frame and nothing
    /// (a zero count) in the others.
    void runTick(double bytes) {
        for (int frame = 0; frame < 100; ++frame) {
            controller->lstSizeDown.push_back(frame == 0 ? bytes : 0.0);
            engine.step();
            if (controller->lstSizeDown.empty()) return;
        }
        ADD_FAILURE() << "no tick in 100 frames";
    }

    static std::string textOf(const engine::ObjRef<engine::Text>& text) { return text->text(); }

    testing_support::ScopedTempFolder data;
    GameManager* manager = nullptr;
    Script_StartScenes* controller = nullptr;
    engine::ObjRef<engine::Text> fileSize, totalSize, percent, speed, waitTime, status;
};

TEST_F(StartScreenHooks, EachTickShowsTheSpeedAndTheTimeLeft) {
    EnglishNumbers english;
    const struct {
        double total, down, bytes;
        std::string speed, left;
    } cases[] = {
        {1'048'576, 0, 1536, "(1.50 KB/s)", "Wait Time: 00:11:22"},         // 682.7 s
        {90'061'000.0 + 5, 5, 1000, "(0.98 KB/s)", "Wait Time: 01:01:01"},  // the day is dropped
        {4096, 4096, 512, "(512.00 bytes/s)", "Wait Time: 00:00:00"},
        {4096, 8192, 512, "(512.00 bytes/s)", "Wait Time: 00:00:00"},  // more than announced
    };
    for (const auto& c : cases) {
        controller->TotalSize = c.total;
        controller->TotalSizeDown = c.down;
        runTick(c.bytes);
        EXPECT_EQ(controller->SpeedNetwork, c.bytes);
        EXPECT_EQ(textOf(speed), c.speed) << c.total;
        EXPECT_EQ(textOf(waitTime), c.left) << c.total;
    }
    engine.step();  // nothing arrived since the tick
    EXPECT_EQ(textOf(speed), "");
    EXPECT_EQ(textOf(waitTime), "");
}

TEST_F(StartScreenHooks, ASpeedOfZeroAddsASecondAtEachTick) {
    controller->TotalSize = 1000;
    controller->WaitTime = 5;
    for (int tick = 0; tick < 3; ++tick) runTick(0);
    EXPECT_EQ(controller->WaitTime, 8);
    EXPECT_EQ(textOf(waitTime), "Wait Time: 00:00:08");
}

TEST_F(StartScreenHooks, AFilesProgressShowsItsSizesAndItsShare) {
    EnglishNumbers english;
    const struct {
        double fileDown, fileSize, total, totalDown;
        std::string file, totalText, percentText;
    } cases[] = {
        {512, 1024, 4096, 2048, "File Size: 512.0 bytes / 1.0 KB", "Total Size: 2.0 KB / 4.0 KB",
         "50 %"},
        {-1, 1024, -1, -1, "File Size: 0 / 1.0 KB", "x", "x"},
        {-1, -1, 4096, -1, "x", "Total Size: 0 / 4.0 KB", "x"},
        {0, 0, -1, -1, "File Size: 0.0 bytes / 0.0 bytes", "x", "x"},  // an empty file has no share
        {1, 8, -1, -1, "File Size: 1.0 bytes / 8.0 bytes", "x",
         "12 %"},  // 12.5 goes to the even 12
    };
    for (const auto& c : cases) {
        for (const auto* text : {&fileSize, &totalSize, &percent}) (*text)->setText("x");
        controller->updateUI("Dowloading...", c.fileDown, c.fileSize, c.total, c.totalDown);
        EXPECT_EQ(textOf(status), "Dowloading...");
        EXPECT_EQ(textOf(fileSize), c.file) << c.fileDown << "/" << c.fileSize;
        EXPECT_EQ(textOf(totalSize), c.totalText) << c.total;
        EXPECT_EQ(textOf(percent), c.percentText) << c.fileDown << "/" << c.fileSize;
    }
    controller->ResetUI();
    for (const auto* text : {&fileSize, &totalSize, &percent, &speed, &waitTime})
        EXPECT_EQ(textOf(*text), "");
    EXPECT_EQ(textOf(status), "Dowloading...") << "the status line stays";
}

TEST_F(StartScreenHooks, TheOfflineNoticeOffersRetryAndQuit) {
    const struct {
        bool retry;
        bool quit;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        engine::sdk::resetServices();
        controller->WaitRetryConnect = true;
        engine::sdk::Reachability::set(engine::sdk::NetworkReachability::NotReachable);
        engine.runFor(1.2);
        EXPECT_FALSE(manager->NotiDisconnect->activeSelf());
        engine.runFor(10.0);
        ASSERT_TRUE(manager->NotiDisconnect->activeSelf());
        auto* dialog = manager->NotiDisconnect->getComponent<DialogConfirm>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->textNoti, GameManager::Translate("ERR_C6"));
        engine::sdk::Reachability::reset();
        engine.step();
        EXPECT_FALSE(controller->isDisconect);
        EXPECT_TRUE(manager->NotiDisconnect->activeSelf()) << "only the retry hides it";
        if (c.retry) dialog->OnTouchConfirm();
        if (c.quit) dialog->OnTouchCancle();
        EXPECT_EQ(controller->WaitRetryConnect, !c.retry);
        EXPECT_EQ(manager->NotiDisconnect->activeSelf(), !c.retry);
        EXPECT_EQ(engine::sdk::services().device.quitRequested(), c.quit);
        manager->NotiDisconnect->setActive(false);
    }
}

TEST_F(StartScreenHooks, AnAnnouncedUpdateIsStartedAndInstalledWhileTheScreenIsEnabled) {
    auto& update = engine::sdk::services().inAppUpdate;
    controller->setEnabled(false);
    update.announceUpdate();
    engine.step(3);
    EXPECT_EQ(update.completions(), 0) << "a disabled screen does not listen";
    controller->setEnabled(true);
    update.announceUpdate();
    engine.step(3);
    EXPECT_EQ(update.completions(), 1);
}

}  // namespace
