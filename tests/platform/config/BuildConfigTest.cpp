#include "platform/config/BuildConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

namespace {

class BuildConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(temp / "keys.json")
            << R"({"pass": "s3cret-value", "rounds": 1000, "test": true})";
        std::ofstream(temp / "broken.json") << "{";
        engine::config::setFolder(temp.path());
    }
    void TearDown() override { engine::config::reset(); }
    testing_support::ScopedTempFolder temp;
};

TEST_F(BuildConfigTest, ReadsTypedSettingsOnce) {
    EXPECT_EQ(engine::config::text("keys", "pass"), "s3cret-value");
    EXPECT_EQ(engine::config::integer("keys", "rounds"), 1000);
    EXPECT_TRUE(engine::config::flag("keys", "test"));
    std::filesystem::remove(temp / "keys.json");
    EXPECT_EQ(engine::config::text("keys", "pass"), "s3cret-value") << "read once, then cached";
}

TEST_F(BuildConfigTest, MissingWrongKindAndBrokenFilesFallBackWithoutLeakingValues) {
    testing_support::ScopedLogCapture capture;
    EXPECT_EQ(engine::config::text("keys", "rounds", "fallback"), "fallback");
    EXPECT_EQ(engine::config::integer("keys", "absent", 7), 7);
    EXPECT_FALSE(engine::config::flag("missing", "test"));
    EXPECT_TRUE(engine::config::file("broken").empty());
    EXPECT_EQ(capture.errors(), 5);  // wrong kind, absent, missing file + its key, broken file
    EXPECT_FALSE(capture.contains("s3cret"));
    EXPECT_TRUE(engine::config::file("../keys").empty()) << "a name with a separator is refused";
}

TEST_F(BuildConfigTest, TestsCanReplaceAFile) {
    engine::ParamObject settings;
    settings.putText("pass", "other");
    engine::config::replaceForTests("keys", std::move(settings));
    EXPECT_EQ(engine::config::text("keys", "pass"), "other");
}

TEST_F(BuildConfigTest, AnErrorNamesTheFileUnderTheConfigFolderNotTheMachinesPath) {
    testing_support::ScopedLogCapture capture;
    EXPECT_TRUE(engine::config::file("missing").empty());
    EXPECT_TRUE(engine::config::file("broken").empty());
    ASSERT_EQ(capture.errors(), 2);
    EXPECT_FALSE(capture.contains(temp.path().string()));
    EXPECT_TRUE(capture.contains("<config>/missing.json")) << capture.lines()[0].message;
    EXPECT_TRUE(capture.contains("<config>/broken.json")) << capture.lines()[1].message;
}

}  // namespace
