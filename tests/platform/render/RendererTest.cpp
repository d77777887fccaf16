#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "RenderFixtures.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Redraw.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Placeholder.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/ScopedTempFolder.h"

using engine::Color;
using engine::Image;
using engine::Rect;
using engine::render::PixelImage;
using engine::render::Renderer;
using engine::render::RendererDef;
using namespace render_fixtures;

namespace {

constexpr Color kClear = Color::black();
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class RendererTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        renderer = Renderer::create(
            {.width = 80, .height = 60, .spriteFolder = sprites.path(), .clearColor = kClear});
        ASSERT_NE(renderer, nullptr);
        canvas = makeCanvas("Canvas");
    }
    void TearDown() override { engine::Canvas::setScreenSize({1920, 1080}); }

    // One frame (the layout step places the canvas on the screen), then a draw.
    PixelImage frame() {
        engine.step();
        renderer->draw();
        return renderer->capture();
    }
    Image* image(const char* name, Rect area, Color color, engine::Transform* parent = nullptr) {
        Image* made = add<Image>(place(name, parent ? parent : canvas->transform(), area));
        made->setColor(color);
        return made;
    }
    /// A model on a 20 x 20 holder of the screen canvas, over a red ground drawn before it:
    /// at (30, 40) of the canvas.
    engine::GameObject* modelOnAHolder() {
        image("Ground", {5, 10, 40, 40}, kRed);
        engine::RectTransform* holder = place("Holder", canvas->transform(), {20, 30, 20, 20});
        auto* hero = engine::GameObject::create("Hero");
        hero->transform()->setParent(holder, false);
        hero->transform()->setLocalPosition({10, 10, 0});
        return hero;
    }

    testing_support::ScopedTempFolder sprites;
    std::unique_ptr<Renderer> renderer;
    engine::Canvas* canvas = nullptr;
};

TEST_F(RendererTest, ImagesLandWhereTheirRectanglesAreWithYUp) {
    image("Low", {10, 5, 20, 10}, kRed);
    image("High", {50, 40, 20, 15}, kGreen);
    const PixelImage shot = frame();
    ASSERT_EQ(shot.width, 80);
    ASSERT_EQ(shot.height, 60);
    EXPECT_TRUE(near(pixel(shot, 15, 8), rgbaOf(kRed)));
    EXPECT_TRUE(near(pixel(shot, 15, 50), rgbaOf(kClear)));  // the same column, mirrored
    EXPECT_TRUE(near(pixel(shot, 60, 45), rgbaOf(kGreen)));
    EXPECT_TRUE(near(pixel(shot, 60, 10), rgbaOf(kClear)));
    EXPECT_TRUE(near(pixel(shot, 35, 8), rgbaOf(kClear)));  // just right of the red box
}

TEST_F(RendererTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    image("Under", {0, 0, 40, 60}, kRed);
    image("Over", {20, 0, 40, 60}, kGreen);
    engine::Canvas* top = makeCanvas("Top", 5);
    engine::Canvas* bottom = makeCanvas("Bottom", -5);  // made later, drawn first
    image("OnTop", {50, 0, 30, 30}, kBlue, top->transform());
    image("Below", {50, 0, 30, 60}, kRed, bottom->transform());
    const PixelImage shot = frame();
    EXPECT_TRUE(near(pixel(shot, 10, 30), rgbaOf(kRed)));
    EXPECT_TRUE(near(pixel(shot, 30, 30), rgbaOf(kGreen)));
    EXPECT_TRUE(near(pixel(shot, 65, 10), rgbaOf(kBlue)));
    EXPECT_TRUE(
        near(pixel(shot, 55, 45), rgbaOf(kGreen)));  // the middle canvas covers the bottom one
    EXPECT_TRUE(near(pixel(shot, 70, 45), rgbaOf(kRed)));
}

TEST_F(RendererTest, MasksCutTheirDescendants) {
    engine::RectTransform* window = place("Window", canvas->transform(), {10, 10, 30, 30});
    add<engine::Mask>(window);
    image("Content", {-10, -10, 80, 60}, kGreen, window);
    image("Outside", {60, 0, 20, 20}, kRed);  // not below the mask
    const PixelImage shot = frame();
    EXPECT_TRUE(near(pixel(shot, 25, 25), rgbaOf(kGreen)));
    EXPECT_TRUE(near(pixel(shot, 5, 25), rgbaOf(kClear)));
    EXPECT_TRUE(near(pixel(shot, 50, 25), rgbaOf(kClear)));
    EXPECT_TRUE(near(pixel(shot, 25, 45), rgbaOf(kClear)));
    EXPECT_TRUE(near(pixel(shot, 70, 10), rgbaOf(kRed)));
}

