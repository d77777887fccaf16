/*
 * Checks how script text becomes a list of steps, and how bad text is refused. parseInputScript
 * returns the steps or nothing, with the reason in the error string, and loadInputScript does the
 * same for a file. describeStep turns a step back into a script line, and the tests parse that
 * line again to show that nothing is lost on the way. Line numbers count from 1 and include blank
 * and comment lines, so an error points at the line as seen in an editor.
 */
#include "InputScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/ScopedTempFolder.h"

namespace {

using Kind = InputStep::Kind;
using engine::KeyCode;

TEST(InputScript, ReadsEveryStepSkippingCommentsAndBlankLines) {
    // The text also covers leading spaces, a comment after a step, a carriage return before the
    // newline and a last line without a newline.
    const std::string text =
        "# a tour\n"
        "\n"
        "wait-scene HomeGame\n"
        "  tap 60 56   # the avatar\n"
        "touch 0 719\r\n"
        "drag 100 200 300 400 12\n"
        "key escape\n"
        "key f3\n"
        "wait 30\n"
        "wait-screen Profile 90\n"
        "wait-scene LoginScene 5\n"
        "screenshot after-tap_1\n"
        "wait-object FlyIcon";
    std::string error;
    const auto steps = parseInputScript(text, error);
    ASSERT_TRUE(steps) << error;
    // Thirteen lines, less one comment and one blank line.
    ASSERT_EQ(steps->size(), 11u);
    const auto& s = *steps;
    EXPECT_EQ(s[0].kind, Kind::WaitScene);
    EXPECT_EQ(s[0].name, "HomeGame");
    // The script gives no frame count here, so the parser fills in the default; the later
    // wait-scene with a 5 keeps its own number.
    EXPECT_EQ(s[0].frames, kDefaultSceneTimeoutFrames);
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[1].kind, Kind::Tap);
    EXPECT_EQ(s[1].from, (engine::Vec2{60, 56}));
    EXPECT_EQ(s[1].line, 4);
    EXPECT_EQ(s[2].kind, Kind::Touch);
    // 719 is the last row of the 720-row canvas; 720 itself is refused in the bad-line test.
    EXPECT_EQ(s[2].from, (engine::Vec2{0, 719}));
    EXPECT_EQ(s[3].kind, Kind::Drag);
    EXPECT_EQ(s[3].to, (engine::Vec2{300, 400}));
    EXPECT_EQ(s[3].frames, 12);
    EXPECT_EQ(s[4].key, KeyCode::Escape);
    EXPECT_EQ(s[5].key, KeyCode::F3);
    EXPECT_EQ(s[6].frames, 30);
    EXPECT_EQ(s[7].kind, Kind::WaitScreen);
    EXPECT_EQ(s[7].frames, 90);
    EXPECT_EQ(s[8].frames, 5);
    EXPECT_EQ(s[9].kind, Kind::Screenshot);
    EXPECT_EQ(s[9].name, "after-tap_1");
    EXPECT_EQ(s[9].line, 12);
    EXPECT_EQ(s[10].kind, Kind::WaitObject);
    EXPECT_EQ(s[10].name, "FlyIcon");
    EXPECT_EQ(s[10].frames, kDefaultObjectTimeoutFrames);

    // Each step reads back as the line it came from (time-outs written out).
    std::string rewritten;
    for (const InputStep& step : s) rewritten += describeStep(step) + "\n";
    const auto again = parseInputScript(rewritten, error);
    ASSERT_TRUE(again) << error << "\n" << rewritten;
    for (std::size_t i = 0; i < s.size(); ++i)
        EXPECT_EQ(describeStep((*again)[i]), describeStep(s[i]));
}

