#include "shell/C_Enum.h"

#include <algorithm>
#include <array>

std::string_view C_Enum::nameOf(ScenceName scene) {
    static constexpr std::array<std::string_view, 49> kNames = {
        "NONE",
        "ChooseServer",
        "LoginGame",
        "HomeGame",
        "ListHero",
        "HeroAcademy",
        "HeroLibrary",
        "Loading",
        "Blacksmith",
        "BlacksmithArmory",
        "BlacksmithGemworks",
        "Alliance",
        "FightingP2",
        "ChatScene",
        "ShopInGame",
        "RewardScene",
        "BattleSetUp",
        "BatttePickHero",
        "MonsterHunt",
        "Mirage",
        "Tower_Of_Time",
        "Campaign",
        "HeroCircle",
        "Ascension",
        "Milestone",
        "Adventure",
        "IAP",
        "ZirariCotage",
        "Tarvern",
        "Celestial",
        "Celestial_Choose",
        "ExpeditionScene",
        "Arena",
        "DarkRealm",
        "EndlessNight",
        "XmasEvent",
        "MissionBlitz",
        "Sage_Academy",
        "FAST_REWARD",
        "AFK_CHEST",
        "PROFILE",
        "FRIEND",
        "MAIL",
        "ITEM_BAG",
        "QUEST",
        "StartScene",
        "PAD_LOADING",
        "STORY_TUTORIAL",
        "LOADING_Scene",
    };
    const auto index = static_cast<std::size_t>(scene);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::span<const C_Enum::NamePair> C_Enum::MoneyTypebyId() {
    static constexpr std::array<NamePair, 24> kNames = {{
        {"MON1000", "Diamond"},
        {"MON1001", "Gold"},
        {"MON1002", "Merits"},
        {"MON1003", "Advancement Elixir"},
        {"MON1006", "Element Scroll"},
        {"MON1007", "Kingdom Scroll"},
        {"MON1008", "Normal Scroll"},
        {"MON1009", "Friendship Scroll"},
        {"MON1010", "Kingdom Legendary Hero Card"},
        {"MON1011", "Glory point"},
        {"MON1012", "Campaign Stars"},
        {"MON1013", "Honor Points"},
        {"MON1014", "Alliance Coin"},
        {"MON1015", "Memoir Coin"},
        {"MON1016", "Hunter Coin"},
        {"MON1017", "Blessing Ticket"},
        {"MON1018", "Sage Experience"},
        {"MON1019", "Olive Branches"},
        {"GUI1000", "Celestial Soul"},
        {"GUI1001", "Celestial Book"},
        {"GUI1002", "Glory Points"},
        {"MON1020", "Arena Ticket"},
        {"MON1021", "Arena Coin"},
        {"MON1022", "Candy Cane"},
    }};
    return kNames;
}

std::optional<std::string_view> C_Enum::moneyNameOf(std::string_view currencyId) {
    const auto names = MoneyTypebyId();
    const auto found = std::find_if(names.begin(), names.end(), [&](const NamePair& entry) {
        return entry.first == currencyId;
    });
    if (found == names.end()) return std::nullopt;
    return found->second;
}

std::span<const C_Enum::NamePair> C_Enum::ResourceType() {
    static constexpr std::array<NamePair, 11> kPrefixes = {{
        {"EXP", "EXP"},
        {"MONEY", "MON"},
        {"SPECIAL_ITEM", "SPI"},
        {"HERO", "T"},
        {"FRAGMENT_HERO", "FRA"},
        {"WEAPON", "EQU"},
        {"STONE", "GEM"},
        {"GUILD", "GUI"},
        {"VIP", "VIP"},
        {"SUMMON", "SUM"},
        {"RES", "RES"},
    }};
    return kPrefixes;
}

float C_Enum::SizeMode(HeroMode mode) {
    switch (mode) {
        case HeroMode::Default:
            return 1.0f;
        case HeroMode::Boss:
            return 1.25f;
        case HeroMode::DefaultEN:
            return 0.8f;
        case HeroMode::BossEN:
            return 1.45f;
        case HeroMode::DefaultDR:
            return 0.8f;
        case HeroMode::BossDR:
            return 1.9f;
        case HeroMode::BossMT:
            return 1.32f;
    }
    return 1.0f;
}