TEST_F(RendererTest, AMaskThatDrawsNothingStillClipsAndIsDescribed) {
    // A bare mask, and one with a clear picture: neither shows, both cut their rows.
    engine::RectTransform* bare = place("Bare", canvas->transform(), {5, 10, 30, 30});
    add<engine::Mask>(bare);
    image("Row", {-5, 20, 40, 20}, kGreen, bare);
    engine::RectTransform* clear = place("Clear", canvas->transform(), {45, 10, 30, 30});
    add<engine::Mask>(clear);
    add<Image>(clear)->setColor(Color::white().withAlpha(0.0f));
    image("Row", {-5, 20, 40, 20}, kGreen, clear);
    const PixelImage shot = frame();
    for (const int left : {5, 45}) {
        SCOPED_TRACE(left);
        EXPECT_TRUE(near(pixel(shot, left + 15, 35), rgbaOf(kGreen)));  // the row inside
        EXPECT_TRUE(near(pixel(shot, left + 15, 20), rgbaOf(kClear)));  // the mask's own area
        EXPECT_TRUE(near(pixel(shot, left + 15, 45), rgbaOf(kClear)));  // the row above it
        EXPECT_TRUE(near(pixel(shot, left - 2, 35), rgbaOf(kClear)));   // the row left of it
    }

    std::vector<engine::render::ScreenElement> masks;
    for (const engine::render::ScreenElement& element : renderer->describeScreen())
        if (element.mask) masks.push_back(element);
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_EQ(masks[0].path, "Canvas/Bare");
    EXPECT_EQ(masks[1].path, "Canvas/Clear");
    for (const auto& mask : masks) {
        SCOPED_TRACE(mask.path);
        // Output pixels, y down: the 30 x 30 rectangle 10 pixels above the bottom edge.
        EXPECT_FLOAT_EQ(mask.box.y, 20.0f);
        EXPECT_FLOAT_EQ(mask.box.width, 30.0f);
        EXPECT_FLOAT_EQ(mask.box.height, 30.0f);
        EXPECT_FALSE(mask.hitTarget);
    }
    EXPECT_FLOAT_EQ(masks[0].box.x, 5.0f);
    EXPECT_FLOAT_EQ(masks[1].box.x, 45.0f);
}

TEST_F(RendererTest, TallTranslucentFillsBlendEveryRowInsideTheirClip) {
    renderer = Renderer::create(
        {.width = 160, .height = 200, .spriteFolder = sprites.path(), .clearColor = kClear});
    ASSERT_NE(renderer, nullptr);
    constexpr Color kVeil{1, 0, 0, 0.5f};
    image("Back", {0, 0, 160, 200}, kBlue);
    engine::RectTransform* window = place("Window", canvas->transform(), {20, 0, 120, 170});
    add<engine::Mask>(window);
    Image* masked = image("Veil", {-20, 10, 160, 180}, kVeil, window);
    image("Small", {0, 190, 10, 8}, kVeil);  // a few rows: one plain draw
    PixelImage shot = frame();
    const Rgba blended = pixel(shot, 5, 194);
    EXPECT_FALSE(near(blended, rgbaOf(kBlue)));
    for (int y = 10; y < 170; ++y) ASSERT_EQ(pixel(shot, 80, y), blended) << "row " << y;
    EXPECT_EQ(pixel(shot, 80, 5), rgbaOf(kBlue));
    EXPECT_EQ(pixel(shot, 80, 175), rgbaOf(kBlue));  // the mask's top edge
    EXPECT_EQ(pixel(shot, 10, 100), rgbaOf(kBlue));  // left of the mask

    // Unclipped, the whole screen is veiled, and what draws next is not held to a band.
    masked->gameObject()->setActive(false);
    image("Whole", {0, 0, 160, 200}, kVeil);
    image("After", {0, 190, 10, 10}, kGreen);
    shot = frame();
    for (int y = 0; y < 190; ++y) ASSERT_EQ(pixel(shot, 80, y), blended) << "row " << y;
    EXPECT_EQ(pixel(shot, 5, 195), rgbaOf(kGreen));
}

TEST_F(RendererTest, CanvasGroupsAndColourAlphaFade) {
    engine::RectTransform* group = place("Group", canvas->transform(), {0, 0, 80, 30});
    add<engine::CanvasGroup>(group)->setAlpha(0.5f);
    image("Faded", {0, 0, 40, 30}, Color::white(), group);
    image("HalfAgain", {40, 0, 40, 30}, Color::white().withAlpha(0.5f), group);
    image("Solid", {0, 30, 80, 30}, Color::white().withAlpha(0.25f));
    const PixelImage shot = frame();
    EXPECT_TRUE(near(pixel(shot, 20, 15), {128, 128, 128, 255}, 3));
    EXPECT_TRUE(near(pixel(shot, 60, 15), {64, 64, 64, 255}, 3));
    EXPECT_TRUE(near(pixel(shot, 20, 45), {64, 64, 64, 255}, 3));
}

