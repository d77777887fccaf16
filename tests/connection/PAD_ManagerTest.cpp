// Asset-pack stages: registration by label, a failed pack retried a bounded number of times,
// the cellular-data question asked once.
#include <gtest/gtest.h>

#include <filesystem>

#include "connection/AssetManager.h"
#include "connection/PAD_Manager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/Sdk.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"
#include "support/ZipBuilder.h"

namespace {

using testing_support::ScopedLogCapture;

class PAD_ManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The pump runs as a frame service, so packs make progress only while a test runs the
        // engine. A stage started without running frames afterwards gets no further than its first
        // step.
        engine::Engine::addService(engine::FramePhase::DrainInbound, "asset packs",
                                   [] { packs().pump(); });
        packs().setPackFolder(folder.path());
        manager = engine::GameObject::create("PAD")->addComponent<PAD_Manager>();
    }
    void TearDown() override {
        // The opened packs sit in a static map and the services are shared by the tests; left as
        // they are, packs from one test would count as already open in the next.
        AssetManager::dicsAsset.clear();
        engine::sdk::resetServices();
    }
    static engine::sdk::AssetPacks& packs() { return engine::sdk::services().assetPacks; }
    void writePack(const std::string& label) const {
        // ASSERT_TRUE returns from this helper only, so after a failed write the test is marked
        // failed but carries on.
        ASSERT_TRUE(
            testing_support::writeZip(folder.path() / (label + ".zip"), {{"a.txt", label}}));
    }
    // A label left out has no zip in the pack folder, which is how the tests make its load fail
    // until writePack adds it.
    void writeAllBut(const std::string& missing) const {
        for (const std::string label : PAD_Manager::kPackLabels)
            if (label != missing) writePack(label);
    }

    testing_support::ScopedTempFolder folder;
    PAD_Manager* manager = nullptr;
};

TEST_F(PAD_ManagerTest, FirstStageOpensSixPacksAndASecondStartEndsAtOnce) {
    writeAllBut("");
    manager->Download_First();
    engine.runFor(2.0);
    ASSERT_TRUE(manager->AlreadyDataFirst);
    EXPECT_FLOAT_EQ(manager->GetPercentDownloadFirst(), 1.0f);
    EXPECT_EQ(AssetManager::dicsAsset.size(), PAD_Manager::kFirstPacks);
    EXPECT_TRUE(PAD_Manager::checkLoadAB("ondemand_tut_1"));
    // pad2 has its zip in the folder too, so it is absent because the first stage does not ask for
    // it, not because it failed.
    EXPECT_FALSE(PAD_Manager::checkLoadAB("pad2"));
    EXPECT_TRUE(manager->IsDownloaded_First());
    EXPECT_FALSE(manager->IsDownloaded_UpdateALL_PAD());

    // The flag is cleared by hand and no frame runs before it is read again, so only the call
    // itself can have set it.
    manager->AlreadyDataFirst = false;
    manager->Download_First();  // everything open: ends in its first step
    EXPECT_TRUE(manager->AlreadyDataFirst);
}

TEST_F(PAD_ManagerTest, AFailedPackIsRetriedAndTheStageEndsOnlyWhenItIsIn) {
    writeAllBut("pad3");
    ScopedLogCapture log;
    manager->Download_All(PAD_Manager::DownloadMode::NotTutorial);
    engine.runFor(3.0);
    EXPECT_FALSE(manager->AlreadyDataAll);
    EXPECT_LT(manager->GetPercentDownload(), 1.0f);
    EXPECT_TRUE(log.contains("Couldn't load bundle pad3"));
    EXPECT_FALSE(PAD_Manager::checkLoadAB("pad3"));

    // Download_All is not called again: the stage still running finds the new zip on a later try.
    writePack("pad3");
    engine.runFor(10.0);
    EXPECT_TRUE(manager->AlreadyDataAll);
    EXPECT_TRUE(PAD_Manager::checkLoadAB("pad3"));
    // The first stage never ran here, so the map holds just the labels beyond the first
    // kFirstPacks.
    EXPECT_EQ(AssetManager::dicsAsset.size(),
              PAD_Manager::kPackLabels.size() - PAD_Manager::kFirstPacks);
}

TEST_F(PAD_ManagerTest, ALaterPackThatKeepsFailingIsSkippedAfterItsTriesAndTheStageEnds) {
    writeAllBut("pad2");
    ScopedLogCapture log;
    manager->Download_All(PAD_Manager::DownloadMode::NotTutorial);
    engine.runFor(5.0);
    EXPECT_FALSE(manager->AlreadyDataAll);  // still retrying, the later packs wait
    EXPECT_FALSE(PAD_Manager::checkLoadAB("ondemand_hero_banished"));

    // Twice the longest retry wait for each of the pack's tries leaves room for the tries and for
    // the packs queued behind it.
    engine.runFor(2.0 * PAD_Manager::kMaxRetrySeconds * PAD_Manager::kPackTries);
    EXPECT_TRUE(manager->AlreadyDataAll);
    // Each failed try logs one line, so counting the lines counts the tries and catches both
    // giving up early and retrying without end.
    EXPECT_EQ(log.countContaining("Couldn't load bundle pad2"), PAD_Manager::kPackTries);
    EXPECT_FALSE(PAD_Manager::checkLoadAB("pad2"));
    EXPECT_TRUE(PAD_Manager::checkLoadAB("pad3"));  // the packs after it still came in
}

TEST_F(PAD_ManagerTest, AWifiWaitAsksTheCellularQuestionOnce) {
    writeAllBut("");
    packs().scriptWaitForWifi("pad2");
    packs().scriptWaitForWifi("pad3");
    // The answer is scripted before the stage starts, so it is ready when the first waiting pack
    // raises the question; the second pack goes on under the same answer.
    packs().scriptCellularAnswer(true);
    manager->Download_All(PAD_Manager::DownloadMode::NotTutorial);
    engine.runFor(3.0);
    EXPECT_TRUE(manager->AlreadyDataAll);
    EXPECT_EQ(packs().confirmationsShown(), 1);
    EXPECT_TRUE(manager->isCellularConfirmationActive);
}

}  // namespace
