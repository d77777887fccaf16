#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "connection/AssetManager.h"
#include "data/C_Util.h"
#include "data/Extensions.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/media/MediaContent.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/DataFolder.h"
#include "platform/zip/Zip.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"
#include "support/ZipBuilder.h"

namespace {

using engine::Color32;
using engine::PixelRect;
using engine::Texture2D;
using engine::TextureFormat;

const std::filesystem::path kPng =
    std::filesystem::path(QUORLITH_FIXTURES_DIR) / "render" / "texture_3x2.png";

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TextureAndVideoLoad : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::media::setContentFolder(content.path());
        engine::storage::setDataFolder(data.path());
        std::filesystem::create_directories(content / "Sprites/ui");
        std::filesystem::copy_file(kPng, content / "Sprites/ui/Frame.png");
        std::filesystem::create_directories(content / "Videos");
        std::ofstream(content / "Videos/intro.mp4", std::ios::binary) << "built-in movie";
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        manager->dicsPADLabel["assets\\resources\\sprites\\ui\\packed"] = "pad1";
        manager->dicsPADLabel["assets\\resources\\videos\\skill_01"] = "pad1";
        manager->dicsPADLabel["assets\\resources\\sprites\\ui\\unopened"] = "pad2";
        auto archive = engine::zip::Archive::openMemory(testing_support::makeZip(
            scratch.path(),
            {{"art/Packed.png", fileText(kPng)}, {"movies/skill_01.mp4", "packed movie"}}));
        ASSERT_TRUE(archive);
        AssetManager::dicsAsset["pad1"] =
            std::make_shared<const engine::zip::Archive>(std::move(*archive));
    }
    void TearDown() override {
        AssetManager::dicsAsset.clear();
        engine::media::setContentFolder("content");
        engine::storage::setDataFolder({});
    }

    testing_support::ScopedTempFolder content;
    testing_support::ScopedTempFolder data;
    testing_support::ScopedTempFolder scratch;
    GameManager* manager = nullptr;
};

TEST_F(TextureAndVideoLoad, TexturesLoadBuiltInOrFromTheirPackAsWholeRgbaSprites) {
    for (const char* path : {"Sprites/ui/Frame", "Sprites/ui/Packed"}) {
        const auto sprite = QuickFunction::getAssetTexture2D(path);
        ASSERT_TRUE(sprite) << path;
        ASSERT_TRUE(sprite->texture);
        EXPECT_EQ(sprite->texture->format(), TextureFormat::RGBA32);
        EXPECT_EQ(sprite->rect, (PixelRect{0, 0, 3, 2}));
        EXPECT_EQ(sprite->pivot.x, 0.5f);
        EXPECT_EQ(sprite->pivot.y, 0.5f);
        EXPECT_EQ(sprite->texture->getPixel(1, 0), (Color32{0, 255, 0, 128})) << path;
    }
}

TEST_F(TextureAndVideoLoad, AMissingTextureGivesNothingWithTheLookupThatFailed) {
    const struct {
        const char* path;
        const char* lookupLog;
    } cases[] = {{"Sprites/ui/Nowhere", "dicsPADLAbel ERROR\n"},
                 {"Sprites/ui/Unopened", "Asset Manager Error\n"},
                 {"Sprites/ui/../ui/Frame", "dicsPADLAbel ERROR\n"}};
    for (const auto& c : cases) {
        testing_support::ScopedLogCapture log;
        EXPECT_FALSE(QuickFunction::getAssetTexture2D(c.path)) << c.path;
        EXPECT_TRUE(log.contains(c.lookupLog)) << c.path;
        EXPECT_TRUE(log.contains("_____________Exception: ")) << c.path;
    }
}

TEST_F(TextureAndVideoLoad, VideosAreBuiltInFilesOrPackedCopiesInTheDataFolder) {
    const auto builtIn = QuickFunction::getVideo("Videos/intro");
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(fileText(*builtIn), "built-in movie");
    const auto packed = QuickFunction::getVideo("Videos/skill_01");
    ASSERT_TRUE(packed);
    EXPECT_EQ(std::filesystem::path(*packed), data / "Cache/Videos/skill_01.mp4");
    EXPECT_EQ(fileText(*packed), "packed movie");
    testing_support::ScopedLogCapture log;
    EXPECT_FALSE(QuickFunction::getVideo("Videos/none"));
    EXPECT_EQ(log.errors(), 1);
}

TEST_F(TextureAndVideoLoad, AVideoTheContentsManifestListsIsBuiltInWithoutAFile) {
    std::ofstream(content / "Videos/manifest.json")
        << R"({"videos": [{"path": "SS0001.mp4", "length": 1.5}]})";
    engine::media::setContentFolder(content.path());  // the manifest is read anew
    testing_support::ScopedLogCapture log;
    const auto listed = QuickFunction::getVideo("Videos/SS0001");
    ASSERT_TRUE(listed);
    EXPECT_EQ(std::filesystem::path(*listed), content.path() / "Videos/SS0001.mp4");
    EXPECT_EQ(log.errors(), 0);
}

TEST(TextureHelpers, ChangeFormatConvertsOrKeepsTheTextureWhenItCannot) {
    const auto texture = std::shared_ptr<const Texture2D>(Texture2D::loadPng(kPng));
    ASSERT_TRUE(texture);
    const auto rgb = Extensions::ChangeFormat(texture, TextureFormat::RGB24);
    ASSERT_TRUE(rgb);
    EXPECT_NE(rgb, texture);
    EXPECT_EQ(rgb->format(), TextureFormat::RGB24);
    EXPECT_EQ(rgb->getPixel(0, 1), (Color32{10, 20, 30, 255}));

    testing_support::ScopedLogCapture log;
    EXPECT_EQ(Extensions::ChangeFormat(texture, TextureFormat::ETC2_RGBA8), texture);
    EXPECT_TRUE(log.contains("_____________Texture not support ETC2_RGBA8"));
    EXPECT_EQ(Extensions::ChangeFormat(nullptr, TextureFormat::RGB24), nullptr);
    EXPECT_TRUE(log.contains("_____________Texture NUll"));
}

TEST(TextureHelpers, TextureFromSpriteSharesAFullWidthTextureAndCopiesAnArea) {
    const auto texture = std::shared_ptr<const Texture2D>(Texture2D::loadPng(kPng));
    ASSERT_TRUE(texture);
    EXPECT_EQ(C_Util::textureFromSprite(engine::Sprite::wholeTexture(texture)), texture);
    engine::Sprite corner{texture, {1, 0, 2, 2}};
    const auto copied = C_Util::textureFromSprite(corner);
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, texture);
    EXPECT_EQ(copied->width(), 2);
    EXPECT_EQ(copied->height(), 2);
    EXPECT_EQ(copied->getPixels({0, 0, 2, 2}),
              (std::vector<Color32>{
                  {0, 255, 0, 128}, {0, 0, 255, 0}, {200, 100, 50, 255}, {255, 255, 255, 255}}));
    testing_support::ScopedLogCapture log;
    EXPECT_EQ(C_Util::textureFromSprite(engine::Sprite{}), nullptr);
    EXPECT_EQ(log.errors(), 1);
}

}  // namespace
