#include "platform/zip/Zip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/Files.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"
#include "support/ZipBuilder.h"

namespace {

namespace fs = std::filesystem;
using engine::zip::Archive;

using testing_support::makeZip;
using testing_support::ZipItem;

std::string text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

class ZipTest : public ::testing::Test {
protected:
    testing_support::ScopedTempFolder temp;
    fs::path target() const { return temp / "Data"; }
};

TEST_F(ZipTest, ListsFilesWithoutFoldersAndReadsThem) {
    const auto bytes = makeZip(temp.path(), {{"Text/", ""},
                                             {"Text/Hero.json", "[{\"id\":\"h1\"}]"},
                                             {"GameVersion.json", "[]"},
                                             {"empty.bin", ""}});
    const auto archive = Archive::openMemory(bytes);
    ASSERT_TRUE(archive);
    ASSERT_EQ(archive->entries().size(), 3u);
    EXPECT_EQ(archive->entries()[0].name, "Text/Hero.json");
    EXPECT_EQ(archive->entries()[0].size, 13u);
    EXPECT_EQ(archive->find("Text/"), nullptr);
    const auto* version = archive->find("GameVersion.json");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(text(*archive->read(*version)), "[]");
    EXPECT_EQ(text(*archive->read(archive->entries()[0])), "[{\"id\":\"h1\"}]");
    EXPECT_TRUE(archive->read(*archive->find("empty.bin"))->empty());

    // The same archive from a file.
    ASSERT_TRUE(engine::files::writeAtomic(temp / "Puzzle.zip", bytes));
    const auto fromFile = Archive::openFile(temp / "Puzzle.zip");
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->entries().size(), 3u);
}

TEST_F(ZipTest, ExtractAllWritesGoodEntriesAndRefusesThoseThatLeave) {
    const std::vector<std::string> hostile = {"../evil.txt", "Text/../../evil.txt",
                                              "/tmp/evil-abs.txt", "..\\evil.txt",
                                              "Text//double.txt"};
    std::vector<ZipItem> items{{"Text/Hero.json", "hero"}, {"deep/a/b/c.txt", "c"}};
    for (const std::string& name : hostile) items.push_back({name, "evil"});
    const auto archive = Archive::openMemory(makeZip(temp.path(), items));
    ASSERT_TRUE(archive);
    ASSERT_EQ(archive->entries().size(), items.size());

    testing_support::ScopedLogCapture log;
    const auto report = archive->extractAll(target());
    EXPECT_EQ(report.extracted, 2u);
    EXPECT_EQ(report.refused, hostile);
    EXPECT_TRUE(report.failed.empty());
    EXPECT_FALSE(report.complete());
    EXPECT_EQ(log.errors(), static_cast<int>(hostile.size()));

    EXPECT_EQ(*engine::files::readText(target() / "Text" / "Hero.json"), "hero");
    EXPECT_EQ(*engine::files::readText(target() / "deep" / "a" / "b" / "c.txt"), "c");
    EXPECT_FALSE(fs::exists(temp / "evil.txt"));
    EXPECT_FALSE(fs::exists("/tmp/evil-abs.txt"));
}

TEST_F(ZipTest, RefusesAnEntryThatWouldFollowALinkOutOfTheFolder) {
    testing_support::ScopedTempFolder outside;
    fs::create_directories(target());
    fs::create_directory_symlink(outside.path(), target() / "Text");
    const auto archive = Archive::openMemory(makeZip(temp.path(), {{"Text/Hero.json", "hero"}}));
    ASSERT_TRUE(archive);
    testing_support::ScopedLogCapture log;
    EXPECT_FALSE(archive->extract(archive->entries()[0], target()));
    EXPECT_EQ(log.errors(), 1);
    EXPECT_FALSE(fs::exists(outside / "Hero.json"));
}

TEST_F(ZipTest, ExtractReplacesAnExistingFile) {
    fs::create_directories(target());
    ASSERT_TRUE(engine::files::writeAtomic(target() / "GameVersion.json",
                                           std::string_view("old and longer")));
    const auto archive = Archive::openMemory(makeZip(temp.path(), {{"GameVersion.json", "new"}}));
    ASSERT_TRUE(archive);
    EXPECT_TRUE(archive->extractAll(target()).complete());
    EXPECT_EQ(*engine::files::readText(target() / "GameVersion.json"), "new");
}

