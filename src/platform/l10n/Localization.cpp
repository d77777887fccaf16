#include "platform/l10n/Localization.h"

#include <simdjson.h>

#include <algorithm>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace {

struct ParsedLanguage {
    std::string name;
    std::map<std::string, std::string, std::less<>> terms;
};

// One language file; nullopt (logged) when it cannot be used at all. Single bad terms are
// logged and skipped so the rest of the file still serves.
std::optional<ParsedLanguage> readLanguageFile(const std::filesystem::path& path,
                                               const std::string& code) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    const auto loadError = parser.load(path.string()).get(root);
    DATA_FAIL_IF(loadError != simdjson::SUCCESS, std::nullopt, "language file ", path.string(),
                 ": ", simdjson::error_message(loadError));
    simdjson::dom::object terms;
    DATA_FAIL_IF(root["terms"].get(terms) != simdjson::SUCCESS, std::nullopt, "language file ",
                 path.string(), ": no \"terms\" object");

    ParsedLanguage parsed;
    std::string_view name;
    parsed.name = root["name"].get(name) == simdjson::SUCCESS ? std::string(name) : code;
    for (const auto field : terms) {
        std::string_view text;
        if (field.value.get(text) != simdjson::SUCCESS) {
            log::error("language file ", path.string(), ": term ", field.key, " is not a text");
            continue;
        }
        parsed.terms.emplace(std::string(field.key), std::string(text));
    }
    return parsed;
}

// The language files of the folder by code, sorted.
std::vector<std::pair<std::string, std::filesystem::path>> languageFiles(
    const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, std::filesystem::path>> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const auto& path = it->path();
        if (path.extension() == ".json" && it->is_regular_file(error))
            files.emplace_back(path.stem().string(), path);
    }
    if (error) log::error("localisation folder ", folder.string(), ": ", error.message());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

Localization::Localization(std::filesystem::path folder, std::string fallbackCode)
    : folder_(std::move(folder)), fallbackCode_(std::move(fallbackCode)) {
    refreshSources();
}

bool Localization::refreshSources() {
    bool allRead = true;
    std::map<std::string, LanguageData, std::less<>> fresh;
    for (const auto& [code, path] : languageFiles(folder_)) {
        if (auto parsed = readLanguageFile(path, code)) {
            fresh[code] = LanguageData{std::move(parsed->name), std::move(parsed->terms)};
            continue;
        }
        allRead = false;
        if (auto old = data_.find(code); old != data_.end()) fresh[code] = std::move(old->second);
    }
    data_ = std::move(fresh);

    languageList_.clear();
    for (const auto& [code, data] : data_) languageList_.push_back({code, data.name});
    if (!language(currentCode_)) chooseStartLanguage();
    changed_.invoke();
    return allRead;
}

void Localization::chooseStartLanguage() {
    if (language(fallbackCode_)) {
        currentCode_ = fallbackCode_;
    } else {
        currentCode_ = data_.empty() ? std::string() : data_.begin()->first;
    }
}

bool Localization::setCurrentLanguage(std::string_view code) {
    DATA_FAIL_IF(!language(code), false, "unknown language code '", code, "'");
    currentCode_ = std::string(code);
    changed_.invoke();
    return true;
}

std::string Localization::currentLanguageName() const {
    const LanguageData* current = language(currentCode_);
    return current ? current->name : std::string();
}

std::optional<std::string_view> Localization::find(std::string_view term) const {
    for (const std::string* code : {&currentCode_, &fallbackCode_}) {
        const LanguageData* data = language(*code);
        if (!data) continue;
        if (const auto it = data->terms.find(term); it != data->terms.end())
            return std::string_view(it->second);
    }
    return std::nullopt;
}

std::string Localization::translate(std::string_view term) const {
    return std::string(find(term).value_or(term));
}

const Localization::LanguageData* Localization::language(std::string_view code) const {
    const auto it = data_.find(code);
    return it == data_.end() ? nullptr : &it->second;
}

}  // namespace engine
