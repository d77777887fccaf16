#include <gtest/gtest.h>

#include <string>

#include "UiFixtures.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "support/AllocationCounter.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

using engine::ContentSizeFitter;
using engine::Text;
using engine::TextAnchor;
using engine::Vec2;
using ui_fixtures::add;
using ui_fixtures::makeRect;

namespace {

using TextTest = testing_support::EngineTest;

// At size 20 the advance table gives 'a' 10 px and a line height of 24.
Text* makeText(const std::string& content, Vec2 size, int fontSize = 20) {
    Text* text = add<Text>(makeRect("Label", nullptr, size));
    text->setFontSize(fontSize);
    text->setText(content);
    return text;
}

TEST_F(TextTest, WrapAndOverflowSettingsDecideTheLines) {
    struct Case {
        const char* what;
        Text::HorizontalWrapMode horizontal;
        Text::VerticalWrapMode vertical;
        std::size_t lines;
        bool truncated;
    };
    // "aaaa aaaa aaaa" is 130 px wide unwrapped (a space is 5); the box is 100 x 30, room for
    // one line of 24.
    const Case cases[] = {
        {"wrap and truncate", Text::HorizontalWrapMode::Wrap, Text::VerticalWrapMode::Truncate, 1,
         true},
        {"wrap and overflow", Text::HorizontalWrapMode::Wrap, Text::VerticalWrapMode::Overflow, 2,
         false},
        {"no wrap", Text::HorizontalWrapMode::Overflow, Text::VerticalWrapMode::Truncate, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text* text = makeText("aaaa aaaa aaaa", {100, 30});
        text->setHorizontalOverflow(c.horizontal);
        text->setVerticalOverflow(c.vertical);
        EXPECT_EQ(text->layout().lines.size(), c.lines);
        EXPECT_EQ(text->layout().truncated, c.truncated);
    }
}

TEST_F(TextTest, BestFitPicksTheLargestSizeInRangeThatFits) {
    struct Case {
        const char* text;
        int min, max;
        float chosen;
    };
    // Box 100 x 31: "aaaaa" (5 advances of size/2) fits while 2.5 size <= 100 and 1.2 size <= 31.
    const std::string tooLong(80, 'a');  // four lines even at size 10
    const Case cases[] = {
        {"aaaaa", 10, 40, 25.0f},          // height-bound
        {"aaaaa", 10, 20, 20.0f},          // capped by the maximum
        {tooLong.c_str(), 10, 40, 10.0f},  // nothing fits: the minimum
    };
    for (const Case& c : cases) {
        Text* text = makeText(c.text, {100, 31}, 14);
        text->setResizeTextForBestFit(true);
        text->setResizeTextMinSize(c.min);
        text->setResizeTextMaxSize(c.max);
        EXPECT_FLOAT_EQ(text->layout().fontSize, c.chosen)
            << c.text << " " << c.min << ".." << c.max;
    }
}

TEST_F(TextTest, LayoutFollowsTheRectangleAndTheText) {
    Text* text = makeText("aaaa aaaa", {100, 200});
    EXPECT_EQ(text->layout().lines.size(), 1u);
    text->rectTransform()->setSizeDelta({50, 200});  // narrower: the cached layout is redone
    EXPECT_EQ(text->layout().lines.size(), 2u);
    text->setText("aa");
    EXPECT_EQ(text->layout().lines.size(), 1u);
    EXPECT_FLOAT_EQ(text->layout().width, 20.0f);
}

TEST_F(TextTest, VerticalAlignmentOffsetsTheBlock) {
    const std::pair<TextAnchor, float> cases[] = {{TextAnchor::UpperLeft, 0.0f},
                                                  {TextAnchor::MiddleCenter, 38.0f},
                                                  {TextAnchor::LowerRight, 76.0f}};
    for (const auto& [anchor, offset] : cases) {
        Text* text = makeText("a", {100, 100});
        text->setAlignment(anchor);
        EXPECT_FLOAT_EQ(text->verticalOffset(), offset);
    }
}

TEST_F(TextTest, RichTextCanBeSwitchedOff) {
    Text* text = makeText("<b>a</b>\nb", {500, 100});
    EXPECT_EQ(text->parsed().plainText(), "a\nb");
    text->setSupportRichText(false);
    EXPECT_EQ(text->parsed().plainText(), "<b>a</b>\nb");
    EXPECT_EQ(text->layout().lines.size(), 2u);
}

TEST_F(TextTest, ContentSizeFitterSizesToTheMeasuredText) {
    Text* text = makeText("aaaa aaaa", {60, 10});
    auto* fitter = add<ContentSizeFitter>(text->rectTransform());
    fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    engine::LayoutRebuilder::forceRebuildLayoutImmediate(*text->rectTransform());
    EXPECT_FLOAT_EQ(text->rectTransform()->height(), 48.0f);  // wrapped to two lines at width 60
    fitter->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    engine::LayoutRebuilder::forceRebuildLayoutImmediate(*text->rectTransform());
    EXPECT_FLOAT_EQ(text->rectTransform()->width(), 85.0f);
    EXPECT_FLOAT_EQ(text->rectTransform()->height(), 24.0f);
}

TEST_F(TextTest, AFontSizeBelowOneIsRefused) {
    Text* text = makeText("a", {100, 100}, 20);
    testing_support::ScopedLogCapture log;
    text->setFontSize(0);
    EXPECT_EQ(text->fontSize(), 20);
    EXPECT_EQ(log.errors(), 1);
}

}  // namespace

TEST_F(TextTest, SwitchingBetweenTwoTextsInARowAllocatesNothingOnceWarm) {
    auto* row = makeRect("Row", nullptr, {800, 40});
    auto* group = add<engine::HorizontalLayoutGroup>(row);
    group->setChildForceExpandWidth(false);
    Text* text = add<Text>(makeRect("Label", row));
    text->setFontSize(20);
    const std::string texts[2] = {"<color=red>Claimed</color> <b>reward</b> x10",
                                  "Row 7 <size=24><b>reward</b></size> x10 and more, and more"};
    const auto show = [&](const std::string& content) {
        text->setText(content);
        engine::LayoutRebuilder::rebuildPending();
        return text->layout().glyphs.size();
    };
    const std::size_t glyphs[2] = {show(texts[0]), show(texts[1])};
    const testing_support::AllocationScope allocations;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(show(texts[i & 1]), glyphs[i & 1]);
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_FLOAT_EQ(text->rectTransform()->width(), text->preferredWidth());
}
