#include "data/Placeholders.h"

#include <algorithm>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The longest of the first `used` marks that starts at `at`, or `used` when none does.
std::size_t markAt(std::string_view text, std::size_t at, const std::vector<std::string>& marks,
                   std::size_t used) {
    std::size_t best = used;
    for (std::size_t i = 0; i < used; ++i) {
        if (text.substr(at).starts_with(marks[i]) &&
            (best == used || marks[i].size() > marks[best].size()))
            best = i;
    }
    return best;
}

}  // namespace

namespace Placeholders {

std::vector<std::string> findNumberMarks(std::string_view text) {
    std::vector<std::string> marks;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '[') continue;
        std::size_t end = at + 1;
        while (end < text.size() && isDigit(text[end])) ++end;
        if (end > at + 1 && end < text.size() && text[end] == ']') {
            marks.emplace_back(text.substr(at, end + 1 - at));
            at = end;
        }
    }
    return marks;
}

std::vector<std::string> findTempMarks(std::string_view text) {
    std::vector<std::string> marks;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != '[') {
            ++at;
            continue;
        }
        // A shorter run of "[" would leave a "[" where the digit must be, so only the whole
        // run can match; when it does not, no start inside the run does either.
        std::size_t body = at;
        while (body < text.size() && text[body] == '[') ++body;
        if (body + 1 < text.size() && (isDigit(text[body]) || text[body] == '.') &&
            text[body + 1] == ']') {
            marks.emplace_back(text.substr(at, body + 2 - at));
            at = body + 2;
        } else {
            at = body;
        }
    }
    return marks;
}

std::string fill(std::string_view text, const std::vector<std::string>& marks,
                 const std::vector<std::string>& values) {
    // One pass over the original text: a value is never scanned again, so a player name
    // that holds "[1]" stays as written.
    const std::size_t used = std::min(marks.size(), values.size());
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t mark = text[at] == '[' ? markAt(text, at, marks, used) : used;
        if (mark == used) {
            out += text[at++];
            continue;
        }
        out += values[mark];
        at += marks[mark].size();
    }
    return out;
}

}  // namespace Placeholders
