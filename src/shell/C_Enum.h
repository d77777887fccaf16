#pragma once
// The enumerations several subsystems share. Values are fixed: many of them travel to and
// from the server or are stored. Each enumeration is nested under C_Enum and 32-bit signed.

#include <cstdint>
#include <string_view>

struct C_Enum {
    enum class ScenceName : std::int32_t {
        NONE = 0,
        ChooseServer = 1,
        LoginGame = 2,
        HomeGame = 3,
        ListHero = 4,
        HeroAcademy = 5,
        HeroLibrary = 6,
        Loading = 7,
        Blacksmith = 8,
        BlacksmithArmory = 9,
        BlacksmithGemworks = 10,
        Alliance = 11,
        FightingP2 = 12,
        ChatScene = 13,
        ShopInGame = 14,
        RewardScene = 15,
        BattleSetUp = 16,
        BatttePickHero = 17,
        MonsterHunt = 18,
        Mirage = 19,
        Tower_Of_Time = 20,
        Campaign = 21,
        HeroCircle = 22,
        Ascension = 23,
        Milestone = 24,
        Adventure = 25,
        IAP = 26,
        ZirariCotage = 27,
        Tarvern = 28,
        Celestial = 29,
        Celestial_Choose = 30,
        ExpeditionScene = 31,
        Arena = 32,
        DarkRealm = 33,
        EndlessNight = 34,
        XmasEvent = 35,
        MissionBlitz = 36,
        Sage_Academy = 37,
        FAST_REWARD = 38,
        AFK_CHEST = 39,
        PROFILE = 40,
        FRIEND = 41,
        MAIL = 42,
        ITEM_BAG = 43,
        QUEST = 44,
        StartScene = 45,
        PAD_LOADING = 46,
        STORY_TUTORIAL = 47,
        LOADING_Scene = 48,
    };
    /// The member's name ("HomeGame"); "" for a value outside the enumeration.
    static std::string_view nameOf(ScenceName scene);

    enum class CharacterType : std::int32_t {
        Hero = 0,
        Creep = 1,
        MBoss = 2,
        Boss = 3,
        Sage = 4,
        Cel = 5
    };
    enum class SageType : std::int32_t { Passive = 0, Ultimate = 1, Active = 2 };
    enum class EffectCategory : std::int32_t { HARD = 0, SOFT = 1, OTHER = 2 };
    enum class EffectDisplay : std::int32_t { NONE = 0, ICON = 1, HERO = 2, IMMORTAL = 3 };
    enum class EffectType : std::int32_t { HARM = 0, PROFIT = 1, NONE = 2 };
    enum class IdleStatus : std::int32_t { NORMAL = 0, NO = 1, NONE = 2 };
    enum class ETeamType : std::int32_t {
        CAMPAIGN = 0,
        TOWER = 1,
        MONTER_HUNT = 2,
        MISSION_OUTPOST = 3,
        PVP_OFFLINE = 4,
        DARK_GATE = 5,
        ARENA = 6,
        ARENA_DEFENSE = 7,
        PVP_ONLINE = 8,
    };
    enum class HeroMode : std::int32_t {
        Default = 0,
        Boss = 1,
        DefaultEN = 2,
        BossEN = 3,
        DefaultDR = 4,
        BossDR = 5,
        BossMT = 6,
    };
    /// Kinds of change a cache reports to its red-dot check.
    enum class TypeChange : std::int32_t { Add = 0, Remove = 1, Update = 2 };
};