TEST_F(RendererTest, FilledImagesShowTheirFillAmount) {
    Image* bar = image("Bar", {0, 0, 80, 20}, kRed);
    bar->setType(Image::Type::Filled);
    bar->setFillMethod(Image::FillMethod::Horizontal);
    bar->setFillAmount(0.25f);
    Image* clock = image("Clock", {20, 20, 40, 40}, kGreen);
    clock->setType(Image::Type::Filled);
    clock->setFillMethod(Image::FillMethod::Radial360);
    clock->setFillOrigin(2);  // from the top, clockwise: the upper right quarter first
    clock->setFillAmount(0.25f);
    const PixelImage shot = frame();
    EXPECT_TRUE(near(pixel(shot, 10, 10), rgbaOf(kRed)));
    EXPECT_TRUE(near(pixel(shot, 30, 10), rgbaOf(kClear)));
    EXPECT_TRUE(near(pixel(shot, 50, 50), rgbaOf(kGreen)));
    EXPECT_TRUE(near(pixel(shot, 30, 50), rgbaOf(kClear)));
    EXPECT_TRUE(near(pixel(shot, 50, 30), rgbaOf(kClear)));

    bar->setFillAmount(1.0f);
    EXPECT_TRUE(near(pixel(frame(), 70, 10), rgbaOf(kRed)));
}

TEST_F(RendererTest, AnAxisFillEndsOnTheSameColumnInEveryRow) {
    Image* bar = image("Bar", {0, 0, 80, 60}, kRed);
    bar->setType(Image::Type::Filled);
    bar->setFillMethod(Image::FillMethod::Horizontal);
    for (const float amount : {0.13f, 0.37f, 0.5f, 0.61f, 0.97f}) {
        bar->setFillAmount(amount);
        const PixelImage shot = frame();
        std::vector<int> filledPerRow;
        for (int y = 0; y < 60; ++y) {
            int filled = 0;
            for (int x = 0; x < 80; ++x) filled += near(pixel(shot, x, y), rgbaOf(kRed)) ? 1 : 0;
            filledPerRow.push_back(filled);
        }
        EXPECT_EQ(std::count(filledPerRow.begin(), filledPerRow.end(), filledPerRow.front()), 60)
            << "a ragged edge at fill " << amount;
        EXPECT_NEAR(filledPerRow.front(), amount * 80.0f, 1.0f) << amount;
    }
}

TEST_F(RendererTest, SpritesComeFromPngFilesElsePlaceholders) {
    std::filesystem::create_directories(sprites / "Icons");
    PixelImage blue{4, 4, {}};
    for (int i = 0; i < 16; ++i) blue.rgba.insert(blue.rgba.end(), {0, 0, 255, 255});
    ASSERT_TRUE(engine::render::writePng(blue, sprites / "Icons/blue.png"));

    image("Found", {0, 0, 40, 30}, Color::white())->setSprite("Icons/blue");
    image("Tinted", {40, 0, 40, 30}, Color{1, 1, 1, 0.5f})->setSprite("Icons/blue.png");
    image("Missing", {0, 30, 40, 30}, Color::white())->setSprite("Icons/none");
    image("Escaping", {40, 30, 40, 30}, Color::white())->setSprite("../../outside");

    testing_support::ScopedLogCapture log;
    const PixelImage shot = frame();
    EXPECT_TRUE(near(pixel(shot, 3, 3), rgbaOf(kBlue)));
    EXPECT_TRUE(near(pixel(shot, 43, 3), {0, 0, 128, 255}, 3));
    // Corners of the placeholder boxes: inside the border, away from the label.
    EXPECT_TRUE(near(pixel(shot, 3, 56), rgbaOf(engine::render::placeholderColor("Icons/none"))));
    EXPECT_TRUE(
        near(pixel(shot, 43, 56), rgbaOf(engine::render::placeholderColor("../../outside"))));
    EXPECT_GE(log.errors(), 1);  // the escaping path is refused, not read

    // Each sprite drawn as its stand-in is named once, as a warning.
    EXPECT_EQ(log.countContaining("no picture for sprite Icons/none"), 1);
    EXPECT_EQ(log.countContaining("Icons/blue"), 0);

    log.clear();
    frame();  // a missing sprite is looked up once
    EXPECT_EQ(log.errors(), 0);
    EXPECT_EQ(log.countContaining("no picture"), 0);
}

