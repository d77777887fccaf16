/*
 * Replaces known folder paths in log text with labels such as <data>. setShownFolder registers the
 * spellings of a folder, sorted longest first, and withShownFolders applies the list to a line.
 * Both hold the same mutex, so a folder can be changed while other threads log.
 */
#include "platform/core/LogPaths.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine::log {
namespace {

struct ShownFolder {
    std::string label;  // "<data>"
    std::string text;   // "/home/u/.local/quorlith", no trailing separator
};

std::mutex foldersMutex;

std::vector<ShownFolder>& folders() {
    static std::vector<ShownFolder> registered;
    return registered;
}

std::string withoutTrailingSeparator(std::string text) {
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    // A lone "/" is kept, and "/srv/app//" becomes "/srv/app".
    return text;
}

/// Longer folders first, so a folder inside another is named by its own label.
void sortLongestFirst(std::vector<ShownFolder>& list) {
    // With "/srv/app/data" ahead of "/srv/app", a path in the inner folder gets the inner label.
    std::stable_sort(list.begin(), list.end(), [](const ShownFolder& a, const ShownFolder& b) {
        return a.text.size() > b.text.size();
    });
}

/// True when the folder's text at `at` ends where a path component ends.
bool endsComponent(std::string_view text, std::size_t end) {
    // For "/home/u", the text "/home/user" goes on with a name character and is no match, while
    // "/home/u/x" is. A space or quote also ends a component.
    if (end >= text.size()) return true;
    const char next = text[end];
    const bool nameChar = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') ||
                          (next >= '0' && next <= '9') || next == '_' || next == '-' || next == '.';
    return !nameChar;
}

}  // namespace

// Replaces what the label stood for before. An empty folder just removes it.
void setShownFolder(std::string_view label, const std::filesystem::path& folder) {
    const std::string shown = "<" + std::string(label) + ">";
    std::vector<std::string> texts;
    if (!folder.empty()) {
        texts.push_back(withoutTrailingSeparator(folder.generic_string()));
        std::error_code error;
        // Resolves links and also accepts a path whose last parts do not exist yet. Lines may show
        // either spelling, so both are kept.
        const auto absolute = std::filesystem::weakly_canonical(folder, error);
        if (!error) texts.push_back(withoutTrailingSeparator(absolute.generic_string()));
        const auto plain = std::filesystem::absolute(folder, error).lexically_normal();
        if (!error) texts.push_back(withoutTrailingSeparator(plain.generic_string()));
    }
    // Taken after the file system calls, so logging threads do not wait for them.
    const std::lock_guard lock(foldersMutex);
    std::vector<ShownFolder>& list = folders();
    std::erase_if(list, [&shown](const ShownFolder& f) { return f.label == shown; });
    for (std::string& text : texts) {
        // A relative folder names nothing of the machine, and "/" would match every path.
        if (text.size() < 2 || text.front() != '/') continue;
        // The spellings are often identical, and one entry is enough.
        const bool known = std::any_of(list.begin(), list.end(), [&](const ShownFolder& f) {
            return f.label == shown && f.text == text;
        });
        if (!known) list.push_back({shown, std::move(text)});
    }
    sortLongestFirst(list);
}

std::string withShownFolders(std::string_view text) {
    const std::lock_guard lock(foldersMutex);
    std::string out(text);
    for (const ShownFolder& folder : folders()) {
        std::size_t at = out.find(folder.text);
        while (at != std::string::npos) {
            const std::size_t end = at + folder.text.size();
            if (endsComponent(out, end)) {
                out.replace(at, folder.text.size(), folder.label);
                // The search resumes behind the label, so inserted text is not searched again.
                at = out.find(folder.text, at + folder.label.size());
            } else {
                at = out.find(folder.text, end);
            }
        }
    }
    return out;
}

}  // namespace engine::log