TEST_F(ZipTest, DamagedInputIsReportedNotTrusted) {
    const std::string content = "content whose bytes we damage";
    auto bytes = makeZip(temp.path(), {{"a.txt", content}, {"b.txt", "fine"}});
    const auto at = std::search(bytes.begin(), bytes.end(), content.begin(), content.end());
    ASSERT_NE(at, bytes.end());
    *at ^= 0x20;  // the stored CRC no longer matches
    testing_support::ScopedLogCapture log;
    const auto archive = Archive::openMemory(bytes);
    ASSERT_TRUE(archive);
    EXPECT_FALSE(archive->read(*archive->find("a.txt")));
    EXPECT_EQ(log.errors(), 1);
    const auto report = archive->extractAll(target());
    EXPECT_EQ(report.failed, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(report.extracted, 1u);
    EXPECT_FALSE(fs::exists(target() / "a.txt"));

    const auto good = makeZip(temp.path(), {{"a.txt", content}});
    const std::vector<std::vector<std::uint8_t>> unreadable = {
        {},
        std::vector<std::uint8_t>(100, 0x41),
        std::vector<std::uint8_t>(good.begin(),
                                  good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
    };
    for (const auto& input : unreadable) EXPECT_FALSE(Archive::openMemory(input)) << input.size();
    EXPECT_FALSE(Archive::openFile(temp / "missing.zip"));
    ASSERT_TRUE(engine::files::writeAtomic(temp / "empty.zip", std::string_view()));
    EXPECT_FALSE(Archive::openFile(temp / "empty.zip"));
}

TEST_F(ZipTest, AllOrNothingExtractionLeavesNothingOfADamagedArchive) {
    const std::string content = "content whose bytes we damage";
    auto bytes = makeZip(temp.path(), {{"b.txt", "fine"}, {"Text/a.txt", content}});
    const auto at = std::search(bytes.begin(), bytes.end(), content.begin(), content.end());
    ASSERT_NE(at, bytes.end());
    *at ^= 0x20;
    ASSERT_TRUE(engine::files::makeFolders(target()));
    ASSERT_TRUE(engine::files::writeAtomic(target() / "b.txt", std::string_view("old")));
    testing_support::ScopedLogCapture log;
    const auto damaged = Archive::openMemory(bytes);
    ASSERT_TRUE(damaged);
    const auto report = damaged->extractAllOrNothing(target());
    EXPECT_EQ(report.failed, std::vector<std::string>{"Text/a.txt"});
    EXPECT_EQ(report.extracted, 0u);
    EXPECT_EQ(*engine::files::readText(target() / "b.txt"), "old");
    EXPECT_FALSE(fs::exists(target() / "Text"));
    // Nor is its staging folder left beside the target.
    for (const auto& entry : fs::directory_iterator(temp.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".Data")) << entry.path();

    const auto whole = Archive::openMemory(
        makeZip(temp.path(), {{"b.txt", "new"}, {"Text/a.txt", content}, {"../evil.txt", "x"}}));
    ASSERT_TRUE(whole);
    const auto done = whole->extractAllOrNothing(target());
    EXPECT_TRUE(done.failed.empty());
    EXPECT_EQ(done.refused, std::vector<std::string>{"../evil.txt"});
    EXPECT_EQ(done.extracted, 2u);
    EXPECT_EQ(*engine::files::readText(target() / "b.txt"), "new");
    EXPECT_EQ(*engine::files::readText(target() / "Text" / "a.txt"), content);
    EXPECT_FALSE(fs::exists(temp / "evil.txt"));
}

TEST_F(ZipTest, ReadRefusesEntriesLargerThanTheLimit) {
    const auto archive =
        Archive::openMemory(makeZip(temp.path(), {{"big.bin", std::string(1000, 'x')}}));
    ASSERT_TRUE(archive);
    testing_support::ScopedLogCapture log;
    EXPECT_FALSE(archive->read(archive->entries()[0], 999));
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(archive->read(archive->entries()[0], 1000)->size(), 1000u);
}

}  // namespace