TEST_F(RendererTest, RichTextDrawsInsideItsBoxInRunColours) {
    engine::Text* text = add<engine::Text>(place("Label", canvas->transform(), {0, 20, 80, 30}));
    text->setFontSize(20);
    text->setColor(kRed);
    text->setText("MW<color=#00FF00>MW</color>");
    const PixelImage shot = frame();
    int red = 0, green = 0, outside = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const Rgba p = pixel(shot, x, y);
            if (p[0] < 60 && p[1] < 60) continue;
            const bool inBox = y >= 20 && y < 50;
            if (!inBox)
                ++outside;
            else if (p[0] > p[1])
                ++red;
            else
                ++green;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(green, 20);
    EXPECT_EQ(outside, 0);
    // Glyphs start at the left edge (upper-left alignment): red ink left, green right of it.
    int firstRedColumn = shot.width, firstGreenColumn = shot.width;
    for (int x = 0; x < shot.width; ++x) {
        for (int y = 20; y < 50; ++y) {
            const Rgba p = pixel(shot, x, y);
            if (p[0] > 100 && p[1] < 60) firstRedColumn = std::min(firstRedColumn, x);
            if (p[1] > 100 && p[0] < 60) firstGreenColumn = std::min(firstGreenColumn, x);
        }
    }
    EXPECT_LT(firstRedColumn, 5);
    EXPECT_GT(firstGreenColumn, firstRedColumn + 20);
}

TEST_F(RendererTest, TextDrawsTheSameWhicheverSizesWereDrawnBefore) {
    engine::Text* text = add<engine::Text>(place("Label", canvas->transform(), {0, 10, 80, 40}));
    text->setColor(kRed);
    text->setText("MW<b>Wg</b>");
    text->setFontSize(12);
    frame();
    text->setFontSize(24);
    const PixelImage afterSmaller = frame();

    // A new renderer starts with no faces and no glyphs: its first text is this size.
    renderer = Renderer::create(
        {.width = 80, .height = 60, .spriteFolder = sprites.path(), .clearColor = kClear});
    ASSERT_NE(renderer, nullptr);
    const PixelImage first = frame();
    EXPECT_EQ(afterSmaller.rgba, first.rgba);
}

TEST_F(RendererTest, SkeletonsAreBoxesAtTheirWorldPositionBelowTheUi) {
    renderer = Renderer::create(
        {.width = 80, .height = 60, .worldPixelsPerUnit = 20, .clearColor = kClear});
    ASSERT_NE(renderer, nullptr);
    auto* hero = engine::GameObject::create("Hero");
    hero->transform()->setPosition({1, 0, 0});
    hero->transform()->setLocalScale({2, 2, 1});  // 40 x 40 pixels around (60, 30)
    auto* skeleton = hero->addComponent<engine::SkeletonAnimation>();
    auto data = std::make_shared<engine::SkeletonDataDef>();
    data->name = "hero";
    data->animations.push_back({.name = "idle", .length = 30, .loop = true, .events = {}});
    skeleton->setSkeletonData(data);
    skeleton->setAnimation(0, "idle", true);
    skeleton->setColor({1, 1, 1, 1});
    image("Cover", {0, 0, 45, 60}, kBlue);  // over the left part of the box

    const PixelImage shot = frame();
    const auto boxColor = rgbaOf(engine::render::placeholderColor("Hero"));
    EXPECT_TRUE(near(pixel(shot, 75, 47), boxColor));  // upper right corner, inside the border
    EXPECT_TRUE(near(pixel(shot, 75, 13), boxColor));
    EXPECT_TRUE(near(pixel(shot, 42, 47), rgbaOf(kBlue)));
    EXPECT_TRUE(near(pixel(shot, 60, 55), rgbaOf(kClear)));  // above the box

    skeleton->setColor({1, 1, 1, 0});
    EXPECT_TRUE(near(pixel(frame(), 75, 47), rgbaOf(kClear)));
}

TEST_F(RendererTest, SkeletonsWithAFigureShowItMirroredWhenTheyFaceLeft) {
    renderer = Renderer::create({.width = 80,
                                 .height = 60,
                                 .spriteFolder = sprites.path(),
                                 .worldPixelsPerUnit = 20,
                                 .clearColor = kClear});
    ASSERT_NE(renderer, nullptr);
    // A figure half red (left), half green (right), 2 x 4 pixels; its mirrored picture the
    // other way round, as the art build draws both.
    std::filesystem::create_directories(sprites / "Skeletons");
    const auto halves = [](Color left, Color right) {
        PixelImage picture{2, 4, {}};
        for (int row = 0; row < 4; ++row)
            for (const Color& c : {left, right})
                for (const int channel : rgbaOf(c))
                    picture.rgba.push_back(static_cast<std::uint8_t>(channel));
        return picture;
    };
    ASSERT_TRUE(engine::render::writePng(halves(kRed, kGreen), sprites / "Skeletons/Hero.png"));
    ASSERT_TRUE(
        engine::render::writePng(halves(kGreen, kRed), sprites / "Skeletons/Hero-mirrored.png"));
    auto* hero = engine::GameObject::create("Hero");
    hero->transform()->setLocalScale({2, 2, 1});  // 40 pixels wide around the centre (40, 30)
    auto* skeleton = hero->addComponent<engine::SkeletonAnimation>();
    auto data = std::make_shared<engine::SkeletonDataDef>();
    data->name = "hero";
    skeleton->setSkeletonData(data);

    // A unit wide and as tall as the picture's proportions: 40 x 80, cut by the screen.
    PixelImage shot = frame();
    EXPECT_TRUE(near(pixel(shot, 25, 5), rgbaOf(kRed)));
    EXPECT_TRUE(near(pixel(shot, 55, 55), rgbaOf(kGreen)));
    EXPECT_TRUE(near(pixel(shot, 10, 30), rgbaOf(kClear)));

    hero->transform()->setLocalScale({-2, 2, 1});
    shot = frame();
    EXPECT_TRUE(near(pixel(shot, 25, 5), rgbaOf(kGreen)));
    EXPECT_TRUE(near(pixel(shot, 55, 55), rgbaOf(kRed)));
}

