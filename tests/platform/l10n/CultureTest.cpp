#include "platform/l10n/Culture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using engine::Culture;
namespace culture = engine::culture;

struct LanguageOverrideGuard {
    ~LanguageOverrideGuard() { culture::clearSystemLanguageOverride(); }
};

/// Sets LANG (and clears the variables that win over it) for one case.
struct LocaleGuard {
    explicit LocaleGuard(const char* lang) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        if (lang) ::setenv("LANG", lang, 1);
    }
    ~LocaleGuard() {
        for (const auto& [name, value] : saved) {
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST(Culture, DigitsAreGroupedByThreeWithTheCulturesMarks) {
    const Culture english = *culture::forLanguageName("English");
    const Culture german = *culture::forLanguageName("German");
    const struct {
        const Culture& culture;
        std::string integer, fraction, text;
    } cases[] = {
        {english, "0", "00", "0.00"},
        {english, "999", "", "999"},
        {english, "1000", "5", "1,000.5"},
        {english, "1234567", "50", "1,234,567.50"},
        {german, "1234567", "50", "1.234.567,50"},
        {culture::invariant(), "123456", "1", "123,456.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.culture.writeDigits(c.integer, c.fraction), c.text) << c.integer;
}

TEST(Culture, ALanguageNameGivesItsSpecificCulture) {
    EXPECT_EQ(culture::forLanguageName("English")->name, "en-US");
    EXPECT_EQ(culture::forLanguageName("Vietnamese")->name, "vi-VN");
    EXPECT_FALSE(culture::forLanguageName("english")) << "names match exactly";
    EXPECT_FALSE(culture::forLanguageName("Klingon"));
    for (const Culture& known : culture::known())
        EXPECT_EQ(culture::forLanguageName(known.languageName)->name, known.name)
            << known.languageName;
}

TEST(Culture, TheSystemLanguageComesFromTheLocaleUnlessATestFixesIt) {
    const struct {
        const char* lang;
        std::string name;
    } cases[] = {{"en_US.UTF-8", "English"}, {"vi_VN", "Vietnamese"}, {"de", "German"},
                 {"C.UTF-8", "Unknown"},     {"POSIX", "Unknown"},    {nullptr, "Unknown"}};
    for (const auto& c : cases) {
        LocaleGuard locale(c.lang);
        EXPECT_EQ(culture::systemLanguageName(), c.name) << (c.lang ? c.lang : "unset");
    }
    LocaleGuard locale("fr_FR.UTF-8");
    EXPECT_EQ(culture::current().name, "fr-FR");
    LanguageOverrideGuard guard;
    culture::setSystemLanguageOverride("Japanese");
    EXPECT_EQ(culture::systemLanguageName(), "Japanese");
    EXPECT_EQ(culture::current().name, "ja-JP");
    culture::setSystemLanguageOverride("Unknown");
    EXPECT_EQ(culture::current(), culture::invariant());
}

}  // namespace
