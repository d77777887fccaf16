#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/LogCapture.h"

namespace {

using engine::Color32;
using engine::PixelRect;
using engine::Texture2D;
using engine::TextureFormat;

const std::filesystem::path kFixture =
    std::filesystem::path(QUORLITH_FIXTURES_DIR) / "render" / "texture_3x2.png";

// The fixture's pixels, rows from the top.
const std::vector<Color32> kPixels = {{255, 0, 0, 255}, {0, 255, 0, 128},    {0, 0, 255, 0},
                                      {10, 20, 30, 40}, {200, 100, 50, 255}, {255, 255, 255, 255}};

std::vector<std::uint8_t> fixtureBytes() {
    std::ifstream in(kFixture, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Texture2D, APngFileAndItsBytesLoadAsTheSameRgbaPixels) {
    const auto fromFile = Texture2D::loadPng(kFixture);
    const auto fromBytes = Texture2D::decodePng(fixtureBytes(), "texture_3x2");
    for (const auto& texture : {fromFile, fromBytes}) {
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), 3);
        EXPECT_EQ(texture->height(), 2);
        EXPECT_EQ(texture->format(), TextureFormat::RGBA32);
        EXPECT_EQ(texture->getPixels({0, 0, 3, 2}), kPixels);
        EXPECT_EQ(texture->getPixel(1, 1), (Color32{200, 100, 50, 255}));
    }
}

TEST(Texture2D, AMissingFileOrBytesThatAreNoPngGiveNothingAndALogLine) {
    testing_support::ScopedLogCapture log;
    EXPECT_FALSE(Texture2D::loadPng(kFixture.parent_path() / "no-such-texture.png"));
    const std::vector<std::uint8_t> notPng = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(Texture2D::decodePng(notPng, "garbage"));
    auto truncated = fixtureBytes();
    truncated.resize(30);
    EXPECT_FALSE(Texture2D::decodePng(truncated, "truncated"));
    EXPECT_FALSE(Texture2D::decodePng({}, "empty"));
    EXPECT_EQ(log.errors(), 4);
}

TEST(Texture2D, BytesOfAnImageTooLargeToHoldAreRefusedBeforeDecoding) {
    auto huge = fixtureBytes();
    ASSERT_GE(huge.size(), 24u);
    huge[16] = 0;  // width 9000 in the header, big-endian
    huge[17] = 0;
    huge[18] = 0x23;
    huge[19] = 0x28;
    testing_support::ScopedLogCapture log;
    EXPECT_FALSE(Texture2D::decodePng(huge, "huge"));
    EXPECT_EQ(log.errors(), 1);
    EXPECT_TRUE(log.contains("is 9000 x 2 pixels, more than 8192 a side"));
}

TEST(Texture2D, ConversionKeepsWhatTheFormatCanHold) {
    const auto texture = Texture2D::loadPng(kFixture);
    ASSERT_TRUE(texture);
    const struct {
        TextureFormat format;
        std::size_t bytes;
        Color32 second;  // what pixel (1, 0) {0, 255, 0, 128} reads back as
    } cases[] = {{TextureFormat::RGBA32, 24, {0, 255, 0, 128}},
                 {TextureFormat::RGB24, 18, {0, 255, 0, 255}},
                 {TextureFormat::Alpha8, 6, {255, 255, 255, 128}}};
    for (const auto& c : cases) {
        const auto copy = texture->converted(c.format);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->format(), c.format);
        EXPECT_EQ(copy->rawData().size(), c.bytes);
        EXPECT_EQ(copy->getPixel(1, 0), c.second) << Texture2D::formatName(c.format);
        EXPECT_EQ(copy->converted(TextureFormat::RGBA32)->getPixel(1, 0), c.second);
    }
    EXPECT_FALSE(Texture2D::supportsFormat(TextureFormat::ETC2_RGBA8));
    testing_support::ScopedAssertCapture asserts;
    EXPECT_FALSE(texture->converted(TextureFormat::ETC2_RGBA8));
    EXPECT_EQ(asserts.count(), 1);
}

TEST(Texture2D, BlocksOutsideTheTextureAreRefused) {
    Texture2D texture(3, 2);
    const std::vector<Color32> two(2, Color32{1, 2, 3, 4});
    testing_support::ScopedAssertCapture asserts;
    for (const PixelRect block :
         {PixelRect{2, 0, 2, 1}, PixelRect{0, 1, 1, 2}, PixelRect{-1, 0, 2, 1}}) {
        texture.setPixels(block, two);
        EXPECT_TRUE(texture.getPixels(block).empty());
    }
    texture.setPixels({0, 0, 3, 1}, two);  // two pixels for a block of three
    EXPECT_EQ(texture.getPixel(5, 0), Color32{});
    EXPECT_EQ(asserts.count(), 8);
    EXPECT_EQ(texture.getPixels({0, 0, 3, 2}), std::vector<Color32>(6)) << "nothing was written";
    texture.setPixels({1, 1, 2, 1}, two);
    EXPECT_EQ(texture.getPixels({0, 1, 3, 1}),
              (std::vector<Color32>{{}, {1, 2, 3, 4}, {1, 2, 3, 4}}));
}

TEST(Sprite, AWholeTextureSpriteCoversItWithItsPivotInTheMiddle) {
    const auto texture = std::make_shared<const Texture2D>(4, 3);
    const auto sprite = engine::Sprite::wholeTexture(texture);
    EXPECT_EQ(sprite.texture, texture);
    EXPECT_EQ(sprite.rect, (PixelRect{0, 0, 4, 3}));
    EXPECT_EQ(sprite.pivot.x, 0.5f);
    EXPECT_EQ(sprite.pivot.y, 0.5f);
}

}  // namespace