TEST_F(RendererTest, ASkeletonUnderAScreenCanvasDrawsInTreeOrderAtItsCanvasPlace) {
    renderer = Renderer::create(
        {.width = 80, .height = 60, .worldPixelsPerUnit = 20, .clearColor = kClear});
    ASSERT_NE(renderer, nullptr);
    engine::GameObject* hero = modelOnAHolder();  // 20 x 20 pixels around (30, 40)
    auto* holder = static_cast<engine::RectTransform*>(hero->transform()->parent());
    auto* skeleton = hero->addComponent<engine::SkeletonAnimation>();
    auto data = std::make_shared<engine::SkeletonDataDef>();
    data->name = "hero";
    skeleton->setSkeletonData(data);
    skeleton->setColor({1, 1, 1, 1});
    image("Popup", {36, 0, 44, 60}, kGreen);  // after the holder: over the figure's right edge

    const PixelImage shot = frame();
    const auto boxColor = rgbaOf(engine::render::placeholderColor("Hero"));
    const struct {
        int x, y;
        Rgba colour;
        const char* what;
    } cases[] = {
        {25, 45, boxColor, "over the ground drawn before it"},
        {25, 35, boxColor, "its canvas place"},
        {10, 40, rgbaOf(kRed), "the ground beside it"},
        {38, 40, rgbaOf(kGreen), "under the popup drawn after it"},
        {25, 20, rgbaOf(kRed), "the ground below it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(near(pixel(shot, c.x, c.y), c.colour));
    }

    hero->transform()->setLocalScale({2, 2, 1});  // 40 x 40: the holder's scale carries
    EXPECT_TRUE(near(pixel(frame(), 15, 25), boxColor));

    // Cut to the masks and faded by the canvas groups above it, as the graphics there are.
    add<engine::Mask>(holder);
    PixelImage cut = frame();
    EXPECT_TRUE(near(pixel(cut, 15, 25), rgbaOf(kRed)));
    EXPECT_TRUE(near(pixel(cut, 25, 35), boxColor));
    add<engine::CanvasGroup>(holder)->setAlpha(0.0f);
    EXPECT_TRUE(near(pixel(frame(), 25, 35), rgbaOf(kRed)));
    engine::DestroyImmediate(holder->gameObject()->getComponent<engine::CanvasGroup>());

    // A screen that frames a world of its own through the main camera keeps it in the world,
    // below the interface: the ground covers it.
    auto* eye = engine::GameObject::create("Eye");
    eye->setTag(engine::Camera::kMainCameraTag);
    eye->transform()->setParent(canvas->transform(), false);
    eye->transform()->setPosition({30, 40, -10});
    eye->addComponent<engine::Camera>()->setOrthographicSize(1.5f);
    EXPECT_TRUE(near(pixel(frame(), 15, 25), rgbaOf(kRed)));
}

// A model's bar panel (a world canvas on the model) on an interface screen goes with the
// model: at its island place, a world unit being worldPixelsPerUnit canvas pixels, drawn
// after the graphic before the model and under the graphics after it.
TEST_F(RendererTest, AWorldCanvasOnAnInterfaceModelDrawsWithTheModel) {
    renderer = Renderer::create(
        {.width = 80, .height = 60, .worldPixelsPerUnit = 20, .clearColor = kClear});
    ASSERT_NE(renderer, nullptr);
    engine::GameObject* hero = modelOnAHolder();
    engine::GameObject* panel = engine::GameObject::create<engine::RectTransform>("Panel");
    panel->transform()->setParent(hero->transform(), false);
    auto* world = panel->addComponent<engine::Canvas>();
    world->setRenderMode(engine::RenderMode::WorldSpace);
    auto* rect = world->rectTransform();
    rect->setSizeDelta({1.0f, 0.5f});
    rect->setLocalPosition({0, -1, 0});  // one unit below the model: 20 x 10 px at (30, 20)
    image("Bar", {0, 0, 1, 0.5f}, kBlue, rect);
    image("Popup", {36, 0, 44, 60}, kGreen);  // after the holder: over the panel's right end

    const PixelImage shot = frame();
    EXPECT_TRUE(near(pixel(shot, 25, 20), rgbaOf(kBlue))) << "over the ground drawn before";
    EXPECT_TRUE(near(pixel(shot, 38, 20), rgbaOf(kGreen))) << "under the popup drawn after";
    EXPECT_TRUE(near(pixel(shot, 25, 12), rgbaOf(kRed))) << "the ground below the panel";

    hero->transform()->setLocalScale({2, 2, 1});  // the model's scale carries its panel
    EXPECT_TRUE(near(pixel(frame(), 25, 5), rgbaOf(kBlue)));
}

TEST_F(RendererTest, WorldSpaceCanvasesUseTheWorldViewTextIncluded) {
    renderer = Renderer::create(
        {.width = 80, .height = 60, .worldPixelsPerUnit = 20, .clearColor = kClear});
    ASSERT_NE(renderer, nullptr);
    engine::Canvas* world = makeCanvas("World");
    world->setRenderMode(engine::RenderMode::WorldSpace);
    auto* rect = world->rectTransform();
    rect->setSizeDelta({4, 2});
    rect->setLocalPosition({0, 0, 0});
    image("Sign", {0, 0, 1, 2}, kRed, rect);  // the canvas's left quarter: x 0..20 px, y 10..50 px
    engine::Text* text = add<engine::Text>(place("Words", rect, {1, 0, 3, 1.5f}));
    text->setFontSize(1);  // one world unit: 20 pixels; a line is 1.2 units high
    text->setColor(kGreen);
    text->setText("MM");
    const PixelImage shot = frame();
    EXPECT_TRUE(near(pixel(shot, 10, 30), rgbaOf(kRed)));
    EXPECT_TRUE(near(pixel(shot, 10, 55), rgbaOf(kClear)));
    EXPECT_TRUE(near(pixel(shot, 30, 45), rgbaOf(kClear)));
    int ink = 0, astray = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 20; x < shot.width; ++x) {
            if (pixel(shot, x, y)[1] < 100) continue;
            (y >= 10 && y < 40 ? ink : astray) += 1;
        }
    }
    EXPECT_GT(ink, 60);  // two 20-pixel capitals, not two 1-pixel dots
    EXPECT_EQ(astray, 0);
}

