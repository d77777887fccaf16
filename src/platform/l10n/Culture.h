#pragma once
// Cultures: a language's specific regional form ("en-US") and how it writes numbers (the
// decimal mark and the thousands separator). The device's culture follows the system
// language, read from the process locale (LC_ALL, LC_MESSAGES, LANG) or fixed by a test;
// a language without a known culture writes numbers the invariant way ("." and ","). The
// table is fixed at build time. Main thread only.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct Culture {
    std::string_view name;          // the specific culture: "en-US"
    std::string_view languageCode;  // two letters: "en"
    std::string_view languageName;  // the language's English name: "English"
    std::string_view decimalMark;
    std::string_view groupSeparator;

    /// A non-negative decimal given by its digits, the integer digits grouped by three from
    /// the right with the separator, the fraction after the decimal mark when there is one:
    /// ("1234567", "50") -> "1,234,567.50" in en-US.
    std::string writeDigits(std::string_view integerDigits, std::string_view fractionDigits) const;

    bool operator==(const Culture&) const = default;
};

namespace culture {

/// Every known culture, by language; the first of a language is its specific culture.
std::span<const Culture> known();
/// Numbers written without regional form: "." and ",", no language.
const Culture& invariant();
/// The specific culture of the language with that English name ("English" -> en-US).
std::optional<Culture> forLanguageName(std::string_view englishName);

/// The English name of the system language ("English"); "Unknown" for a locale whose
/// language has no known culture ("C", "POSIX", unset).
std::string systemLanguageName();
/// The culture of the system language, or the invariant culture.
const Culture& current();

/// Fixes the system language (an English name) until clearSystemLanguageOverride (tests).
void setSystemLanguageOverride(std::string englishName);
void clearSystemLanguageOverride();

}  // namespace culture
}  // namespace engine
