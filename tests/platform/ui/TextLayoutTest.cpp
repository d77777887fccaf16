#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/TextLayout.h"

namespace {

engine::TextLayoutResult layout(const std::string& markup, engine::TextLayoutSettings settings) {
    return engine::layoutText(engine::parseRichText(markup), settings);
}

// Each line's text (sprites as '#'), joined by '|'.
std::string lineTexts(const engine::TextLayoutResult& result) {
    std::string out;
    for (const auto& line : result.lines) {
        if (!out.empty()) out += '|';
        for (std::size_t g = line.firstGlyph; g < line.endGlyph; ++g) {
            const char32_t cp = result.glyphs[g].codepoint;
            out += cp == 0 ? '#' : cp < 0x80 ? static_cast<char>(cp) : '?';
        }
    }
    return out;
}

// Every field of the result, glyph by glyph.
std::string describe(const engine::TextLayoutResult& result) {
    std::string out = std::to_string(result.fontSize) + " " + std::to_string(result.width) + "x" +
                      std::to_string(result.height) + (result.truncated ? " truncated" : "") +
                      (result.fits ? " fits" : "");
    for (const auto& line : result.lines) {
        out += " [" + std::to_string(line.firstGlyph) + "," + std::to_string(line.endGlyph) +
               ") y" + std::to_string(line.y) + " w" + std::to_string(line.width) + " h" +
               std::to_string(line.height);
    }
    for (const auto& glyph : result.glyphs) {
        out += " " + std::to_string(static_cast<unsigned>(glyph.codepoint)) + "/" +
               std::to_string(glyph.spriteIndex) + "/" + std::to_string(glyph.run) + "@" +
               std::to_string(glyph.x) + "+" + std::to_string(glyph.advance) + "s" +
               std::to_string(glyph.size);
    }
    return out;
}

}  // namespace

TEST(TextLayout, MeasuresFromTheAdvanceTable) {
    struct Case {
        const char* markup;
        float width;
        float height;
    };
    // Size 20: 'a' 10, 'H' 13, 'l' 6, ' ' 5, sprite 20, bold +10 %, line height 24.
    const Case cases[] = {
        {"Hello", 45.f, 24.f},
        {"", 0.f, 0.f},
        {"a<sprite=1>", 30.f, 24.f},
        {"<b>a</b>a", 21.f, 24.f},
        {"a<size=40>a</size>", 30.f, 48.f},
        {"<size=40><sprite=0></size>", 40.f, 48.f},
        {"a\n\na", 10.f, 72.f},
        {"aa\n", 20.f, 48.f},
        {"a   ", 10.f, 24.f},                  // trailing spaces do not count
        {"\xC3\xA9\xE4\xB8\xAD", 31.f, 24.f},  // U+00E9 11, U+4E2D 20
        {"\xFF"
         "a",
         30.f, 24.f},  // a bad byte measures as U+FFFD, full width
    };
    for (const Case& c : cases) {
        const auto result = layout(c.markup, {.fontSize = 20.f});
        EXPECT_FLOAT_EQ(result.width, c.width) << "markup: " << c.markup;
        EXPECT_FLOAT_EQ(result.height, c.height) << "markup: " << c.markup;
    }
    EXPECT_FLOAT_EQ(engine::glyphAdvance(U'M', 10.f, false), 8.5f);
    EXPECT_FLOAT_EQ(engine::glyphAdvance(U'7', 10.f, true), 6.05f);
}

TEST(TextLayout, WrapsAtSpacesThenInsideLongWords) {
    struct Case {
        const char* markup;
        float width;
        bool wrap;
        const char* lines;
    };
    const Case cases[] = {
        {"aaaa bbbb", 45.f, true, "aaaa|bbbb"},
        {"aaaa bbbb", 95.f, true, "aaaa bbbb"},
        {"aaaa bbbb", 45.f, false, "aaaa bbbb"},
        {"aaaa   bbbb", 45.f, true, "aaaa|bbbb"},  // the spaces at the wrap vanish
        {"aaaaaaaa", 35.f, true, "aaa|aaa|aa"},
        {"a\nbb cc", 35.f, true, "a|bb|cc"},
        {"aa<sprite=2>aa", 45.f, true, "aa#|aa"},
        {"x", 1.f, true, "x"},  // a line always keeps one glyph
        {"ab\n", 0.f, true, "ab|"},
    };
    for (const Case& c : cases) {
        const auto result = layout(c.markup, {.fontSize = 20.f, .wrap = c.wrap, .width = c.width});
        EXPECT_EQ(lineTexts(result), c.lines) << "markup: " << c.markup << " width " << c.width;
    }
}

