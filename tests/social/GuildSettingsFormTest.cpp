// The guild create and update choices: the name rule in 16-bit units, the price in the confirm
// text, the steppers' ends, and the update's start from the guild.

#include "social/GuildSettingsForm.h"

#include <gtest/gtest.h>

#include "support/EngineHarness.h"

namespace {

// The rows rise by power, and the steppers move over them by index, 0 to 2.
const std::vector<Power> kRequirements{{"PW0", 0}, {"PW1", 50000}, {"PW2", 100000}};
const std::vector<GuildLanguage> kLanguages{{"en", "English", "EN"}, {"vi", "Tiếng Việt", "VI"}};

TEST(GuildSettingsFormRules, NamesCountSixteenBitUnitsFromFourToSixteen) {
    struct Case {
        std::string name;
        bool valid;
    };
    // Length is neither bytes nor letters. Four é take eight bytes but count 4 and pass; ab with
    // an emoji is 2 + 2 = 4 and passes; fifteen letters with an emoji make 17 and fail; three CJK
    // letters take nine bytes but count 3 and fail.
    const Case cases[] = {
        {"abc", false},
        {"abcd", true},
        {std::string(16, 'a'), true},
        {std::string(17, 'a'), false},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true},          // four two-byte letters
        {"ab\xF0\x9F\x98\x80", true},                        // an emoji counts two
        {std::string(15, 'a') + "\xF0\x9F\x98\x80", false},  // 17 units
        {"\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", false},     // three CJK letters
    };
    for (const Case& c : cases) EXPECT_EQ(GuildSettingsForm::validName(c.name), c.valid) << c.name;
}

TEST(GuildSettingsFormRules, TheFirstBracketedNumberAndItsRepeatsShowThePrice) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // The number in the brackets is only a marker; the price, 150, takes its place. Repeats of the
    // first marker change too, while a different one, [2], stays, and so does a bracket without a
    // number.
    const Case cases[] = {
        {"Create for [1] gems?", "Create for 150 gems?"},
        {"[1] gems, then [2] more", "150 gems, then [2] more"},
        {"[1] now, [1] again", "150 now, 150 again"},
        {"No price here", "No price here"},
        {"[x] is not a number", "[x] is not a number"},
    };
    for (const Case& c : cases) EXPECT_EQ(GuildSettingsForm::withPrice(c.text), c.shown) << c.text;
}

using GuildSettingsFormTest = testing_support::EngineTest;

TEST_F(GuildSettingsFormTest, SteppersStopAtTheirEndsAndSetTheirValues) {
    GuildSettingsForm form;
    form.open(kRequirements, kLanguages);
    form.showPositions();
    EXPECT_EQ(form.m_requirePW, "PW0");
    EXPECT_EQ(form.m_type, "0");
    // Already at the first row, so stepping back does nothing and does not wrap to the last.
    form.PrevRequirePW();
    EXPECT_EQ(form.idxPower, 0);
    // Four steps over three rows: the index stops at 2.
    for (int i = 0; i < 4; ++i) form.NextRequirePW();
    EXPECT_EQ(form.idxPower, 2);
    EXPECT_EQ(form.m_requirePW, "PW2");
    EXPECT_EQ(form.txtRequirePower, "100000");
    // There are two types, so the second press finds the end and keeps "1".
    form.NextType();
    form.NextType();
    EXPECT_EQ(form.m_type, "1");
    EXPECT_EQ(form.typeGuild, "REQUIRES_APPROVAL");
    form.NextLang();
    EXPECT_EQ(form.m_language, "vi");
    form.close();
    EXPECT_TRUE(form.m_lstTypeGuild.empty());
}

TEST_F(GuildSettingsFormTest, TheUpdateStartsFromTheGuildsRowsAndEmblem) {
    M_Guild guild;
    guild.verif = "1";
    guild.language = "vi";
    // 50000 matches the power of row PW1, which is how the update finds its starting row.
    guild.reqPow = 50000;
    // The emblem is split at the underscore into pattern and symbol, and panelOf then reads the
    // number at the end of each.
    guild.avarId = "pat12_sym3";
    GuildSettingsForm form;
    form.open(kRequirements, kLanguages);
    form.showGuild(guild);
    form.takeEmblem(guild.avarId);
    EXPECT_EQ(form.m_type, "1");
    EXPECT_EQ(form.m_requirePW, "PW1");
    EXPECT_EQ(form.chosenPower(), 50000);
    EXPECT_EQ(form.m_language, "vi");
    EXPECT_EQ(form.m_pattern, "pat12");
    EXPECT_EQ(form.m_symbol, "sym3");
    EXPECT_EQ(GuildSettingsForm::panelOf(form.m_pattern), 12);
    EXPECT_EQ(GuildSettingsForm::panelOf(form.m_symbol), 3);
    // A text that is no emblem falls back to pat0 and sym0 and does not keep the earlier choice.
    form.takeEmblem("none");
    EXPECT_EQ(form.m_pattern + form.m_symbol, "pat0sym0");
}

}  // namespace
