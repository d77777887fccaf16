#pragma once
// Localisation: terms to text in the current language. Each language is one file
// <folder>/<code>.json of the form {"name": "English", "terms": {"TERM": "text", ...}}; the
// file name (without .json) is the language code.
//
// Lookup rule: the current language first, then the fallback language (default "en");
// find() says when neither has the term, translate() then gives the term itself so a missing
// text shows as its key instead of nothing. Whatever shows terms listens to changed(), which
// fires after the current language or the texts may have changed. Main thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/l10n/MachineTranslator.h"

namespace engine {

class Localization {
public:
    struct Language {
        std::string code;
        std::string name;
        bool operator==(const Language&) const = default;
    };

    /// Reads the folder at once (see refreshSources).
    explicit Localization(std::filesystem::path folder, std::string fallbackCode = "en");

    /// Re-reads every language file. A file that cannot be read or parsed is logged; a language
    /// already loaded keeps its previous terms then, so a bad update loses nothing. The current
    /// language stays if it still exists, else falls back as at start. Returns false when any
    /// file failed.
    bool refreshSources();

    /// Known languages, sorted by code.
    const std::vector<Language>& languages() const { return languageList_; }

    /// Switches language; an unknown code is logged and changes nothing (returns false).
    bool setCurrentLanguage(std::string_view code);
    const std::string& currentLanguageCode() const { return currentCode_; }
    /// The current language's display name; empty when no language is loaded.
    std::string currentLanguageName() const;

    /// The text of a term, or nullopt when neither the current nor the fallback language has
    /// it. The view stays valid until the next refreshSources.
    std::optional<std::string_view> find(std::string_view term) const;
    /// find(), or the term itself when it is missing.
    std::string translate(std::string_view term) const;

    /// Fires after every refreshSources and every successful setCurrentLanguage (also to the
    /// language already current): terms shown before may read differently now.
    Event<>& changed() { return changed_; }

    MachineTranslator& machineTranslation() { return translator_; }
    /// Delivers finished machine translations; call once a frame from the main loop.
    void pump() { translator_.pump(); }

private:
    using Terms = std::map<std::string, std::string, std::less<>>;
    struct LanguageData {
        std::string name;
        Terms terms;
    };

    const LanguageData* language(std::string_view code) const;
    void chooseStartLanguage();

    std::filesystem::path folder_;
    std::string fallbackCode_;
    std::map<std::string, LanguageData, std::less<>> data_;
    std::vector<Language> languageList_;
    std::string currentCode_;
    MachineTranslator translator_;
    Event<> changed_;
};

}  // namespace engine
