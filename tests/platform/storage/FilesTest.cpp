#include "platform/storage/Files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ScopedTempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace engine::files;

class FilesTest : public ::testing::Test {
protected:
    testing_support::ScopedTempFolder folder;
};

TEST_F(FilesTest, WriteAtomicReplacesTheWholeFileAndLeavesNoTemporary) {
    const fs::path file = folder / "settings";
    ASSERT_TRUE(writeAtomic(file, std::string_view("a longer first content")));
    const std::vector<std::uint8_t> second{0x00, 0xff, 0x10, 0x00};
    ASSERT_TRUE(writeAtomic(file, second));
    const auto bytes = readBytes(file);
    ASSERT_TRUE(bytes) << bytes.error;
    EXPECT_EQ(*bytes, second);
    const auto entries = listFolder(folder.path());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].name, "settings");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

TEST_F(FilesTest, FailedWriteKeepsTheOldContentAndSaysWhy) {
    const fs::path file = folder / "keep";
    ASSERT_TRUE(writeAtomic(file, std::string_view("old")));
    // A folder where the temporary file should go makes the write fail before any rename.
    const FileStatus missingFolder =
        writeAtomic(folder / "no" / "such" / "file", std::string_view("x"));
    EXPECT_FALSE(missingFolder);
    EXPECT_NE(missingFolder.error.find("no/such/file"), std::string::npos) << missingFolder.error;
    fs::create_directory(folder / "dir");
    EXPECT_FALSE(writeAtomic(folder / "dir", std::string_view("over a folder")));
    EXPECT_TRUE(fs::is_directory(folder / "dir"));
    EXPECT_EQ(*readText(file), "old");
    EXPECT_EQ(listFolder(folder.path())->size(), 2u);  // no temporary left behind
}

TEST_F(FilesTest, ListingSkipsTemporariesOfInterruptedWrites) {
    for (const char* name :
         {".record.tmp-a1B2c3", "record", ".hidden", "x.tmp-a1B2c3", ".tmp-a1B2c3"}) {
        ASSERT_TRUE(writeAtomic(folder / name, std::string_view("x"))) << name;
    }
    const auto entries = listFolder(folder.path());
    ASSERT_TRUE(entries);
    std::vector<std::string> names;
    for (const FolderEntry& entry : *entries) names.push_back(entry.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{".hidden", ".tmp-a1B2c3", "record", "x.tmp-a1B2c3"}));
}

TEST_F(FilesTest, ReadReportsMissingFilesAndFolders) {
    const auto missing = readText(folder / "absent");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("absent"), std::string::npos);
    EXPECT_FALSE(readBytes(folder.path()));
    std::ofstream(folder / "empty").flush();
    const auto empty = readText(folder / "empty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST_F(FilesTest, ReadTextGivesTheWholeFileAndTheSpareCapacityAskedFor) {
    // Sizes around the read step and the spare, where a sized read must still find the end.
    for (const std::size_t size :
         {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{4095}, std::size_t{4096},
          std::size_t{4097}, std::size_t{100000}}) {
        std::string content(size, '\0');
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>('a' + i % 26);
        ASSERT_TRUE(writeAtomic(folder / "text", std::string_view(content)));
        for (const std::size_t spare : {std::size_t{0}, std::size_t{64}}) {
            const auto text = readText(folder / "text", spare);
            ASSERT_TRUE(text) << size << " " << text.error;
            EXPECT_EQ(*text, content) << size << " spare " << spare;
            EXPECT_GE(text->capacity() - text->size(), spare) << size;
        }
        const auto bytes = readBytes(folder / "text");
        ASSERT_TRUE(bytes) << size;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content) << size;
    }
}

TEST_F(FilesTest, ReadOpenTextReadsFromWhereTheFileIsAndLeavesItOpen) {
    ASSERT_TRUE(writeAtomic(folder / "text", std::string_view("header:body")));
    const int fd = ::open((folder / "text").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    char header[7];
    ASSERT_EQ(::read(fd, header, sizeof(header)), 7);
    const auto rest = readOpenText(fd, folder / "text", 64);
    ASSERT_TRUE(rest) << rest.error;
    EXPECT_EQ(*rest, "body");
    EXPECT_GE(rest->capacity() - rest->size(), 64u);
    EXPECT_EQ(::close(fd), 0);  // still open
    const auto closed = readOpenText(fd, folder / "text");
    EXPECT_FALSE(closed);
    EXPECT_NE(closed.error.find("text"), std::string::npos);
}

TEST_F(FilesTest, MakeFoldersListAndRemove) {
    EXPECT_TRUE(makeFolders(folder / "a" / "b" / "c"));
    EXPECT_TRUE(makeFolders(folder / "a" / "b"));
    ASSERT_TRUE(writeAtomic(folder / "a" / "z.txt", std::string_view("z")));
    ASSERT_TRUE(writeAtomic(folder / "a" / "m.txt", std::string_view("m")));
    EXPECT_FALSE(makeFolders(folder / "a" / "z.txt"));

    const auto entries = listFolder(folder / "a");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0].name, "b");
    EXPECT_TRUE((*entries)[0].isFolder);
    EXPECT_EQ((*entries)[1].name, "m.txt");
    EXPECT_FALSE((*entries)[1].isFolder);
    EXPECT_EQ((*entries)[2].name, "z.txt");
    EXPECT_FALSE(listFolder(folder / "none"));

    EXPECT_TRUE(removeFile(folder / "a" / "m.txt"));
    EXPECT_FALSE(fs::exists(folder / "a" / "m.txt"));
    EXPECT_TRUE(removeFile(folder / "a" / "m.txt"));  // already gone
    EXPECT_FALSE(removeFile(folder / "a" / "b"));
    EXPECT_TRUE(fs::is_directory(folder / "a" / "b"));
}

}  // namespace