TEST_F(RendererTest, ANestedWorldSpaceCanvasDrawsInTheWorld) {
    renderer = Renderer::create(
        {.width = 80, .height = 60, .worldPixelsPerUnit = 20, .clearColor = kClear});
    ASSERT_NE(renderer, nullptr);
    engine::Canvas* screen = makeCanvas("Screen");
    // A world-space canvas is a root of its own wherever it sits (Canvas.h), sorting or not.
    struct Case {
        bool overrideSorting;
        bool inWorld;
    } cases[] = {{true, true}, {false, true}};
    for (const Case& c : cases) {
        frame();  // the screen canvas takes its place first
        engine::GameObject* marker = engine::GameObject::create<engine::RectTransform>("Marker");
        marker->transform()->setParent(screen->transform(), false);
        auto* canvas = marker->addComponent<engine::Canvas>();
        canvas->setRenderMode(engine::RenderMode::WorldSpace);
        canvas->setOverrideSorting(c.overrideSorting);
        auto* rect = canvas->rectTransform();
        rect->setSizeDelta({1, 1});
        rect->setPosition({1, 0, 0});
        image("Dot", {0, 0, 1, 1}, kRed, rect);  // one world unit: 20 x 20 px around (60, 30)
        const PixelImage shot = frame();
        EXPECT_EQ(near(pixel(shot, 60, 30), rgbaOf(kRed)), c.inWorld) << c.overrideSorting;
        engine::DestroyImmediate(marker);
    }
}

