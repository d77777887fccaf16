#include "platform/storage/SafePath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::storage::Kind;
using engine::storage::resolveUnder;
using engine::storage::SafeFolder;

struct RefusedCase {
    std::string name;
    Kind kind;
};

class SafePathTest : public ::testing::Test {
protected:
    testing_support::ScopedTempFolder root;
    fs::path canonicalRoot() const { return fs::canonical(root.path()); }
};

TEST_F(SafePathTest, RefusesHostileNames) {
    const RefusedCase cases[] = {
        {"", Kind::PlainName},
        {"", Kind::RelativePath},
        {"..", Kind::PlainName},
        {".", Kind::PlainName},
        {"..", Kind::RelativePath},
        {"../outside", Kind::RelativePath},
        {"a/../../outside", Kind::RelativePath},
        {"a/../b", Kind::RelativePath},
        {"a/./b", Kind::RelativePath},
        {"a//b", Kind::RelativePath},
        {"a/", Kind::RelativePath},
        {"/etc/passwd", Kind::RelativePath},
        {"/etc/passwd", Kind::PlainName},
        {"//server/share", Kind::RelativePath},
        {"dir/file", Kind::PlainName},
        {"..\\outside", Kind::RelativePath},
        {"a\\b", Kind::PlainName},
        {std::string("a\0b", 3), Kind::PlainName},
        {std::string("dir/a\0/../b", 11), Kind::RelativePath},
    };
    for (const RefusedCase& c : cases) {
        testing_support::ScopedLogCapture log;
        EXPECT_FALSE(resolveUnder(root.path(), c.name, c.kind).has_value()) << "name: " << c.name;
        EXPECT_EQ(log.errors(), 1) << "name: " << c.name;
    }
}

TEST_F(SafePathTest, ResolvesWellFormedNamesBelowTheRoot) {
    const struct {
        std::string name;
        Kind kind;
        fs::path expected;
    } cases[] = {
        {"Cache", Kind::PlainName, "Cache"},
        {"b3c1-77..x", Kind::PlainName, "b3c1-77..x"},
        {"...", Kind::PlainName, "..."},
        {"Text/Hero.json", Kind::RelativePath, "Text/Hero.json"},
        {"deep/er/file.bin", Kind::RelativePath, "deep/er/file.bin"},
        {"C:evil", Kind::PlainName, "C:evil"},
    };
    for (const auto& c : cases) {
        const auto resolved = resolveUnder(root.path(), c.name, c.kind);
        ASSERT_TRUE(resolved.has_value()) << c.name;
        EXPECT_EQ(*resolved, canonicalRoot() / c.expected) << c.name;
    }
    EXPECT_EQ(resolveUnder(root.path() / "", "x", Kind::PlainName), canonicalRoot() / "x");
}

TEST_F(SafePathTest, ResolvesNamesThroughFoldersAndFilesThatExist) {
    fs::create_directories(root / "Text" / "CFG");
    std::ofstream(root / "Text" / "CFG" / "Hero.json") << "{}";
    for (const std::string name :
         {"Text/CFG/Hero.json", "Text/CFG", "Text/CFG/new.json", "Text/CFG/Hero.json/inside"}) {
        const auto resolved = resolveUnder(root.path(), name, Kind::RelativePath);
        ASSERT_TRUE(resolved.has_value()) << name;
        EXPECT_EQ(*resolved, canonicalRoot() / name) << name;
    }
}

TEST_F(SafePathTest, RefusesANameThatLeavesThroughALinkInsideTheRoot) {
    testing_support::ScopedTempFolder elsewhere;
    fs::create_directory_symlink(elsewhere.path(), root / "link");
    fs::create_symlink(elsewhere / "target", root / "filelink");
    testing_support::ScopedLogCapture log;
    EXPECT_FALSE(resolveUnder(root.path(), "link/file", Kind::RelativePath));
    EXPECT_FALSE(resolveUnder(root.path(), "link", Kind::PlainName));
    EXPECT_FALSE(resolveUnder(root.path(), "filelink", Kind::PlainName));
    EXPECT_EQ(log.errors(), 3);
}

TEST_F(SafePathTest, FollowsALinkThatStaysInsideTheRoot) {
    fs::create_directory(root / "real");
    fs::create_directory_symlink(root / "real", root / "alias");
    const auto resolved = resolveUnder(root.path(), "alias/file", Kind::RelativePath);
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(*resolved, canonicalRoot() / "real" / "file");
}

