#include "platform/core/Regex.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Regex, FindsAllMatchesInOrder) {
    struct Case {
        const char* pattern;
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {R"(\[\d+\])", "Win [0] of [12] and [x]", {"[0]", "[12]"}},
        {"a*", "baab", {"", "aa", "", ""}},  // empty matches advance: the scan ends
        {"ab", "", {}},
        {"é+", "éé x é", {"éé", "é"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Regex(c.pattern).findAll(c.text), c.expected)
            << c.pattern << " on " << c.text;
    }
}

TEST(Regex, BadPatternMatchesNothingAndSaysWhy) {
    const engine::Regex bad("([unclosed");
    EXPECT_FALSE(bad.ok());
    EXPECT_FALSE(bad.error().empty());
    EXPECT_TRUE(bad.findAll("[unclosed").empty());
    EXPECT_FALSE(bad.search("anything"));
}

TEST(Regex, BackreferenceStylePatternsThatNeedBacktrackingAreRefused) {
    // RE2 matches in linear time and so does not offer backreferences.
    EXPECT_FALSE(engine::Regex(R"((a)\1)").ok());
    EXPECT_TRUE(engine::Regex("(a+)+$").search(std::string(5000, 'a') + "b") == false);
}

}  // namespace
