#include "shell/RepresentManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include "shell/GameManager.h"

namespace {

using Represent = C_Enum::Represent;

// The kinds that a resource kind name can name; GUILD, VIP and SUMMON name none.
constexpr std::array<std::pair<std::string_view, Represent>, 15> kRepresentNames = {{
    {"EXP", Represent::EXP},
    {"MONEY", Represent::MONEY},
    {"SPECIAL_ITEM", Represent::SPECIAL_ITEM},
    {"HERO", Represent::HERO},
    {"FRAGMENT_HERO", Represent::FRAGMENT_HERO},
    {"WEAPON", Represent::WEAPON},
    {"STONE", Represent::STONE},
    {"BANNER", Represent::BANNER},
    {"BORDER", Represent::BORDER},
    {"AVATAR", Represent::AVATAR},
    {"KINGDOM", Represent::KINGDOM},
    {"ELEMENT", Represent::ELEMENT},
    {"MONEY_GUILD", Represent::MONEY_GUILD},
    {"QST", Represent::QST},
    {"RES", Represent::RES},
}};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<Represent> representNamed(std::string_view kindName) {
    for (const auto& [name, kind] : kRepresentNames) {
        if (equalsIgnoringCase(name, kindName)) return kind;
    }
    return std::nullopt;
}

template <class Dict>
const Dict* ofManager(Dict GameManagerTables::*member) {
    return GameManager::instance ? &(GameManager::instance->*member) : nullptr;
}

}  // namespace

Represent RepresentManager::fromID(std::string_view itemId) {
    if (itemId.size() < 3) return Represent::NULL_;
    const std::string_view head = itemId.substr(0, 3);
    const std::string_view first = itemId.substr(0, 1);
    for (const auto& [kindName, prefix] : C_Enum::ResourceType()) {
        const auto kind = representNamed(kindName);
        if (!kind) continue;
        if (equalsIgnoringCase(head, prefix) || equalsIgnoringCase(first, prefix)) return *kind;
    }
    return Represent::NULL_;
}

const RecordDict<std::string, M_ItemSpecial>* RepresentManager::getSpecialItem() {
    return ofManager(&GameManagerTables::ConfigItemSpecialDic);
}
const RecordDict<std::string, M_Hero>* RepresentManager::getHero() {
    return ofManager(&GameManagerTables::herosDic);
}
const RecordDict<std::string, M_ItemPiece>* RepresentManager::getFragmentHero() {
    return ofManager(&GameManagerTables::ListItemPieceDic);
}
const RecordDict<std::string, M_Item>* RepresentManager::getHeroEquipmentItem() {
    return ofManager(&GameManagerTables::ListItemLvDic);
}
const RecordDict<std::string, M_Ngoc>* RepresentManager::GetStone() {
    return ofManager(&GameManagerTables::stoneDics);
}
const RecordDict<std::string, M_Kingdom>* RepresentManager::getKingDom() {
    return ofManager(&GameManagerTables::kingdomsDic);
}
const RecordDict<std::string, M_Element>* RepresentManager::getElement() {
    return ofManager(&GameManagerTables::elementsDic);
}
