#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/ui/RichText.h"

namespace {

using engine::RichRun;

// One run as "text{attributes}", sprites as "#N{...}", line breaks as "/".
std::string describe(const engine::RichText& text) {
    std::string out;
    for (const RichRun& run : text.runs) {
        if (!out.empty()) out += ' ';
        if (run.kind == RichRun::Kind::LineBreak) {
            out += '/';
            continue;
        }
        out += run.kind == RichRun::Kind::Sprite ? "#" + std::to_string(run.spriteIndex)
                                                 : "'" + run.text + "'";
        std::string attributes;
        const auto& style = run.style;
        if (style.color) {
            char hex[10];
            std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", style.color->r, style.color->g,
                          style.color->b, style.color->a);
            attributes += std::string(" c") + hex;
        }
        if (style.size) attributes += " s" + std::to_string(static_cast<int>(*style.size));
        if (style.bold) attributes += " b";
        if (style.italic) attributes += " i";
        if (style.strike) attributes += " x";
        if (style.align) attributes += " a" + std::to_string(static_cast<int>(*style.align));
        if (!attributes.empty()) out += "{" + attributes.substr(1) + "}";
    }
    return out;
}

}  // namespace

TEST(RichText, ParsesEachTagKind) {
    struct Case {
        const char* markup;
        const char* runs;
    };
    const Case cases[] = {
        {"plain", "'plain'"},
        {"", ""},
        {"<color=#FF8000>hot</color> cold", "'hot'{cFF8000FF} ' cold'"},
        {"<color=#270D0100>clear</color>", "'clear'{c270D0100}"},
        {"<color=red>r</color>", "'r'{cFF0000FF}"},
        {"<color=\"white\">w</color>", "'w'{cFFFFFFFF}"},
        {"<#00ff00>g</color>", "'g'{c00FF00FF}"},
        {"<#11223344>g</color>", "'g'{c11223344}"},
        {"<size=50>big</size>", "'big'{s50}"},
        {"<b>B</b><i>I</i><s>S</s>", "'B'{b} 'I'{i} 'S'{x}"},
        {"<align=center>mid</align>", "'mid'{a1}"},
        {"<align=right>r", "'r'{a2}"},
        {"a<sprite=3>b", "'a' #3 'b'"},
        {"<size=50><sprite=12></size>", "#12{s50}"},
        {"one\ntwo<br>three", "'one' / 'two' / 'three'"},
        {"crlf\r\nnext", "'crlf' / 'next'"},
        // Nesting: an inner colour ends and the outer one comes back.
        {"<color=red>a<color=blue>b</color>c</color>d",
         "'a'{cFF0000FF} 'b'{c0000FFFF} 'c'{cFF0000FF} 'd'"},
        {"<b>a<b>b</b>c</b>d", "'abc'{b} 'd'"},
        {"<b><i>bi</b>i</i>", "'bi'{b i} 'i'{i}"},
        // How the chat fade shows its text: two colours in one line.
        {"<color=#270D01FF>He</color><color=#270D0100>llo</color>",
         "'He'{c270D01FF} 'llo'{c270D0100}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(engine::parseRichText(c.markup)), c.runs) << "markup: " << c.markup;
    }
}

TEST(RichText, MalformedOrUnknownMarkupShowsAsText) {
    struct Case {
        const char* markup;
        const char* runs;
    };
    const Case cases[] = {
        {"a < b", "'a < b'"},
        {"1<2>0", "'1<2>0'"},
        {"<unknown>x", "'<unknown>x'"},
        {"<color=#12345>x</color>", "'<color=#12345>x'"},
        {"<color=#GG0000>x", "'<color=#GG0000>x'"},
        {"<color=nosuch>x", "'<color=nosuch>x'"},
        {"<size=-3>x", "'<size=-3>x'"},
        {"<size=0>x", "'<size=0>x'"},
        {"<size=abc>x", "'<size=abc>x'"},
        {"<sprite=-1>", "'<sprite=-1>'"},
        {"<sprite=2x>", "'<sprite=2x>'"},
        {"<align=middle>x", "'<align=middle>x'"},
        {"<b", "'<b'"},
        {"<<b>x", "'<' 'x'{b}"},
        {"tail </b></color></size> end", "'tail  end'"},
        {"& &lt &amp;lt;", "'& &lt &lt;'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(engine::parseRichText(c.markup)), c.runs) << "markup: " << c.markup;
    }
}

TEST(RichText, EscapedOutsideTextShowsLiterally) {
    const char* inputs[] = {
        "<color=red>fake</color>", "<sprite=1>", "<b>",       "a & b",          "&lt;", "&amp;lt;",
        "</color></size>",         "<<>>",       "1 < 2 > 0", "tên người chơi", "",
    };
    for (const char* input : inputs) {
        const auto parsed = engine::parseRichText(engine::escapeRichText(input));
        EXPECT_EQ(parsed.plainText(), input) << "input: " << input;
        for (const RichRun& run : parsed.runs) {
            EXPECT_EQ(run.kind, RichRun::Kind::Text) << "input: " << input;
            EXPECT_EQ(run.style, engine::RichStyle{}) << "input: " << input;
        }
    }
    // Escaped text inside the feature's own markup keeps that markup's style and no more.
    const std::string line =
        "<color=#008883>" + engine::escapeRichText("<b>Guild</b>") + "</color>";
    EXPECT_EQ(describe(engine::parseRichText(line)), "'<b>Guild</b>'{c008883FF}");
}

TEST(RichText, PlainTextDropsMarkupAndKeepsLineBreaks) {
    EXPECT_EQ(engine::parseRichText("<b>Hi</b> <sprite=2>there<br><size=9>you</size>").plainText(),
              "Hi there\nyou");
}

TEST(RichText, ParsingAgainIntoOneResultLeavesNothingOfTheEarlierText) {
    // Different run counts, kinds and styles, so a reused run that keeps a field shows.
    const char* markups[] = {
        "<color=red>a<color=blue>b</color>c</color>d",
        "plain",
        "",
        "a<sprite=3>b<br><size=9>c</size>",
        "<b><i>bi</b>i</i><align=right>r",
        "<<b>x & &lt;",
    };
    for (const char* first : markups) {
        for (const char* second : markups) {
            engine::RichText reused;
            engine::parseRichText(first, reused);
            engine::parseRichText(second, reused);
            EXPECT_EQ(describe(reused), describe(engine::parseRichText(second)))
                << "'" << first << "' then '" << second << "'";
        }
    }
}
