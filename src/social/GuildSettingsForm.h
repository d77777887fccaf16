#pragma once
// The choices shared by the guild create and update dialogs: emblem, join policy, power
// requirement and language, with the three steppers, the name rule and the confirm text.
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "social/ListGuildLanguage.h"
#include "social/M_Guild.h"
#include "social/RequirementGuild.h"

struct GuildSettingsForm {
    static constexpr std::size_t kMinName = 4;
    static constexpr std::size_t kMaxName = 16;
    static constexpr const char* kCreatePrice = "150";

    std::string m_pattern, m_symbol, m_type, m_requirePW, m_language;
    std::vector<int> m_lstTypeGuild;
    std::vector<Power> m_lstRequirePW;
    std::vector<GuildLanguage> m_lstGuildLang;
    int idxType = 0, idxPower = 0, idxLang = 0;
    /// The stepper values shown.
    std::string typeGuild, txtRequirePower, txtLanguage;

    /// Each showing: the policies [0, 1] and the screen's requirement and language rows.
    void open(const std::vector<Power>& requirements, const std::vector<GuildLanguage>& languages);
    /// The create dialog's values from the kept stepper positions.
    void showPositions();
    /// The update dialog's values from the guild (positions that find no row stay).
    void showGuild(const M_Guild& guild);
    /// Pattern and symbol of "patN_symM"; "pat0" and "sym0" without two parts.
    void takeEmblem(const std::string& avarId);
    void NextType() {
        step(idxType, m_lstTypeGuild.size(), 1);
        showType();
    }
    void PrevType() {
        step(idxType, m_lstTypeGuild.size(), -1);
        showType();
    }
    void NextRequirePW() {
        step(idxPower, m_lstRequirePW.size(), 1);
        showPower();
    }
    void PrevRequirePW() {
        step(idxPower, m_lstRequirePW.size(), -1);
        showPower();
    }
    void NextLang() {
        step(idxLang, m_lstGuildLang.size(), 1);
        showLanguage();
    }
    void PrevLang() {
        step(idxLang, m_lstGuildLang.size(), -1);
        showLanguage();
    }
    /// The power of the chosen requirement row (its `point`); 0 without one.
    std::int64_t chosenPower() const;
    void close() { m_lstTypeGuild.clear(); }

    /// 4 to 16 characters counted in 16-bit text units.
    static bool validName(std::string_view name);
    /// The first "[n]" and every repeat of that same text become "150".
    static std::string withPrice(std::string text);
    /// The number a carousel starts on: what follows the id's first three characters.
    static int panelOf(std::string_view id);

private:
    static void step(int& index, std::size_t count, int by);
    void showType();
    void showPower();
    void showLanguage();
};
