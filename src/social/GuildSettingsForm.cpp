/*
 * Keeps the choices of the guild settings form as positions in option lists and turns each
 * position into the value to send and the text to show. open supplies the lists and has to come
 * before the other steps; step moves a position, and the show methods copy the row it points to.
 * showGuild works the other way, finding the positions that match an existing guild. The remaining
 * functions split emblem ids, check names, fill in the price and read panel numbers.
 */
#include "social/GuildSettingsForm.h"

#include <algorithm>
#include <charconv>
#include <regex>

#include "shell/GameManager.h"

namespace {

/// UTF-16 units of UTF-8 text: four-byte sequences take two.
std::size_t utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) are skipped, so each character counts once at its lead
        // byte: a two-byte "é" adds 1, a four-byte emoji adds 2.
        if ((byte & 0xC0) == 0x80) continue;
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace

void GuildSettingsForm::open(const std::vector<Power>& requirements,
                             const std::vector<GuildLanguage>& languages) {
    m_lstTypeGuild = {0, 1};
    m_lstRequirePW = requirements;
    m_lstGuildLang = languages;
}

void GuildSettingsForm::step(int& index, std::size_t count, int by) {
    // An empty list must return here, since std::clamp with an upper bound of -1 below 0 is
    // undefined. Otherwise the ends hold without wrapping: with 3 rows, index 2 plus 1 stays 2.
    if (count == 0) return;
    index = std::clamp(index + by, 0, static_cast<int>(count) - 1);
}

// A position other than 0 or 1 keeps the former type and text.
void GuildSettingsForm::showType() {
    if (idxType == 1) {
        m_type = "1";
        typeGuild = GameManager::Translate("REQUIRES_APPROVAL");
    } else if (idxType == 0) {
        m_type = "0";
        typeGuild = GameManager::Translate("ANY_ONE_MAY_JOIN");
    }
}

void GuildSettingsForm::showPower() {
    // An empty list or a position outside it keeps the former choice. The row's id becomes the
    // chosen value, while its point is what the player sees.
    if (idxPower < 0 || static_cast<std::size_t>(idxPower) >= m_lstRequirePW.size()) return;
    const Power& row = m_lstRequirePW[static_cast<std::size_t>(idxPower)];
    m_requirePW = row.id;
    txtRequirePower = std::to_string(row.point);
}

void GuildSettingsForm::showLanguage() {
    if (idxLang < 0 || static_cast<std::size_t>(idxLang) >= m_lstGuildLang.size()) return;
    const GuildLanguage& row = m_lstGuildLang[static_cast<std::size_t>(idxLang)];
    m_language = row.id;
    txtLanguage = row.name;
}

void GuildSettingsForm::showPositions() {
    showPower();
    showLanguage();
    showType();
}

void GuildSettingsForm::showGuild(const M_Guild& guild) {
    // from_chars writes nothing when the text is not a number, so verif stays -1 and showType
    // changes nothing.
    int verif = -1;
    std::from_chars(guild.verif.data(), guild.verif.data() + guild.verif.size(), verif);
    idxType = verif;
    showType();
    const auto language =
        std::find_if(m_lstGuildLang.begin(), m_lstGuildLang.end(),
                     [&](const GuildLanguage& row) { return row.id == guild.language; });
    if (language != m_lstGuildLang.end()) {
        idxLang = static_cast<int>(language - m_lstGuildLang.begin());
        showLanguage();
    }
    // Matched by point because the guild record holds the power itself, not a row id; chosenPower
    // maps the chosen id back to its point. Without a match the former position stays.
    const auto power = std::find_if(m_lstRequirePW.begin(), m_lstRequirePW.end(),
                                    [&](const Power& row) { return row.point == guild.reqPow; });
    if (power != m_lstRequirePW.end()) {
        idxPower = static_cast<int>(power - m_lstRequirePW.begin());
        showPower();
    }
}

void GuildSettingsForm::takeEmblem(const std::string& avarId) {
    const std::size_t split = avarId.find('_');
    if (split == std::string::npos) {
        m_pattern = "pat0";
        m_symbol = "sym0";
        return;
    }
    m_pattern = avarId.substr(0, split);
    const std::size_t next = avarId.find('_', split + 1);
    // "pat3_sym5_x" splits at 4 and 9, so the symbol is the 9 - 4 - 1 = 4 characters "sym5" and
    // the rest is dropped. Without a second underscore it runs to the end.
    m_symbol = avarId.substr(split + 1, next == std::string::npos ? next : next - split - 1);
}

std::int64_t GuildSettingsForm::chosenPower() const {
    const auto found = std::find_if(m_lstRequirePW.begin(), m_lstRequirePW.end(),
                                    [&](const Power& row) { return row.id == m_requirePW; });
    return found == m_lstRequirePW.end() ? 0 : found->point;
}

bool GuildSettingsForm::validName(std::string_view name) {
    const std::size_t units = utf16Units(name);
    return units >= kMinName && units <= kMaxName;
}

std::string GuildSettingsForm::withPrice(std::string text) {
    static const std::regex bracketed(R"(\[\d+\])");
    std::smatch found;
    if (!std::regex_search(text, found, bracketed)) return text;
    const std::string first = found.str();
    // Replaces each copy of the first bracketed number found; a different number in brackets
    // stays. The search resumes behind the inserted price, so inserted text is not matched again.
    for (std::size_t at = text.find(first); at != std::string::npos;
         at = text.find(first, at + std::char_traits<char>::length(kCreatePrice)))
        text.replace(at, first.size(), kCreatePrice);
    return text;
}

int GuildSettingsForm::panelOf(std::string_view id) {
    int number = 0;
    // Skips a three-character prefix: "GUI1001" gives 1001. An id of three characters or fewer, or
    // one without digits after the prefix, gives 0.
    if (id.size() > 3) std::from_chars(id.data() + 3, id.data() + id.size(), number);
    return number;
}
