#include "shell/C_Enum.h"

#include <array>

std::string_view C_Enum::nameOf(ScenceName scene) {
    static constexpr std::array<std::string_view, 49> kNames = {
        "NONE", "ChooseServer", "LoginGame", "HomeGame", "ListHero", "HeroAcademy",
        "HeroLibrary", "Loading", "Blacksmith", "BlacksmithArmory", "BlacksmithGemworks",
        "Alliance", "FightingP2", "ChatScene", "ShopInGame", "RewardScene", "BattleSetUp",
        "BatttePickHero", "MonsterHunt", "Mirage", "Tower_Of_Time", "Campaign", "HeroCircle",
        "Ascension", "Milestone", "Adventure", "IAP", "ZirariCotage", "Tarvern", "Celestial",
        "Celestial_Choose", "ExpeditionScene", "Arena", "DarkRealm", "EndlessNight",
        "XmasEvent", "MissionBlitz", "Sage_Academy", "FAST_REWARD", "AFK_CHEST", "PROFILE",
        "FRIEND", "MAIL", "ITEM_BAG", "QUEST", "StartScene", "PAD_LOADING", "STORY_TUTORIAL",
        "LOADING_Scene",
    };
    const auto index = static_cast<std::size_t>(scene);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}
