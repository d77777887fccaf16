#include <gtest/gtest.h>

#include <string>

#include "data/CacheManager.h"
#include "platform/config/BuildConfig.h"
#include "platform/net/ParamArray.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

namespace {

/// A recording stand-in: its JSON text is what the battle's recording gives.
struct Recording {
    std::string text;
    std::string toJson() const { return text; }
};

constexpr const char* kRecording =
    R"({"queueTT":[0,1,2],"queuePuzzle":[{"b":[1,2]}],"MovePuzzle_Fighting":["{\"m\":1}"],)"
    R"("ReqSkill":[],"InitPackage":"{\"join\":true}"})";

class ReplayFiles : public ::testing::Test {
protected:
    void SetUp() override {
        engine::storage::setDataFolder(folder.path());
        engine::ParamObject keys;
        keys.putText("pass_phrase", "tst123");
        keys.putText("salt", "0123456789abc");
        engine::config::replaceForTests("settings_file", keys);
    }
    void TearDown() override {
        engine::config::reset();
        engine::storage::setDataFolder({});
    }
    std::filesystem::path replayFolder() const { return folder.path() / "DataServer" / "Replay"; }
    testing_support::ScopedTempFolder folder;
};

void expectRecording(const std::optional<engine::ParamObject>& replay) {
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->getText("InitPackage"), R"({"join":true})");
    EXPECT_EQ(replay->getIntArray("queueTT"), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(replay->getTextArray("MovePuzzle_Fighting"),
              (std::vector<std::string>{R"({"m":1})"}));
    EXPECT_EQ(replay->getArray("queuePuzzle").size(), 1u);
}

TEST_F(ReplayFiles, AReplayIsWrittenAsPlainJsonAndReadBack) {
    ASSERT_TRUE(CacheManager::CreateAndSet(Recording{kRecording}, "Replay", "B1234", false));
    EXPECT_EQ(*engine::files::readText(replayFolder() / "B1234"), kRecording);
    expectRecording(CacheManager::GetSFSObject("Replay", "B1234", false));
    // The replay player passes the folder's full path.
    expectRecording(CacheManager::GetSFSObject(replayFolder().string(), "B1234", false));
}

TEST_F(ReplayFiles, ARecordStoredAsAJsonStringReadsLikeTheObject) {
    engine::ParamArray wrapper;
    wrapper.addText(kRecording);
    std::string asString = wrapper.toJson();  // ["..."]
    asString = asString.substr(1, asString.size() - 2);
    ASSERT_TRUE(CacheManager::CreateFileArenaRecord(asString, "Replay", "R77", false));
    expectRecording(CacheManager::GetSFSObject("Replay", "R77", false));
}

TEST_F(ReplayFiles, NamesThatAreNotPlainAreRefusedAndNothingIsWritten) {
    for (const char* name : {"", "..", "../escape", "a/b", "/tmp/abs", "a\\b", "."}) {
        testing_support::ScopedLogCapture logs;
        EXPECT_FALSE(CacheManager::CreateAndSet(Recording{kRecording}, "Replay", name, false))
            << name;
        EXPECT_FALSE(CacheManager::CreateFileArenaRecord(kRecording, "Replay", name, false))
            << name;
        EXPECT_FALSE(CacheManager::GetSFSObject("Replay", name, false)) << name;
        EXPECT_GE(logs.errors(), 3) << name;
    }
    const auto listed = engine::files::listFolder(replayFolder());
    ASSERT_TRUE(listed);
    EXPECT_TRUE(listed->empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "DataServer" / "escape"));
}

TEST_F(ReplayFiles, MissingOrBrokenFilesReadAsNothing) {
    testing_support::ScopedLogCapture logs;
    EXPECT_FALSE(CacheManager::GetSFSObject("Replay", "absent", false));
    ASSERT_TRUE(CacheManager::CreateFileArenaRecord("{\"cut", "Replay", "broken", false));
    EXPECT_FALSE(CacheManager::GetSFSObject("Replay", "broken", false));
    EXPECT_EQ(logs.errors(), 2);
}

TEST_F(ReplayFiles, EncipheredFilesRoundTrip) {
    ASSERT_TRUE(CacheManager::CreateAndSet(Recording{kRecording}, "Replay", "sealed", true));
    EXPECT_FALSE(CacheManager::GetSFSObject("Replay", "sealed", false));
    expectRecording(CacheManager::GetSFSObject("Replay", "sealed", true));
}

TEST_F(ReplayFiles, TheBackgroundWriteUsesTheTextTakenWhenItWasAsked) {
    Recording recording{kRecording};
    auto written = CacheManager::CreateAndSetInBackground(recording, "Replay", "Puzzle_Test");
    recording.text = "changed after the call";
    ASSERT_TRUE(written.get());
    expectRecording(CacheManager::GetSFSObject("Replay", "Puzzle_Test", false));

    auto refused = CacheManager::CreateAndSetInBackground(recording, "Replay", "../up");
    EXPECT_FALSE(refused.get());
}

TEST_F(ReplayFiles, ALaterStoreUnderTheSameNameReplacesTheFile) {
    ASSERT_TRUE(CacheManager::CreateAndSet(Recording{R"({"InitPackage":"first"})"}, "Replay",
                                           "Puzzle_Test", false));
    ASSERT_TRUE(CacheManager::CreateAndSet(Recording{kRecording}, "Replay", "Puzzle_Test", false));
    expectRecording(CacheManager::GetSFSObject("Replay", "Puzzle_Test", false));
}

}  // namespace
