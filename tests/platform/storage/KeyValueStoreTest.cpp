#include "platform/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::storage::KeyValueStore;

class KeyValueStoreTest : public ::testing::Test {
protected:
    testing_support::ScopedTempFolder folder;
    fs::path file() const { return folder / "prefs.sqlite"; }
};

TEST_F(KeyValueStoreTest, TypedValuesWithDefaults) {
    KeyValueStore store(file());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.getInt("missing", 7), 7);
    EXPECT_EQ(store.getFloat("missing", 1.75f), 1.75f);
    EXPECT_EQ(store.getString("missing", "none"), "none");
    EXPECT_FALSE(store.hasKey("missing"));

    store.setInt("heroBagSize", -2147483647 - 1);
    store.setFloat("musicVolume", 0.3f);
    store.setString("language", std::string("fr\0ench", 7));
    EXPECT_EQ(store.getInt("heroBagSize"), -2147483647 - 1);
    EXPECT_EQ(store.getFloat("musicVolume"), 0.3f);
    EXPECT_EQ(store.getString("language"), std::string("fr\0ench", 7));

    // A value read as another type gives the caller's default, as a missing one does.
    EXPECT_EQ(store.getFloat("heroBagSize", 9.5f), 9.5f);
    EXPECT_EQ(store.getString("musicVolume", "x"), "x");
    EXPECT_EQ(store.getInt("language", 3), 3);

    store.setString("heroBagSize", "now text");
    EXPECT_EQ(store.getInt("heroBagSize", 1), 1);
    EXPECT_EQ(store.getString("heroBagSize"), "now text");
}

TEST_F(KeyValueStoreTest, StoreFileIsReadableByItsOwnerOnly) {
    // A store left readable by everyone by an older build is narrowed too.
    ASSERT_TRUE(engine::files::writeAtomic(folder / "old.sqlite", std::string_view()));
    for (const fs::path& path : {file(), folder / "old.sqlite"}) {
        KeyValueStore store(path);
        store.setString("loginToken", "secret");
        store.save();
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << path;
    }
}

TEST_F(KeyValueStoreTest, ValuesAndDeletionsSurviveReopening) {
    {
        KeyValueStore store(file());
        store.setInt("first_server", 12);
        store.setFloat("SoundVolume", 0.125f);
        store.setFloat("myTimeScale", 2.0f);
        store.setString("loginToken", "t-1");
        store.setString("loginToken", "t-2");
        store.setInt(std::string("nul\0key", 7), 3);
        store.setInt("gone", 1);
        store.deleteKey("gone");
        store.deleteKey("never-there");
        store.save();
    }
    {
        KeyValueStore store(file());
        EXPECT_EQ(store.getInt("first_server"), 12);
        EXPECT_EQ(store.getFloat("SoundVolume"), 0.125f);
        EXPECT_EQ(store.getFloat("myTimeScale"), 2.0f);
        EXPECT_EQ(store.getString("loginToken"), "t-2");
        EXPECT_FALSE(store.hasKey("gone"));
        EXPECT_EQ(store.getInt(std::string("nul\0key", 7)), 3);
        EXPECT_FALSE(store.hasKey("nul"));
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("first_server"));
    }
    KeyValueStore store(file());
    EXPECT_FALSE(store.hasKey("first_server"));
    EXPECT_FALSE(store.hasKey("loginToken"));
}

TEST_F(KeyValueStoreTest, ValuesSurviveAProcessKilledBeforeSave) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore store(file());
        store.setInt("PlayGame_Auto", 1);
        store.setString("language", "vi");
        store.setFloat("musicVolume", 0.5f);
        ::_exit(store.persistent() ? 0 : 3);  // no save, no destructor, no flush at exit
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    KeyValueStore store(file());
    EXPECT_EQ(store.getInt("PlayGame_Auto"), 1);
    EXPECT_EQ(store.getString("language"), "vi");
    EXPECT_EQ(store.getFloat("musicVolume"), 0.5f);
}

TEST_F(KeyValueStoreTest, UnreadableFileGivesDefaultsAndIsKeptAside) {
    const std::string garbage(4096, 'G');
    ASSERT_TRUE(engine::files::writeAtomic(file(), garbage));
    {
        testing_support::ScopedLogCapture log;
        KeyValueStore store(file());
        EXPECT_GE(log.errors(), 1);
        EXPECT_EQ(store.getInt("heroBagSize", 40), 40);
        EXPECT_TRUE(store.persistent());
        store.setInt("heroBagSize", 50);
    }
    EXPECT_EQ(*engine::files::readText(folder / "prefs.sqlite.unreadable"), garbage);
    KeyValueStore reopened(file());
    EXPECT_EQ(reopened.getInt("heroBagSize"), 50);
}

TEST_F(KeyValueStoreTest, WithoutAUsableFileValuesLiveInMemory) {
    testing_support::ScopedLogCapture log;
    KeyValueStore store(folder / "no-such-folder" / "prefs.sqlite");
    EXPECT_FALSE(store.persistent());
    EXPECT_GE(log.errors(), 1);
    store.setInt("upgradeBagCount", 4);
    EXPECT_EQ(store.getInt("upgradeBagCount"), 4);
    EXPECT_FALSE(fs::exists(folder / "no-such-folder"));
}

// Runs SQL on the store file directly, as a damaged or foreign writer would.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);
}

TEST_F(KeyValueStoreTest, MalformedEntriesAreSkippedAndTheRestLoads) {
    KeyValueStore(file()).setInt("good", 1);
    runSql(file(),
           "INSERT INTO prefs VALUES('textAsInt', 0, 'x'), ('huge', 0, 9999999999), "
           "('unknownKind', 7, 1), ('textAsFloat', 1, 'x'), ('wholeFloat', 1, 2)");
    testing_support::ScopedLogCapture log;
    KeyValueStore store(file());
    EXPECT_EQ(log.errors(), 4);
    EXPECT_EQ(store.getInt("good"), 1);
    EXPECT_EQ(store.getFloat("wholeFloat"), 2.0f);
    for (const char* key : {"textAsInt", "huge", "unknownKind", "textAsFloat"})
        EXPECT_FALSE(store.hasKey(key)) << key;
}

TEST_F(KeyValueStoreTest, AFileFromANewerFormatIsReadButNeverChanged) {
    {
        KeyValueStore store(file());
        store.setInt("kept", 5);
    }
    runSql(file(), "PRAGMA user_version=2");
    {
        testing_support::ScopedLogCapture log;
        KeyValueStore store(file());
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(log.errors(), 1);
        EXPECT_EQ(store.getInt("kept"), 5);
        store.setInt("kept", 6);
        store.deleteAll();
    }
    testing_support::ScopedLogCapture log;
    EXPECT_EQ(KeyValueStore(file()).getInt("kept"), 5);
}

TEST(PlayerPrefs, StaticFacadeKeepsItsStoreInTheDataFolder) {
    testing_support::ScopedTempFolder folder;
    engine::storage::setDataFolder(folder.path());
    engine::PlayerPrefs::closeStore();
    engine::PlayerPrefs::SetFloat("musicVolume", 0.25f);
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::closeStore();
    EXPECT_TRUE(fs::exists(folder / "prefs.sqlite"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("musicVolume"));
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("musicVolume", 1.0f), 0.25f);
    engine::PlayerPrefs::DeleteKey("musicVolume");
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("musicVolume", 1.0f), 1.0f);
    engine::PlayerPrefs::closeStore();
    engine::storage::setDataFolder({});
}

}  // namespace
