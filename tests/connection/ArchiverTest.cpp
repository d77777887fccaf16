#include "connection/Archiver.h"

#include <gtest/gtest.h>

#include "platform/storage/Files.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"
#include "support/ZipBuilder.h"

namespace {

using testing_support::ScopedTempFolder;

std::string readOrEmpty(const std::filesystem::path& file) {
    return engine::files::readText(file).value.value_or("");
}

class ArchiverTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "out");
        ASSERT_TRUE(testing_support::writeZip(
            folder / "pack.zip",
            {{"Text/", ""}, {"Text/a.json", "A"}, {"b.txt", "B"}, {"../escape.txt", "X"}}));
    }
    ScopedTempFolder folder;
};

TEST_F(ArchiverTest, ExtractsEntriesAndSkipsOneThatWouldLeaveTheFolder) {
    std::filesystem::create_directories(folder / "out" / "Text");
    ASSERT_TRUE(engine::files::writeAtomic(folder / "out" / "Text" / "a.json", "old"));
    testing_support::ScopedLogCapture log;
    const auto status = Archiver::Decompress(folder / "pack.zip", folder / "out", true);
    EXPECT_TRUE(status) << status.error;
    EXPECT_EQ(readOrEmpty(folder / "out" / "Text" / "a.json"), "A");
    EXPECT_EQ(readOrEmpty(folder / "out" / "b.txt"), "B");
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.txt"));
    EXPECT_TRUE(log.contains("../escape.txt"));
}

TEST_F(ArchiverTest, AnEntryNameWithALineFeedIsLoggedOnOneEscapedLine) {
    ASSERT_TRUE(testing_support::writeZip(folder / "forged.zip",
                                          {{"../c\n12:00:00.000 error forged", "X"}}));
    testing_support::ScopedLogCapture log;
    (void)Archiver::Decompress(folder / "forged.zip", folder / "out", true);
    EXPECT_FALSE(log.contains("\n12:00:00.000 error forged"));
    EXPECT_GE(log.countContaining("../c\\n12:00:00.000 error forged"), 1);
}

TEST_F(ArchiverTest, WithoutOverwriteAnExistingFileFailsBeforeAnyWrite) {
    ASSERT_TRUE(engine::files::writeAtomic(folder / "out" / "b.txt", "mine"));
    const auto status = Archiver::Decompress(folder / "pack.zip", folder / "out", false);
    EXPECT_FALSE(status);
    EXPECT_EQ(readOrEmpty(folder / "out" / "b.txt"), "mine");
    EXPECT_FALSE(std::filesystem::exists(folder / "out" / "Text" / "a.json"));
}

TEST_F(ArchiverTest, RefusesBadArgumentsInOrder) {
    ASSERT_TRUE(engine::files::writeAtomic(folder / "plain.txt", "x"));
    ASSERT_TRUE(engine::files::writeAtomic(folder / "junk.zip", "not a zip at all"));
    struct Case {
        std::filesystem::path source, destination;
        std::string fragment;
    };
    const Case cases[] = {
        {"", folder / "out", "Source file path is null or empty."},
        {folder / "pack.zip", "", "Destination path is null or empty."},
        {folder / "none.zip", folder / "out", "Could not find file"},
        {folder / "out", folder / "out", "Source is a directory."},
        {folder / "pack.zip", folder / "absent", "Could not find a part of the path"},
        {folder / "pack.zip", folder / "plain.txt", "Destination is not a directory."},
        {folder / "junk.zip", folder / "out", "not a readable zip archive"},
    };
    testing_support::ScopedLogCapture log;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fragment);
        const auto status = Archiver::Decompress(test.source, test.destination, true);
        EXPECT_FALSE(status);
        EXPECT_NE(status.error.find(test.fragment), std::string::npos) << status.error;
    }
}

}  // namespace
