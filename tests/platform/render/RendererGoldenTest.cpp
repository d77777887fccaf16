// A small screen of widgets drawn offscreen and compared with a checked-in picture. Font
// rasterisers differ a little between versions, so pixels may differ slightly in anti-aliased
// edges, but nothing may move, change colour or vanish. QUORLITH_UPDATE_GOLDEN=1 rewrites the
// picture (look at it before checking it in).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RenderFixtures.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "support/EngineHarness.h"
#include "support/ScopedTempFolder.h"

using engine::Color;
using engine::Image;
using engine::render::PixelImage;
using namespace render_fixtures;

namespace {

const std::filesystem::path kGolden =
    std::filesystem::path(QUORLITH_FIXTURES_DIR) / "render/widgets.png";

// A channel counts as different past this; that many pixels may differ (text edges).
constexpr int kChannelTolerance = 48;
constexpr double kMaxDifferentShare = 0.01;

void buildScreen(engine::Transform* root, const std::filesystem::path& spriteFolder) {
    add<Image>(place("Panel", root, {4, 4, 152, 112}))->setColor({0.15f, 0.2f, 0.35f, 1});

    Image* icon = add<Image>(place("Icon", root, {10, 60, 48, 48}));
    icon->setSprite("Icons/gold");  // no such file: a placeholder

    PixelImage checker{8, 8, {}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool light = (x / 4 + y / 4) % 2 == 0;
            checker.rgba.insert(checker.rgba.end(),
                                {static_cast<std::uint8_t>(light ? 250 : 40), 200, 40, 255});
        }
    std::filesystem::create_directories(spriteFolder / "Icons");
    engine::render::writePng(checker, spriteFolder / "Icons/checker.png");
    add<Image>(place("Checker", root, {64, 60, 48, 48}))->setSprite("Icons/checker");

    Image* timer = add<Image>(place("Timer", root, {118, 70, 32, 32}));
    timer->setColor({0.9f, 0.3f, 0.2f, 1});
    timer->setType(Image::Type::Filled);
    timer->setFillMethod(Image::FillMethod::Radial360);
    timer->setFillAmount(0.6f);

    engine::Text* title = add<engine::Text>(place("Title", root, {10, 30, 140, 26}));
    title->setFontSize(18);
    title->setText("Gold <color=#FFD700>125</color> <b>x2</b> <s>old</s>");
    add<engine::Shadow>(title->rectTransform());

    engine::RectTransform* window = place("Window", root, {10, 8, 60, 18});
    add<engine::Mask>(window);
    add<Image>(place("Overflow", window, {-20, -20, 200, 60}))->setColor({0.2f, 0.8f, 0.4f, 1});

    engine::RectTransform* faded = place("Faded", root, {80, 8, 70, 18});
    add<engine::CanvasGroup>(faded)->setAlpha(0.4f);
    add<Image>(place("Ghost", faded, {0, 0, 70, 18}));
}

struct Difference {
    long differing = 0;
    long total = 0;
};

Difference compare(const PixelImage& a, const PixelImage& b) {
    Difference d;
    d.total = static_cast<long>(a.width) * a.height;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        for (int c = 0; c < 4; ++c) {
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > kChannelTolerance) {
                ++d.differing;
                break;
            }
        }
    }
    return d;
}

using RendererGolden = testing_support::EngineTest;

TEST_F(RendererGolden, WidgetScreenMatchesTheCheckedInPicture) {
    testing_support::ScopedTempFolder sprites;
    auto renderer = engine::render::Renderer::create(
        {.width = 160, .height = 120, .spriteFolder = sprites.path()});
    ASSERT_NE(renderer, nullptr);
    engine::Canvas* canvas = makeCanvas("Canvas");
    buildScreen(canvas->transform(), sprites.path());
    engine.step();
    renderer->draw();
    const PixelImage actual = renderer->capture();

    if (std::getenv("QUORLITH_UPDATE_GOLDEN")) {
        ASSERT_TRUE(engine::render::writePng(actual, kGolden));
    }
    const auto golden = engine::render::readPng(kGolden);
    ASSERT_TRUE(golden.has_value()) << "no golden picture at " << kGolden;
    ASSERT_EQ(golden->width, actual.width);
    ASSERT_EQ(golden->height, actual.height);
    const Difference d = compare(actual, *golden);
    const auto failed = std::filesystem::temp_directory_path() / "quorlith-widgets-actual.png";
    if (static_cast<double>(d.differing) > kMaxDifferentShare * static_cast<double>(d.total))
        engine::render::writePng(actual, failed);
    EXPECT_LE(static_cast<double>(d.differing), kMaxDifferentShare * static_cast<double>(d.total))
        << d.differing << " of " << d.total << " pixels differ; this run's picture is at "
        << failed;
    engine::Canvas::setScreenSize({1920, 1080});
}

}  // namespace