TEST_F(SafePathTest, WorksWhenTheRootItselfIsReachedThroughALink) {
    testing_support::ScopedTempFolder holder;
    fs::create_directory_symlink(root.path(), holder / "rootlink");
    const auto resolved = resolveUnder(holder / "rootlink", "file", Kind::PlainName);
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(*resolved, canonicalRoot() / "file");
}

TEST_F(SafePathTest, AFolderNormalisedOnceResolvesAsResolveUnderDoes) {
    testing_support::ScopedTempFolder elsewhere;
    fs::create_directories(root / "Text" / "CFG");
    fs::create_directory(root / "real");
    fs::create_directory_symlink(root / "real", root / "alias");
    fs::create_directory_symlink(elsewhere.path(), root / "link");
    const SafeFolder folder(root.path());
    ASSERT_TRUE(folder.valid());
    const RefusedCase cases[] = {
        {"Text/CFG/Hero.json", Kind::RelativePath},
        {"alias/file", Kind::RelativePath},
        {"link/file", Kind::RelativePath},
        {"../outside", Kind::RelativePath},
        {"dir/file", Kind::PlainName},
        {"Cache", Kind::PlainName},
    };
    for (const RefusedCase& c : cases) {
        testing_support::ScopedLogCapture log;
        const auto once = folder.resolve(c.name, c.kind);
        const int onceErrors = log.errors();
        EXPECT_EQ(once, resolveUnder(root.path(), c.name, c.kind)) << c.name;
        EXPECT_EQ(log.errors(), 2 * onceErrors) << c.name;
    }
}

TEST_F(SafePathTest, AFolderNormalisedOnceSeesLinksMadeInsideItLater) {
    const SafeFolder folder(root.path());
    testing_support::ScopedTempFolder elsewhere;
    fs::create_directory_symlink(elsewhere.path(), root / "late");
    testing_support::ScopedLogCapture log;
    EXPECT_FALSE(folder.resolve("late/file", Kind::RelativePath));
    EXPECT_EQ(log.errors(), 1);
}

TEST_F(SafePathTest, AFolderReadsTheFilesItResolvesAndLogsWhatResolveLogs) {
    const SafeFolder folder(root.path());  // made before the files: links made later are seen
    testing_support::ScopedTempFolder elsewhere;
    const auto write = [](const fs::path& file, std::string_view text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    };
    write(root / "Text" / "CFG" / "Hero.json", R"({"a":1})");
    write(root / "real" / "file", "inside");
    write(elsewhere / "file", "secret");
    write(elsewhere / "target", "secret");
    fs::create_directory_symlink(root / "real", root / "alias");
    fs::create_directory_symlink(elsewhere.path(), root / "link");
    fs::create_symlink(elsewhere / "target", root / "filelink");
    fs::create_symlink(root / "nothing", root / "dangling");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);  // opening it must not block

    struct ReadCase {
        std::string name;
        Kind kind;
        std::optional<std::string> text;  // nullopt: no file
    };
    const ReadCase cases[] = {
        {"Text/CFG/Hero.json", Kind::RelativePath, R"({"a":1})"},
        {"alias/file", Kind::RelativePath, "inside"},
        {"real/file", Kind::RelativePath, "inside"},
        {"link/file", Kind::RelativePath, std::nullopt},
        {"filelink", Kind::PlainName, std::nullopt},
        {"dangling", Kind::PlainName, std::nullopt},
        {"Text/CFG", Kind::RelativePath, std::nullopt},
        {"pipe", Kind::PlainName, std::nullopt},
        {"missing.json", Kind::PlainName, std::nullopt},
        {"Text/missing/Hero.json", Kind::RelativePath, std::nullopt},
        {"Text/CFG/Hero.json/more", Kind::RelativePath, std::nullopt},
        {"../outside", Kind::RelativePath, std::nullopt},
        {"/etc/hostname", Kind::RelativePath, std::nullopt},
        {"Text\\CFG", Kind::RelativePath, std::nullopt},
        {"real/file", Kind::PlainName, std::nullopt},
    };
    for (const ReadCase& c : cases) {
        testing_support::ScopedLogCapture log;
        const auto resolved = folder.resolve(c.name, c.kind);
        const int resolveErrors = log.errors();
        const auto read = folder.readText(c.name, c.kind, 64);
        EXPECT_EQ(log.errors(), 2 * resolveErrors) << c.name;
        if (!c.text) {
            EXPECT_FALSE(read.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(resolved.has_value()) << c.name;
        ASSERT_TRUE(read.has_value()) << c.name;
        ASSERT_TRUE(*read) << c.name << ": " << read->error;
        EXPECT_EQ(**read, *c.text) << c.name;
        EXPECT_GE((*read)->capacity() - (*read)->size(), 64u) << c.name;
    }
}

}  // namespace
