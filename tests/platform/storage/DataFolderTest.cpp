#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/ScopedTempFolder.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one scope and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) previous_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (previous_) {
            ::setenv(name_, previous_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(DataFolder, DefaultFollowsTheUsersDataHome) {
    const struct {
        const char* xdg;
        const char* home;
        fs::path expected;
    } cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/quorlith"},
        {nullptr, "/home/p", "/home/p/.local/share/quorlith"},
        {"", "/home/p", "/home/p/.local/share/quorlith"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/quorlith"},
        {nullptr, nullptr, "quorlith-data"},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
        const ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(engine::storage::defaultDataFolder(), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

TEST(DataFolder, ChosenFolderIsCreatedOnFirstUse) {
    testing_support::ScopedTempFolder temp;
    const fs::path chosen = temp / "nested" / "data";
    engine::storage::setDataFolder(chosen);
    EXPECT_FALSE(fs::exists(chosen));
    EXPECT_EQ(engine::storage::dataFolder(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_EQ(fs::status(chosen).permissions() & fs::perms::all, fs::perms::owner_all);

    const ScopedEnvironment xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
    engine::storage::setDataFolder({});
    EXPECT_EQ(engine::storage::dataFolder(), temp / "xdg" / "quorlith");
    EXPECT_TRUE(fs::is_directory(temp / "xdg" / "quorlith"));
    engine::storage::setDataFolder({});
}

TEST(DataFolder, AnExistingFolderOpenToOthersBecomesOwnerOnly) {
    testing_support::ScopedTempFolder temp;
    const fs::path chosen = temp / "old-data";
    fs::create_directories(chosen);
    fs::permissions(chosen, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                                fs::perms::group_exec | fs::perms::others_exec);
    engine::storage::setDataFolder(chosen);
    EXPECT_EQ(engine::storage::dataFolder(), chosen);
    EXPECT_EQ(fs::status(chosen).permissions() & fs::perms::all, fs::perms::owner_all);
    engine::storage::setDataFolder({});
}

TEST(DataFolder, RelativeChoiceIsFixedAgainstTheFolderOfThatTime) {
    testing_support::ScopedTempFolder temp;
    const fs::path before = fs::current_path();
    fs::current_path(temp.path());
    engine::storage::setDataFolder("rel");
    fs::current_path(before);
    EXPECT_EQ(engine::storage::dataFolder(), temp / "rel");
    engine::storage::setDataFolder({});
}

}  // namespace
