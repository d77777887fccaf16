#pragma once
// The enumerations several subsystems share. Values are fixed: many of them travel to and
// from the server or are stored. Each enumeration is nested under C_Enum and 32-bit signed.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

struct C_Enum {
    enum class status : std::int32_t {
        no = 0,
        library = 1,
        user = 2,
        newHero = 3,
        showInfo = 4,
        fragment = 5
    };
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
    enum class itemPosition : std::int32_t {
        weapon = 0,
        necklace = 1,
        hat = 2,
        upperCloth = 3,
        glove = 4,
        lowerCloth = 5,
        belt = 6,
        shoe = 7
    };
    enum class typeItemPiece : std::int32_t { R1 = 1, R2 = 2, R3 = 3 };
    /// Currencies by index; the names double as localisation keys.
    enum class MoneyType : std::int32_t {
        CRYSTAL = 0,
        GOLD = 1,
        HEROIC_DEEDS = 2,
        BREAKTHROUGH_MATERIAL = 3,
        MANUSCRIPTS = 4,
        HERO_RESIN = 5,
        ELEMENT_BANNER = 6,
        KINGDOM_BANNER = 7,
        HERO_BANNER = 8,
        FRIENDSHIP_BANNER = 9
    };
    enum class PlayType : std::int32_t { PvM = 0, PvP = 1, PvB = 2 };
    /// Action ids of the server's battle action tree (there is no 5).
    enum class idAction : std::int32_t {
        SKILLING = 0,
        BEATEN = 1,
        APPLY_EFFECT = 2,
        REMOVED_EFFECT = 3,
        DODGE = 4,
        DIE = 6,
        HEALTH_CHANGE = 7,
        ENERGY_CHANGE = 8,
        TANK = 9,
        RETURN = 10,
        ARMOR_CHANGE = 11
    };
    enum class TypeActiveKill : std::int32_t { Hero = 0, Puzzle = 1 };
    enum class TypeText : std::int32_t {
        Heal = 0,
        Dame = 1,
        Crit = 2,
        Mana = 3,
        Am = 4,
        Dodge = 5,
        Miss = 6
    };
    /// Item kinds. The "no kind" value is spelled NULL_ because NULL is a reserved macro.
    enum class Represent : std::int32_t {
        NULL_ = -1,
        EXP = 0,
        MONEY = 1,
        SPECIAL_ITEM = 2,
        HERO = 3,
        FRAGMENT_HERO = 4,
        WEAPON = 5,
        STONE = 6,
        BANNER = 7,
        BORDER = 8,
        AVATAR = 9,
        KINGDOM = 10,
        ELEMENT = 11,
        MONEY_GUILD = 12,
        QST = 13,
        RES = 100
    };
    enum class SexType : std::int32_t { MALE = 0, FEMALE = 1 };
    enum class MONEY_GUILD_TYPE : std::int32_t { CELESTIAL_SOUL = 0, CELESTIAL_BOOK = 1 };
    enum class GuildSetting : std::int32_t {
        NOTICE = 0,
        LEVEL_REQUEST = 1,
        LANGUAGE = 2,
        VERIFICATION = 3,
        GUILD_MASTER = 4,
        GUILD_VICEROY = 5,
        GUILD_LEADER = 6
    };
    enum class Verification_Guild : std::int32_t { ANY_ONE_MAY_JOIN = 0, REQUIRES_APPROVAL = 1 };
    enum class ChatType : std::int32_t { GLOBAL = 0, CHANNEL = 1, GUILD = 2, PRIVATE = 3 };
    enum class TYPE_STORE : std::int32_t { GENERAL = 0, ALLIANCE = 1, MEMOIR = 2, HUNTER = 3 };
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
    enum class TypeResult : std::int32_t { WIN = 0, LOSE = 1, TIE = 2 };
    enum class TypeQuest : std::int32_t { DAILY = 0, WEEKLY = 1, ALL_TIME = 2 };
    enum class AREA_WOL : std::int32_t {
        CAMPAIGN = 0,
        TOWER = 1,
        MISSION = 2,
        TREASURE = 3,
        HERO = 4,
        ALLIANCE = 5
    };
    enum class STAGE_WOL : std::int32_t { PROGRESSION = 0, DAMAGE = 1, HEAL = 2, TANK = 3 };
    enum class STATUS_CHALLENGER : std::int32_t {
        IMCOMPLETE = 1,
        ALREADY_RECEIVED = 2,
        CAN_RECEIVE = 3
    };
    enum class DEVICE_OS : std::int32_t { ANDROID = 0, IOS = 1 };
    enum class LOGIN_TYPE : std::int32_t {
        GUEST = 0,
        FACEBOOK = 1,
        GOOGLE = 2,
        GAME_CENTER = 3,
        DEVICE_ID = 4
    };
    enum class PopUpBossRaid : std::int32_t { Reward = 0, Leader = 1 };
    enum class ID_DarkGate : std::int32_t { None = -1, DarkRealm = 0, EndlessNight = 1 };
    enum class Status_DarkGate : std::int32_t { Active = 0, InActive = 1, Waitting = 2 };
    enum class HeroMode : std::int32_t {
        Default = 0,
        Boss = 1,
        DefaultEN = 2,
        BossEN = 3,
        DefaultDR = 4,
        BossDR = 5,
        BossMT = 6,
    };
    enum class ID_SPlash : std::int32_t { DEFAULT = 0, XMAS = 1 };
    /// Which red dot an item tile registers: none, gem works, bag gem, bag equipment.
    enum class NotiType : std::int32_t { Default = -1, BGGem = 0, IVGem = 1, IVEquip = 2 };
    enum class TYPE_INVENTORY : std::int32_t { SPI = 0, FRA = 1, GEM = 2, EQU = 3 };
    enum class LOGIN_ACTION : std::int32_t { LOGIN = 0, RECONNECT = 1 };
    enum class POPUP_CANVAS_STATIC : std::int32_t {
        PROFILE = 0,
        MAIL = 1,
        FRIEND = 2,
        QUEST = 3,
        AFK = 4,
        FAST_REWARD = 5,
        WC_GIFT = 6,
        EVENTS = 7,
        SP_EVENTS = 8,
        BAG = 9
    };
    /// Tutorial numbers, in declaration order (not value order).
    enum class TUTORIAL : std::int32_t {
        SEV = 11,
        REFERRAL = 12,
        RENAME = 13,
        BATTLE_SETUP_11 = 2,
        FIGHTING_11 = 3,
        FIGHTING_12 = 9,
        HERO = 4,
        SAGE = 52,
        BATTLE_SETUP_13 = 61,
        FIGHTING_13 = 6,
        SUMMON = 7,
        ZIRARI = 8,
        FULL_CAMPAIGN_1 = 10
    };
    /// Kinds of change a cache reports to its red-dot check.
    enum class TypeChange : std::int32_t { Add = 0, Remove = 1, Update = 2 };

    // Blacksmith limits.
    static constexpr std::int32_t maxColorArmory = 5;
    static constexpr std::int32_t maxChosseArmory = 5;  // an armory craft takes exactly 5 items
    static constexpr std::int32_t maxLevelGem = 5;      // highest gem level
    static constexpr std::int32_t maxChosseGem = 3;     // a gem craft takes 3 gems
    static constexpr std::int32_t maxTypeGem = 9;       // number of gem types

    using NamePair = std::pair<std::string_view, std::string_view>;
    /// Currency id -> English name, in table order (24 entries; "MON1004" and "MON1005" have
    /// none).
    static std::span<const NamePair> MoneyTypebyId();
    /// The English name of a currency id; nullopt when the table has none.
    static std::optional<std::string_view> moneyNameOf(std::string_view currencyId);
    /// Item kind name -> id prefix, in the order fromID tries them.
    static std::span<const NamePair> ResourceType();
    /// A fighter's display scale for its mode (1 for Default).
    static float SizeMode(HeroMode mode);
};
