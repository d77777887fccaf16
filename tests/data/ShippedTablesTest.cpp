// The shipped tables are parsed at start-up without the checks outside text gets (limits,
// repeated keys, integer range): each one must pass them here, and read the same either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TableFixture.h"
#include "platform/net/ParamJsonView.h"
#include "platform/storage/Files.h"

namespace {

TEST(ShippedTables, EachPassesEveryCheckOfOutsideTextAndReadsTheSameWithout) {
    int tables = 0;
    const auto folder = testing_support::TableFixture::shippedContent() / "Text";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const auto text = engine::files::readText(entry.path());
        ASSERT_TRUE(text) << entry.path();
        const engine::PaddedJsonText padded(*text.value);
        std::string error;
        const auto checked = engine::ParamJsonDocument::parse(padded, &error);
        ASSERT_TRUE(checked) << entry.path() << ": " << error;
        const auto builtIn = engine::ParamJsonDocument::parseBuiltIn(padded, &error);
        ASSERT_TRUE(builtIn) << entry.path() << ": " << error;
        EXPECT_EQ(builtIn->root().toJson(), checked->root().toJson()) << entry.path();
        ++tables;
    }
    EXPECT_GT(tables, 50);
}

}  // namespace