TEST_F(RendererTest, SpriteRenderersDrawThroughTheMainCameraBySortingLayerThenOrder) {
    auto* eye = engine::GameObject::create("Eye");
    eye->setTag(engine::Camera::kMainCameraTag);
    eye->transform()->setPosition({2, 0, -10});
    eye->addComponent<engine::Camera>()->setOrthographicSize(
        1.5f);  // 3 units over 60 pixels: 20 per unit

    const auto sprite = [](const char* name, engine::Vec3 at, const char* path) {
        auto* object = engine::GameObject::create(name);
        object->transform()->setPosition(at);
        auto* renderer = object->addComponent<engine::SpriteRenderer>();
        renderer->setSprite(path);
        return renderer;
    };
    // No picture and no catalog entry: a one-unit placeholder around the camera's centre.
    sprite("Knight", {2, 0, 0}, "Units/knight");
    // A picture sized by the catalog: 100 x 50 pixels are 1 x 0.5 units, 20 x 10 pixels here.
    std::filesystem::create_directories(sprites / "Units");
    PixelImage blue{2, 2, {}};
    for (int i = 0; i < 4; ++i) blue.rgba.insert(blue.rgba.end(), {0, 0, 255, 255});
    ASSERT_TRUE(engine::render::writePng(blue, sprites / "Units/blue.png"));
    ASSERT_TRUE(engine::SpriteCatalog::define("Units/blue", {100, 50, {}}));
    sprite("Flag", {3, 1, 0}, "Units/blue");
    // Overlaps: a higher layer wins over a higher order. White pictures show their tint.
    PixelImage white{2, 2, std::vector<std::uint8_t>(16, 255)};
    ASSERT_TRUE(engine::render::writePng(white, sprites / "Units/white.png"));
    ASSERT_TRUE(engine::SpriteCatalog::define("Units/white", {100, 50, {}}));
    engine::SpriteRenderer* front = sprite("Front", {0.5f, -1, 0}, "Units/white");
    engine::SpriteRenderer* back = sprite("Back", {0.5f, -1, 0}, "Units/white");
    front->setColor(kGreen);
    front->setSortingLayer(1);
    back->setColor(kRed);
    back->setSortingOrder(50);

    const PixelImage shot = frame();
    EXPECT_TRUE(
        near(pixel(shot, 33, 23), rgbaOf(engine::render::placeholderColor("Units/knight"))));
    EXPECT_TRUE(near(pixel(shot, 28, 30), rgbaOf(kClear)));
    EXPECT_TRUE(near(pixel(shot, 60, 50), rgbaOf(kBlue)));
    EXPECT_TRUE(near(pixel(shot, 60, 56), rgbaOf(kClear)));
    EXPECT_TRUE(near(pixel(shot, 68, 50), rgbaOf(kBlue)));
    EXPECT_TRUE(near(pixel(shot, 72, 50), rgbaOf(kClear)));
    EXPECT_TRUE(near(pixel(shot, 10, 10), rgbaOf(kGreen)));

    front->setSortingLayer(0);
    EXPECT_TRUE(near(pixel(frame(), 10, 10), rgbaOf(kRed)));
    engine::SpriteCatalog::clear();
}

TEST_F(RendererTest, AnUnchangedFrameKeepsItsPictureAndAnyChangeIsDrawn) {
    Image* box = image("Box", {10, 10, 20, 20}, kRed);
    engine::RectTransform* holder = place("Holder", canvas->transform(), {40, 0, 40, 60});
    Image* inner = image("Inner", {0, 0, 10, 10}, kGreen, holder);
    const PixelImage first = frame();
    EXPECT_EQ(frame().rgba, first.rgba);  // nothing changed: the same picture

    box->setColor(kBlue);  // a property of a graphic
    EXPECT_TRUE(near(pixel(frame(), 15, 15), rgbaOf(kBlue)));
    holder->setAnchoredPosition({40, 30});  // an ancestor moves what is under it
    const PixelImage moved = frame();
    EXPECT_TRUE(near(pixel(moved, 45, 35), rgbaOf(kGreen)));
    EXPECT_TRUE(near(pixel(moved, 45, 5), rgbaOf(kClear)));
    inner->gameObject()->setActive(false);  // hidden
    EXPECT_TRUE(near(pixel(frame(), 45, 35), rgbaOf(kClear)));
    renderer->resize(40, 30);  // a new surface is drawn whole
    EXPECT_TRUE(near(pixel(frame(), 15, 15), rgbaOf(kBlue)));
}