TEST(TextLayout, AlignsEachLineInTheBox) {
    const auto result =
        layout("aaaa\n<align=right>bb</align>\ncc",
               {.fontSize = 20.f, .align = engine::TextAlign::Center, .width = 100.f});
    ASSERT_EQ(result.lines.size(), 3u);
    const float expected[] = {30.f, 80.f, 40.f};  // centred 40, right-aligned 20, centred 20
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(result.glyphs[result.lines[i].firstGlyph].x, expected[i]) << "line " << i;
        EXPECT_FLOAT_EQ(result.lines[i].y, 24.f * static_cast<float>(i));
    }
    // Glyphs follow each other by their advances.
    EXPECT_FLOAT_EQ(result.glyphs[1].x, 40.f);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    // One line at size s is 4.25 s wide and 1.2 s high; two lines need 2.4 s of height.
    const engine::TextLayoutSettings box{
        .bestFit = true, .minSize = 10, .maxSize = 40, .width = 100.f, .height = 30.f};
    const auto fitted = layout("aaaa bbbb", box);
    EXPECT_FLOAT_EQ(fitted.fontSize, 23.f);
    EXPECT_TRUE(fitted.fits);
    EXPECT_EQ(fitted.lines.size(), 1u);

    auto tooSmall = box;
    tooSmall.height = 5.f;
    const auto squeezed = layout("aaaa bbbb", tooSmall);
    EXPECT_FLOAT_EQ(squeezed.fontSize, 10.f);
    EXPECT_FALSE(squeezed.fits);

    auto roomy = box;
    roomy.height = 500.f;
    EXPECT_FLOAT_EQ(layout("a", roomy).fontSize, 40.f);
}

TEST(TextLayout, TruncatesOrOverflowsBelowTheBox) {
    const engine::TextLayoutSettings box{.fontSize = 20.f, .width = 100.f, .height = 50.f};
    const auto overflowing = layout("a\nb\nc", box);
    EXPECT_EQ(overflowing.lines.size(), 3u);
    EXPECT_FALSE(overflowing.truncated);
    EXPECT_FALSE(overflowing.fits);

    auto cut = box;
    cut.truncate = true;
    const auto truncated = layout("a\nb\nc", cut);
    EXPECT_EQ(lineTexts(truncated), "a|b");
    EXPECT_TRUE(truncated.truncated);
    EXPECT_FLOAT_EQ(truncated.height, 48.f);
}

TEST(TextLayout, LayingOutAgainIntoOneResultLeavesNothingOfTheEarlierLayout) {
    struct Case {
        const char* markup;
        engine::TextLayoutSettings settings;
    };
    engine::TextLayoutSettings wrapped;
    wrapped.fontSize = 20;
    wrapped.width = 60;
    engine::TextLayoutSettings truncated = wrapped;
    truncated.height = 30;
    truncated.truncate = true;
    engine::TextLayoutSettings bestFit;
    bestFit.bestFit = true;
    bestFit.width = 100;
    bestFit.height = 31;
    engine::TextLayoutSettings unbounded;
    const Case cases[] = {
        {"aaaa aaaa aaaa", wrapped},
        {"aaaa aaaa aaaa", truncated},
        {"aaaaa", bestFit},
        {"one<br><size=30>two</size>\n<align=center>x</align>", unbounded},
        {"", unbounded},
        {"a<sprite=1><b>b</b>", wrapped},
    };
    for (const Case& first : cases) {
        for (const Case& second : cases) {
            engine::TextLayoutResult reused;
            engine::layoutText(engine::parseRichText(first.markup), first.settings, reused);
            const engine::RichText text = engine::parseRichText(second.markup);
            engine::layoutText(text, second.settings, reused);
            EXPECT_EQ(describe(reused), describe(engine::layoutText(text, second.settings)))
                << "'" << first.markup << "' then '" << second.markup << "'";
        }
    }
}
