#include "platform/l10n/Culture.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace engine {
namespace {

// Separators as the platform's regional data writes them; U+00A0 and U+202F are no-break
// spaces.
constexpr std::array<Culture, 14> kCultures = {{
    {"en-US", "en", "English", ".", ","},
    {"vi-VN", "vi", "Vietnamese", ",", "."},
    {"fr-FR", "fr", "French", ",", "\u202F"},
    {"de-DE", "de", "German", ",", "."},
    {"es-ES", "es", "Spanish", ",", "."},
    {"pt-BR", "pt", "Portuguese", ",", "."},
    {"it-IT", "it", "Italian", ",", "."},
    {"ru-RU", "ru", "Russian", ",", "\u00A0"},
    {"tr-TR", "tr", "Turkish", ",", "."},
    {"id-ID", "id", "Indonesian", ",", "."},
    {"th-TH", "th", "Thai", ".", ","},
    {"ja-JP", "ja", "Japanese", ".", ","},
    {"ko-KR", "ko", "Korean", ".", ","},
    {"zh-CN", "zh", "Chinese", ".", ","},
}};

constexpr Culture kInvariant = {"", "", "Invariant Language", ".", ","};

std::optional<std::string> languageOverride;

const Culture* byCode(std::string_view code) {
    const auto found = std::find_if(kCultures.begin(), kCultures.end(),
                                    [code](const Culture& c) { return c.languageCode == code; });
    return found == kCultures.end() ? nullptr : &*found;
}

const Culture* byName(std::string_view englishName) {
    const auto found =
        std::find_if(kCultures.begin(), kCultures.end(),
                     [englishName](const Culture& c) { return c.languageName == englishName; });
    return found == kCultures.end() ? nullptr : &*found;
}

/// The language code of the process locale: "en_US.UTF-8" -> "en".
std::string localeLanguageCode() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string_view locale(value);
        return std::string(locale.substr(0, locale.find_first_of("_.@-")));
    }
    return {};
}

}  // namespace

std::string Culture::writeDigits(std::string_view integerDigits,
                                 std::string_view fractionDigits) const {
    std::string text;
    for (std::size_t i = 0; i < integerDigits.size(); ++i) {
        if (i > 0 && (integerDigits.size() - i) % 3 == 0) text += groupSeparator;
        text += integerDigits[i];
    }
    if (!fractionDigits.empty()) {
        text += decimalMark;
        text += fractionDigits;
    }
    return text;
}

namespace culture {

std::span<const Culture> known() {
    return kCultures;
}

const Culture& invariant() {
    return kInvariant;
}

std::optional<Culture> forLanguageName(std::string_view englishName) {
    const Culture* culture = byName(englishName);
    if (!culture) return std::nullopt;
    return *culture;
}

std::string systemLanguageName() {
    if (languageOverride) return *languageOverride;
    const Culture* culture = byCode(localeLanguageCode());
    return culture ? std::string(culture->languageName) : std::string("Unknown");
}

const Culture& current() {
    const Culture* culture = byName(systemLanguageName());
    return culture ? *culture : kInvariant;
}

void setSystemLanguageOverride(std::string englishName) {
    languageOverride = std::move(englishName);
}

void clearSystemLanguageOverride() {
    languageOverride.reset();
}

}  // namespace culture
}  // namespace engine
