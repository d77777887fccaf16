/*
 * Checks how an image uses what the sprite catalog knows about its sprite: the native size, hits
 * decided by pixel alpha, and the preferred size reported to layout. Images refer to sprites by
 * name, so a sprite may be defined, changed or removed before or after an image names it. The
 * catalog is static state shared by the tests, and the fixture clears it after each one. The last
 * test covers shadow and outline effects and uses no sprites.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixtures.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/SpriteCatalog.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using engine::Image;
using engine::SpriteCatalog;
using engine::SpriteInfo;
using engine::Vec2;
using ui_fixtures::add;
using ui_fixtures::makeRect;

namespace {

class ImageTest : public testing_support::EngineTest {
protected:
    // Without this, sprites defined by one test would still be known in the next, and checks on
    // unknown names would depend on the order of the tests.
    ~ImageTest() override { SpriteCatalog::clear(); }
};

// 4 x 2 pixels: the left half opaque, the right half fading (rows from the top).
SpriteInfo halfOpaque() {
    // One alpha value for each pixel, two rows of four: columns 0 and 1 are 255, column 2 is 100
    // and column 3 is 0.
    return {4, 2, {255, 255, 100, 0, 255, 255, 100, 0}};
}

TEST_F(ImageTest, NativeSizeComesFromTheSpriteCatalog) {
    // An empty alpha list is accepted and gives a sprite whose size is known but whose pixels are
    // not.
    SpriteCatalog::define("Sprites/icon", {64, 32, {}});
    Image* image = add<Image>(makeRect("Icon"));
    image->setSprite("Sprites/icon");
    image->setNativeSize();
    EXPECT_EQ(image->rectTransform()->size(), (Vec2{64, 32}));

    testing_support::ScopedLogCapture log;
    image->setSprite("Sprites/missing");
    // The 64 x 32 from the first call is still in place, which is how the check below can tell
    // that an unknown sprite leaves the size alone.
    image->setNativeSize();  // unknown sprite: reported, size kept
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(image->rectTransform()->size(), (Vec2{64, 32}));
    // A 2 x 2 sprite needs four alpha values and gets three. The definition is refused as a whole,
    // so the name stays unknown.
    EXPECT_FALSE(SpriteCatalog::define("Sprites/bad", {2, 2, {1, 2, 3}}));  // alpha does not match
    EXPECT_EQ(SpriteCatalog::find("Sprites/bad"), nullptr);
}

TEST_F(ImageTest, FillAmountIsClampedAndNonNumbersAreRefused) {
    Image* image = add<Image>(makeRect("Bar"));
    image->setType(Image::Type::Filled);
    // Values below 0 and above 1 are clamped. The last pair leaves the amount at 1, and the check
    // after the NaN relies on that.
    const std::vector<std::pair<float, float>> cases = {
        {0.25f, 0.25f}, {-1.0f, 0.0f}, {7.0f, 1.0f}};
    for (const auto& [given, kept] : cases) {
        image->setFillAmount(given);
        EXPECT_FLOAT_EQ(image->fillAmount(), kept) << given;
    }
    testing_support::ScopedLogCapture log;
    // A NaN cannot be clamped into the range, so it is reported once and the earlier value of 1
    // stays.
    image->setFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(log.errors(), 1);
}

TEST_F(ImageTest, AlphaThresholdDecidesHitsByThePixelUnderThePoint) {
    SpriteCatalog::define("Sprites/half", halfOpaque());
    // The 4 x 2 sprite is stretched over 40 x 20, so each pixel covers 10 units. Point x = 5 is (5
    // + 20) / 10 = 2.5, which is column 2 with alpha 100 / 255, about 0.39. Point x = 18 gives
    // 3.8, which is column 3 with alpha 0.
    Image* image = add<Image>(makeRect("Button", nullptr, {40, 20}));  // world (-20,-10)..(20,10)
    image->setSprite("Sprites/half");
    struct Case {
        float threshold;
        Vec2 point;
        bool hit;
    };
    const Case cases[] = {
        {0.0f, {18, 0}, true},    // no threshold: the rectangle decides
        {0.5f, {-15, 5}, true},   // opaque column
        {0.5f, {5, 5}, false},    // alpha 100/255 below 0.5
        {0.3f, {5, -5}, true},    // ... but above 0.3
        {0.1f, {18, 0}, false},   // transparent column
        {1.5f, {-15, 5}, false},  // above 1 nothing hits
        {0.5f, {25, 0}, false},   // outside the rectangle
    };
    for (const Case& c : cases) {
        image->setAlphaHitTestMinimumThreshold(c.threshold);
        EXPECT_EQ(image->raycastHit(c.point), c.hit)
            << c.threshold << " at " << c.point.x << "," << c.point.y;
    }
    image->setSprite("Sprites/unknown");  // pixels not known: the rectangle decides
    image->setAlphaHitTestMinimumThreshold(0.5f);
    // The same point was a miss at a threshold of 0.1 while the pixels were known.
    EXPECT_TRUE(image->raycastHit({18, 0}));
}

TEST_F(ImageTest, LayoutGroupsReadTheSpriteSizeAsPreferred) {
    SpriteCatalog::define("Sprites/a", {30, 10, {}});
    auto* row = makeRect("Row", nullptr, {500, 50});
    auto* group = add<engine::HorizontalLayoutGroup>(row);
    // With forced expansion the image would be given the row's spare width, and the sprite's own
    // 30 would not show.
    group->setChildForceExpandWidth(false);
    Image* image = add<Image>(makeRect("A", row));
    image->setSprite("Sprites/a");
    engine::LayoutRebuilder::forceRebuildLayoutImmediate(*row);
    EXPECT_FLOAT_EQ(image->rectTransform()->width(), 30.0f);
    image->setEnabled(false);  // a hidden image reports nothing, and the row hears of it
    // Nothing marks the row by hand here: disabling the image must itself have queued the rebuild
    // that this call carries out.
    engine::LayoutRebuilder::rebuildPending();
    EXPECT_FLOAT_EQ(image->rectTransform()->width(), 0.0f);
}

TEST_F(ImageTest, LayoutSizeFollowsTheCatalogWhenTheSpriteIsRedefinedOrRemoved) {
    Image* image = add<Image>(makeRect("A"));
    // The name is set once, before such a sprite exists. Later steps change only the catalog, so
    // the image has to notice each change by itself.
    image->setSprite("Sprites/a");
    struct Step {
        const char* what;
        // A plain function pointer is enough because the steps capture nothing and act on the
        // static catalog.
        void (*change)();
        float width;
    };
    // The steps run in order and each builds on the one before. Defining another sprite must leave
    // the 44 alone, and removing or clearing brings the width back to 0.
    const Step steps[] = {
        {"not yet known", [] {}, 0.0f},
        {"defined",
         [] {
             SpriteCatalog::define("Sprites/a", {30, 10, {}});
         },
         30.0f},
        {"redefined",
         [] {
             SpriteCatalog::define("Sprites/a", {44, 10, {}});
         },
         44.0f},
        {"another defined",
         [] {
             SpriteCatalog::define("Sprites/b", {7, 7, {}});
         },
         44.0f},
        {"removed", [] { SpriteCatalog::remove("Sprites/a"); }, 0.0f},
        {"defined again",
         [] {
             SpriteCatalog::define("Sprites/a", {12, 10, {}});
         },
         12.0f},
        {"cleared", [] { SpriteCatalog::clear(); }, 0.0f},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_FLOAT_EQ(image->layoutSizes(engine::Axis::Horizontal).preferred, step.width)
            << step.what;
    }
    // The last step cleared the catalog, so this sprite has to be defined again. Width 7 and
    // height 9 differ, so the check shows that the vertical axis reads the height.
    SpriteCatalog::define("Sprites/b", {7, 9, {}});
    image->setSprite("Sprites/b");
    EXPECT_FLOAT_EQ(image->layoutSizes(engine::Axis::Vertical).preferred, 9.0f);
}

TEST_F(ImageTest, OutlineDrawsFourCopiesAndCountsAsAShadow) {
    auto* rect = makeRect("Label");
    add<engine::Shadow>(rect)->setEffectDistance({2, -3});
    auto* outline = add<engine::Outline>(rect);
    outline->setEffectDistance({1, 2});
    std::vector<engine::Shadow*> effects;
    // Asking for Shadow also finds the Outline, because it derives from Shadow. The results come
    // in the order the effects were added, so index 0 is the plain shadow with its single copy.
    rect->gameObject()->getComponents<engine::Shadow>(effects);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]->copyCount(), 1);
    EXPECT_EQ(effects[0]->copyOffset(0), (Vec2{2, -3}));
    // The distance (1, 2) with each combination of signs, one copy towards each corner. The order
    // of the copies is checked too.
    const std::vector<Vec2> expected = {{1, 2}, {1, -2}, {-1, 2}, {-1, -2}};
    ASSERT_EQ(outline->copyCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(outline->copyOffset(i), expected[static_cast<std::size_t>(i)]);
}

}  // namespace
