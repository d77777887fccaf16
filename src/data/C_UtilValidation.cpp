// The checks are hand-written scanners of fixed grammars, linear in the text: the input is
// typed by players.
#include <algorithm>

#include "data/C_Util.h"

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isWordChar(char c) {
    return isDigit(c) || isLetter(c) || c == '_';
}

template <class Predicate>
bool allOf(std::string_view text, Predicate predicate) {
    return !text.empty() && std::all_of(text.begin(), text.end(), predicate);
}

bool logged(bool good) {
    C_Util::DebugLog(good ? "regex good" : "regex fail", 0);
    return good;
}

/// Two to four letters, or one to three digits.
bool isTopLevel(std::string_view part) {
    return (part.size() >= 2 && part.size() <= 4 && allOf(part, isLetter)) ||
           (part.size() <= 3 && allOf(part, isDigit));
}

/// "[" and three groups of one to three digits, each followed by ".".
bool isAddressPrefix(std::string_view prefix) {
    if (prefix.empty() || prefix.front() != '[') return false;
    prefix.remove_prefix(1);
    for (int group = 0; group < 3; ++group) {
        const std::size_t dot = prefix.find('.');
        if (dot == std::string_view::npos || dot == 0 || dot > 3 ||
            !allOf(prefix.substr(0, dot), isDigit))
            return false;
        prefix.remove_prefix(dot + 1);
    }
    return prefix.empty();
}

/// One or more labels of word characters and "-", each followed by ".".
bool isLabels(std::string_view labels) {
    if (labels.empty() || labels.back() != '.') return false;
    labels.remove_suffix(1);
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = labels.find('.', start);
        const std::string_view label = labels.substr(start, dot - start);
        if (!allOf(label, [](char c) { return isWordChar(c) || c == '-'; })) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

}  // namespace

bool C_Util::validateNumber(std::string_view text) {
    return logged(allOf(text, [](char c) { return isDigit(c) || c == ' '; }));
}

bool C_Util::validateNonSpecialChars(std::string_view text) {
    return logged(allOf(text, [](char c) { return isDigit(c) || isLetter(c); }));
}

bool C_Util::validateEmail(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos) return logged(false);
    const std::string_view local = text.substr(0, at);
    std::string_view domain = text.substr(at + 1);
    if (!allOf(local, [](char c) { return isWordChar(c) || c == '-' || c == '.'; }))
        return logged(false);
    if (!domain.empty() && domain.back() == ']') domain.remove_suffix(1);  // the optional closer
    const std::size_t lastDot = domain.rfind('.');
    if (lastDot == std::string_view::npos) return logged(false);
    const std::string_view prefix = domain.substr(0, lastDot + 1);
    return logged(isTopLevel(domain.substr(lastDot + 1)) &&
                  (isAddressPrefix(prefix) || isLabels(prefix)));
}