// The dirty rule: every change to what is drawn marks a redraw, and a frame with no mark
// draws nothing (the drawn-frame count stays, the picture stays).
TEST_F(RendererTest, ChangesMarkARedrawAndAnUnmarkedFrameDrawsNothing) {
    Image* box = image("Box", {10, 10, 20, 20}, kRed);
    engine::RectTransform* holder = place("Holder", canvas->transform(), {40, 0, 40, 60});
    Image* inner = image("Inner", {0, 0, 10, 10}, kGreen, holder);
    auto* label = add<engine::Text>(place("Label", canvas->transform(), {0, 40, 40, 20}));
    label->setText("a");
    auto* group = add<engine::CanvasGroup>(holder);
    auto* hero = engine::GameObject::create("Hero");
    auto* sprite = hero->addComponent<engine::SpriteRenderer>();
    sprite->setSprite("Units/hero");
    auto* skeleton = hero->addComponent<engine::SkeletonAnimation>();
    auto data = std::make_shared<engine::SkeletonDataDef>();
    data->animations.push_back({.name = "idle", .length = 30, .loop = true, .events = {}});
    data->animations.push_back({.name = "run", .length = 30, .loop = true, .events = {}});
    skeleton->setSkeletonData(data);
    skeleton->setAnimation(0, "idle", true);
    auto* eye = engine::GameObject::create("Eye");
    eye->setTag(engine::Camera::kMainCameraTag);
    auto* camera = eye->addComponent<engine::Camera>();
    engine::SceneManager::registerScene("Other", [] { engine::GameObject::create("Other"); });

    frame();
    const std::int64_t drawn = renderer->drawnFrames();
    const PixelImage shown = frame();
    engine.step(3);
    EXPECT_FALSE(engine::redraw::pending());  // quiet frames mark nothing
    renderer->draw();
    EXPECT_EQ(renderer->drawnFrames(), drawn);  // nothing changed: nothing drawn
    EXPECT_EQ(renderer->capture().rgba, shown.rgba);

    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"text", [&] { label->setText("b"); }},
        {"text size", [&] { label->setFontSize(20); }},
        {"image sprite", [&] { box->setSprite("Icons/any"); }},
        {"fill amount", [&] { box->setFillAmount(0.5f); }},
        {"colour", [&] { box->setColor(kBlue); }},
        {"group alpha", [&] { group->setAlpha(0.5f); }},
        {"active state", [&] { inner->gameObject()->setActive(false); }},
        {"enabled state", [&] { box->setEnabled(false); }},
        {"position",
         [&] {
             holder->setAnchoredPosition({30, 10});
         }},
        {"size",
         [&] {
             holder->setSizeDelta({20, 20});
         }},
        {"scale",
         [&] {
             hero->transform()->setLocalScale({2, 2, 1});
         }},
        {"sibling order", [&] { holder->setAsFirstSibling(); }},
        {"a new object",
         [&] {
             image("New", {0, 0, 5, 5}, kRed);
         }},
        {"a destroyed object", [&] { engine::Destroy(label->gameObject()); }},
        {"world sprite", [&] { sprite->setColor(kGreen); }},
        {"skeleton animation", [&] { skeleton->setAnimation(0, "run", true); }},
        {"object name", [&] { hero->setName("Knight"); }},
        {"camera", [&] { camera->setOrthographicSize(3.0f); }},
        {"screen size",
         [&] {
             engine::Canvas::setScreenSize({81, 60});
         }},
        {"scene change",  // loaded in the next frame
         [&] {
             engine::SceneManager::loadScene("Other");
             engine::redraw::take();
             engine.step();
         }},
    };
    for (const auto& [change, apply] : changes) {
        SCOPED_TRACE(change);
        engine.step();
        renderer->draw();
        EXPECT_FALSE(engine::redraw::pending());
        apply();
        EXPECT_TRUE(engine::redraw::pending());
    }
}

TEST_F(RendererTest, OffscreenResizeFollowsIntoTheScreenCanvases) {
    renderer->resize(120, 90);
    EXPECT_EQ(renderer->size(), (engine::Vec2{120, 90}));
    EXPECT_EQ(engine::Canvas::screenSize(), (engine::Vec2{120, 90}));
    image("Corner", {100, 70, 20, 20}, kRed);
    const PixelImage shot = frame();
    ASSERT_EQ(shot.width, 120);
    EXPECT_TRUE(near(pixel(shot, 110, 80), rgbaOf(kRed)));

    testing_support::ScopedLogCapture log;
    renderer->resize(0, 10);
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(renderer->size(), (engine::Vec2{120, 90}));
}

TEST_F(RendererTest, ScreenshotsRoundTripThroughPng) {
    image("Mark", {0, 0, 10, 10}, kGreen);
    frame();
    const auto file = sprites / "shot.png";
    ASSERT_TRUE(renderer->saveScreenshot(file));
    const auto read = engine::render::readPng(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, 80);
    EXPECT_EQ(read->rgba, renderer->capture().rgba);

    testing_support::ScopedLogCapture log;
    EXPECT_FALSE(renderer->saveScreenshot(sprites / "no-such-folder" / "shot.png"));
    EXPECT_EQ(log.errors(), 1);
}

TEST(RendererErrors, BadDefinitionsAndFilesAreRefusedAndLogged) {
    testing_support::ScopedLogCapture log;
    EXPECT_EQ(Renderer::create({.width = 0, .height = 10}), nullptr);
    EXPECT_EQ(Renderer::create({.width = 10, .height = 10, .worldPixelsPerUnit = 0}), nullptr);
    EXPECT_EQ(Renderer::create({.width = 10, .height = 10, .fontFolder = "/nonexistent/fonts"}),
              nullptr);
    EXPECT_FALSE(engine::render::writePng({2, 2, {1, 2, 3}}, "/tmp/never-written.png"));
    EXPECT_FALSE(engine::render::readPng("/nonexistent/picture.png").has_value());
    testing_support::ScopedTempFolder folder;
    std::filesystem::path notPng = folder / "text.png";
    { std::ofstream(notPng) << "not a picture"; }
    EXPECT_FALSE(engine::render::readPng(notPng).has_value());
    EXPECT_GE(log.errors(), 6);
    engine::Canvas::setScreenSize({1920, 1080});
}

}  // namespace
