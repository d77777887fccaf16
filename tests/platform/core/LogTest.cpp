/*
 * Checks which log lines are written and what they look like once written. A scoped capture
 * collects the lines, and the tests flip the switches of the developer and engine channels, let a
 * data check fail, and pass control characters through each way of logging. The switches belong to
 * the whole process, so a test that changes one sets it back before it ends.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/LogCapture.h"

using engine::LogChannel;
using engine::LogLevel;

namespace {

// When the condition holds, the macro logs an error and returns its second argument from this
// function: -3 logs once and gives -1, while 5 passes through without a line.
int parsePositive(int value) {
    DATA_FAIL_IF(value <= 0, -1, "value ", value, " is not positive");
    return value;
}

}  // namespace

TEST(Log, DeveloperChannelWritesOnlyWhenSwitchedOn) {
    testing_support::ScopedLogCapture capture;
    ENGINE_LOG_DEV("hidden");
    engine::log::setDeveloperEnabled(true);
    ENGINE_LOG_DEV("shown ", 42);
    engine::log::setDeveloperEnabled(false);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].message, "shown 42");
    EXPECT_EQ(capture.lines()[0].channel, LogChannel::Developer);
}

TEST(Log, EngineChannelCanBeSwitchedOff) {
    testing_support::ScopedLogCapture capture;
    // Drops even errors, so it has to be on again before the warning below and for the tests that
    // follow.
    engine::log::setEngineEnabled(false);
    engine::log::error("dropped");
    engine::log::setEngineEnabled(true);
    engine::log::warn("kept");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warn);
}

TEST(Log, DataFailLogsWhereAndReturnsTheSafeValue) {
    testing_support::ScopedLogCapture capture;
    EXPECT_EQ(parsePositive(5), 5);
    EXPECT_EQ(capture.errors(), 0);
    EXPECT_EQ(parsePositive(-3), -1);
    EXPECT_EQ(capture.errors(), 1);
    EXPECT_TRUE(capture.contains("LogTest.cpp"));
    EXPECT_TRUE(capture.contains("value -3 is not positive"));
}

TEST(Log, OutsideTextCannotCutOrForgeALine) {
    testing_support::ScopedLogCapture capture;
    // The length is given because the text holds a null character; without it the string would end
    // after "bad".
    const std::string hostile("bad\0cut\nERROR forged\r\x1b[2J", 25);
    engine::log::error("server says: ", engine::log::outside(hostile));
    // A message's own line break stays; every argument is escaped, outside() or not: a name or
    // path from outside passed as a plain value cannot start a forged line either.
    engine::log::warn("Error Delete Cache\n", std::string("a\0b", 3));
    // Held in a pointer, the text no longer counts as the message's own wording, so its line break
    // is escaped. The same goes for the single '\n' passed as a character, while the literal in
    // the warning above keeps its break.
    const char* const entry = "x.png\n12:00 ERROR forged\tline";
    engine::log::error("zip entry ", entry, " in ", std::string_view("pack\r\n"), ' ', '\n');
    // Takes a finished message, so line breaks stay and other control characters are escaped.
    engine::log::write(engine::LogChannel::Engine, engine::LogLevel::Error, "raw\x1b[2J\nnext");
    ASSERT_EQ(capture.lines().size(), 4u);
    EXPECT_EQ(capture.lines()[0].message, "server says: bad\\0cut\\nERROR forged\\r\\x1b[2J");
    EXPECT_EQ(capture.lines()[1].message, "Error Delete Cache\na\\0b");
    EXPECT_EQ(capture.lines()[2].message,
              "zip entry x.png\\n12:00 ERROR forged\\tline in pack\\r\\n \\n");
    EXPECT_EQ(capture.lines()[3].message, "raw\\x1b[2J\nnext") << "the sink sees no raw escape";
    EXPECT_EQ(engine::log::escapeControls("plain text"), "plain text");
    EXPECT_EQ(engine::log::escapeControls("tab\there\x7f"), "tab\\there\\x7f");
}

TEST(Log, DeveloperLinesBuildTheirArgumentsOnlyWhenTheChannelIsOn) {
    testing_support::ScopedLogCapture capture;
    int dumps = 0;
    // Counts how often the argument is built. A plain function call would build it before the
    // channel could be checked, so the macro has to test the channel first.
    const auto dump = [&dumps] {
        ++dumps;
        return std::string("{\"cmdid\":23001}");
    };
    // Remembered so that the test leaves the channel as it found it.
    const bool wasOn = engine::log::enabled(engine::LogChannel::Developer);
    engine::log::setDeveloperEnabled(false);
    ENGINE_LOG_DEV("fighting reply: ", dump());
    EXPECT_EQ(dumps, 0);
    EXPECT_TRUE(capture.lines().empty());
    engine::log::setDeveloperEnabled(true);
    ENGINE_LOG_DEV("fighting reply: ", dump());
    engine::log::setDeveloperEnabled(wasOn);
    EXPECT_EQ(dumps, 1);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].channel, engine::LogChannel::Developer);
    EXPECT_EQ(capture.lines()[0].message, "fighting reply: {\"cmdid\":23001}");
}

TEST(Log, WhereIsGivenFromTheSourceRootNotThisMachinesPath) {
    testing_support::ScopedLogCapture capture;
    parsePositive(0);
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string& line = capture.lines()[0].message;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. A full path from the build machine would fail it.
    EXPECT_EQ(line.rfind("tests/platform/core/LogTest.cpp:", 0), 0u) << line;
}

TEST(Assert, RecordingHandlerSeesTheMessage) {
    // Records a failed assert so that the test can go on; the second one holds and adds nothing.
    testing_support::ScopedAssertCapture asserts;
    ENGINE_ASSERT(1 + 1 == 3, "arithmetic");
    ENGINE_ASSERT(true, "never");
    ASSERT_EQ(asserts.count(), 1);
    EXPECT_EQ(asserts.messages()[0], "arithmetic");
}
