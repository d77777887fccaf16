// Sprites not shipped as image files are known from a manifest: good entries defined, bad
// ones logged and skipped, no file no manifest.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/SpriteCatalog.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

namespace {

using engine::SpriteCatalog;

class SpriteCatalogManifest : public ::testing::Test {
protected:
    void SetUp() override { SpriteCatalog::clear(); }
    void TearDown() override { SpriteCatalog::clear(); }
    std::filesystem::path write(const char* text) const {
        const auto file = folder / "manifest.json";
        std::ofstream(file) << text;
        return file;
    }
    testing_support::ScopedTempFolder folder;
};

TEST_F(SpriteCatalogManifest, DefinesGoodEntriesAndLogsEachBadOne) {
    const auto file = write(R"({"sprites": [
        {"path": "Sprites/Avatar/st1", "width": 160, "height": 150},
        {"path": "Sprites/NoSize"},
        {"path": "", "width": 1, "height": 1},
        {"path": "Sprites/Negative", "width": -1, "height": 4},
        {"path": "Sprites/Huge", "width": 70000, "height": 4},
        {"path": "Sprites/Frame/ava_frame_0", "width": 0, "height": 0}
    ]})");
    testing_support::ScopedLogCapture logs;
    EXPECT_EQ(SpriteCatalog::defineFromManifest(file), 2);
    EXPECT_EQ(logs.errors(), 4);
    const engine::SpriteInfo* avatar = SpriteCatalog::find("Sprites/Avatar/st1");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->width, 160);
    EXPECT_EQ(avatar->height, 150);
    EXPECT_TRUE(avatar->alpha.empty());
    EXPECT_NE(SpriteCatalog::find("Sprites/Frame/ava_frame_0"), nullptr);
    EXPECT_EQ(SpriteCatalog::find("Sprites/NoSize"), nullptr);
}

TEST_F(SpriteCatalogManifest, AMissingFileIsNoManifestAndABrokenOneIsLogged) {
    testing_support::ScopedLogCapture logs;
    EXPECT_EQ(SpriteCatalog::defineFromManifest(folder / "none.json"), 0);
    EXPECT_EQ(logs.errors(), 0);
    for (const char* broken : {R"({"sprites": [)", R"({"other": []})", R"({"sprites": {}})"}) {
        EXPECT_EQ(SpriteCatalog::defineFromManifest(write(broken)), 0) << broken;
    }
    EXPECT_EQ(logs.errors(), 3);
}

}  // namespace
