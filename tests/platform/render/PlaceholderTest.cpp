#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Placeholder.h"
#include "platform/render/PointerTranslation.h"
#include "platform/render/ScreenshotRequests.h"

using engine::Color;
using engine::Vec2;
namespace render = engine::render;

namespace {

TEST(Placeholder, ColourDependsOnlyOnThePathAndStaysVisible) {
    const char* paths[] = {"UI/Icons/gold", "UI/Icons/gem", "Heroes/1001", "", "a"};
    std::vector<Color> seen;
    for (const char* path : paths) {
        const Color color = render::placeholderColor(path);
        EXPECT_EQ(color, render::placeholderColor(std::string(path))) << path;
        for (const float channel : {color.r, color.g, color.b}) {
            EXPECT_GE(channel, 0.3f) << path;
            EXPECT_LE(channel, 0.9f) << path;
        }
        EXPECT_EQ(color.a, 1.0f);
        for (const Color& other : seen) EXPECT_NE(color, other) << path;
        seen.push_back(color);
    }
}

TEST(Placeholder, LabelIsTheLastPathComponent) {
    const std::pair<const char*, const char*> cases[] = {
        {"UI/Icons/gold.png", "gold.png"}, {"gold", "gold"}, {"UI/", ""}, {"/x", "x"}, {"", ""}};
    for (const auto& [path, label] : cases)
        EXPECT_EQ(render::placeholderLabel(path), label) << path;
}

TEST(PointerTranslation, WindowPixelsAndTouchFractionsBecomeCanvasSpace) {
    const Vec2 window{800, 600};
    EXPECT_EQ(render::mouseToCanvas(0, 0, window), (Vec2{0, 600}));  // top left of the window
    EXPECT_EQ(render::mouseToCanvas(800, 600, window), (Vec2{800, 0}));
    EXPECT_EQ(render::mouseToCanvas(100, 450, window), (Vec2{100, 150}));
    EXPECT_EQ(render::touchToCanvas(0.0f, 0.0f, window), (Vec2{0, 600}));
    EXPECT_EQ(render::touchToCanvas(0.25f, 0.75f, window), (Vec2{200, 150}));
    EXPECT_EQ(render::touchToCanvas(1.0f, 1.0f, window), (Vec2{800, 0}));
}

TEST(ScreenshotRequests, LabelsBecomeSafeFileNamesAndAreTakenOnce) {
    std::vector<std::string> taken;
    render::takeScreenshotRequests(taken);  // whatever an earlier test left
    render::requestScreenshot("HomeGame");
    render::requestScreenshot("../../etc/passwd");
    render::requestScreenshot("");
    render::requestScreenshot("Scenes/Hero Detail");
    render::takeScreenshotRequests(taken);
    EXPECT_EQ(taken, (std::vector<std::string>{"HomeGame", "______etc_passwd", "screen",
                                               "Scenes_Hero_Detail"}));
    render::takeScreenshotRequests(taken);
    EXPECT_TRUE(taken.empty());
}

TEST(ScreenshotRequests, UntakenRequestsStayBoundedKeepingTheNewest) {
    std::vector<std::string> taken;
    render::takeScreenshotRequests(taken);
    for (std::size_t i = 0; i < render::kMaxPendingScreenshots + 10; ++i)
        render::requestScreenshot(std::to_string(i));
    render::takeScreenshotRequests(taken);
    ASSERT_EQ(taken.size(), render::kMaxPendingScreenshots);
    EXPECT_EQ(taken.front(), "10");
    EXPECT_EQ(taken.back(), std::to_string(render::kMaxPendingScreenshots + 9));
}

}  // namespace