// Text differs from the other steps in that blanks between words belong to the value and must
// survive parsing and rewriting.
TEST(InputScript, TextStepsKeepTheWordsAsTyped) {
    struct Case {
        const char* line;
        const char* typed;
    };
    // Blanks around unquoted text are dropped while those between words stay; quotes keep the
    // outer ones. A trailing comment is cut off, and the two bytes of the accented letter pass
    // through unchanged.
    const Case cases[] = {
        {"text hello", "hello"},           {"text   two  words  ", "two  words"},
        {"text \" padded \"", " padded "}, {"text <color=red>x</color>", "<color=red>x</color>"},
        {"text vjrstk|x", "vjrstk|x"},     {"text h\xc3\xa9 # a comment", "h\xc3\xa9"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto steps = parseInputScript(c.line, error);
        ASSERT_TRUE(steps) << c.line << ": " << error;
        ASSERT_EQ(steps->size(), 1u);
        EXPECT_EQ((*steps)[0].kind, Kind::Text);
        EXPECT_EQ((*steps)[0].name, c.typed) << c.line;
        // For the padded case this holds only if describeStep writes the quotes again, as the
        // outer blanks would otherwise be trimmed.
        const auto again = parseInputScript(describeStep((*steps)[0]), error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ((*again)[0].name, c.typed) << describeStep((*steps)[0]);
    }
    // A text step with nothing to type is an error, whether the words are missing, blank or an
    // empty pair of quotes.
    for (const char* bad : {"text", "text   ", "text \"\""}) {
        std::string error;
        EXPECT_FALSE(parseInputScript(bad, error)) << bad;
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
    }
}

TEST(InputScript, EmptyScriptsHaveNoSteps) {
    std::string error;
    // An empty result still counts as success: the optional holds a list with no steps. Tabs and
    // carriage returns count as blank.
    for (const char* text : {"", "\n\n", "# only a comment\n", "   \t  \r\n"}) {
        const auto steps = parseInputScript(text, error);
        ASSERT_TRUE(steps) << error;
        EXPECT_TRUE(steps->empty());
    }
}

TEST(InputScript, TheFirstBadLineIsRefusedWithItsNumberAndReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Step words and key names are case-sensitive, so "TAP" and "F1" fail where "tap" and "f3"
    // work. A number too long for an integer gets the same range message as 216001. Names with a
    // slash are refused.
    const Case cases[] = {
        {"jump 1 2", "line 1: unknown step \"jump\""},
        {"tap 10", "line 1: expected \"tap X Y\""},
        {"wait 1\ntap 1 2 3", "line 2: expected \"tap X Y\""},
        {"tap -1 5", "line 1: point -1 5 is outside the 1280 x 720 canvas"},
        {"tap 5 720", "line 1: point 5 720 is outside the 1280 x 720 canvas"},
        {"touch 1.5 2", "line 1: coordinates must be whole numbers"},
        {"tap 0x10 2", "line 1: coordinates must be whole numbers"},
        {"drag 1 2 3 4", "line 1: expected \"drag X1 Y1 X2 Y2 FRAMES\""},
        {"drag 1 2 3 4 0", "line 1: frames must be a whole number from 1 to 216000"},
        {"wait 216001", "line 1: frames must be a whole number from 1 to 216000"},
        {"wait 99999999999999999999", "line 1: frames must be a whole number from 1 to 216000"},
        {"wait", "line 1: expected \"wait FRAMES\""},
        {"key", "line 1: expected \"key NAME\""},
        {"key F1", "line 1: unknown key \"F1\""},
        {"key f13", "line 1: unknown key \"f13\""},
        {"wait-scene", "line 1: expected \"wait-scene NAME [FRAMES]\""},
        {"wait-scene Home 5 6", "line 1: expected \"wait-scene NAME [FRAMES]\""},
        {"wait-screen ../etc 5", "line 1: \"../etc\" is not a name"},
        {"screenshot a/b", "line 1: \"a/b\" is not a name"},
        {"screenshot", "line 1: expected \"screenshot LABEL\""},
        {"# ok\n\nwait-scene Home\nTAP 1 2", "line 4: unknown step \"TAP\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseInputScript(c.text, error)) << c.text;
        // Finding the expected text at position 0 tests only the start, so a message may go on
        // with further detail.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\ngave: " << error;
    }
}

TEST(InputScript, FilesAreReadWholeAndRefusedWhenMissingOrTooLarge) {
    testing_support::ScopedTempFolder folder;
    const auto good = folder / "good.txt";
    std::ofstream(good) << "wait 2\nscreenshot end\n";
    std::string error;
    const auto steps = loadInputScript(good, error);
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ(steps->size(), 2u);

    const auto bad = folder / "bad.txt";
    // The second line has the right number of words but no number, so the parser's own reason must
    // come through, with the file name placed before it.
    std::ofstream(bad) << "wait 2\nwait two\n";
    EXPECT_FALSE(loadInputScript(bad, error));
    EXPECT_NE(error.find("bad.txt: line 2: frames must be"), std::string::npos) << error;

    EXPECT_FALSE(loadInputScript(folder / "missing.txt", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;

    const auto large = folder / "large.txt";
    // One byte over the limit. The content is a single comment line, which would parse as an empty
    // script, so only the size check can refuse it.
    std::ofstream(large) << std::string(kMaxScriptBytes + 1, '#');
    EXPECT_FALSE(loadInputScript(large, error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

}  // namespace
