#pragma once
// The game's fixed vocabulary: message keys, stat keys, currency ids, reward kind names,
// equipment slots, stat indices, fixed game numbers and twelve lookup tables. Nothing changes
// at run time except rs_effect of the Effect definitions, which the battle writes.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "data/M_Effect.h"

struct C_Params {
    // Server message keys.
    static constexpr std::string_view ERROR_CODE = "ec";
    static constexpr std::string_view CMDID = "cmdid";
    static constexpr std::string_view UPGRADE = "upgrade";
    static constexpr std::string_view LEVEL = "level";
    static constexpr std::string_view BKLMLV = "bkLmLv";
    static constexpr std::string_view DIFF = "diff";
    static constexpr std::string_view ID = "id";
    static constexpr std::string_view IDS = "id";
    static constexpr std::string_view STAR = "star";
    static constexpr std::string_view HASHHERO = "hashHero";
    static constexpr std::string_view LISTHERO = "listHero";
    static constexpr std::string_view MAXBAGHERO = "maxBagHero";

    // Stat keys.
    static constexpr std::string_view POWER = "power";
    static constexpr std::string_view HP = "hp";
    static constexpr std::string_view STRENGTH = "str";
    static constexpr std::string_view INTELLIGENCE = "int";
    static constexpr std::string_view DEXTERITY = "dex";
    static constexpr std::string_view ARMOR = "arm";
    static constexpr std::string_view MAGIC_RESISTANCE = "mr";
    static constexpr std::string_view AGILITY = "agi";
    static constexpr std::string_view CRIT = "crit";
    static constexpr std::string_view CRIT_DAMAGE = "critD";
    static constexpr std::string_view ARMOR_PENETRATION = "apen";
    static constexpr std::string_view DE_PENETRATION = "dpen";
    static constexpr std::string_view MAGIC_PENETRATION = "mpen";
    static constexpr std::string_view TENACITY = "ten";
    static constexpr std::string_view ELUSIVENESS = "elu";
    static constexpr std::string_view ATK = "atk";
    static constexpr std::string_view KingdomSM = "K";
    static constexpr std::string_view ElementSM = "E";

    // Currency ids (1004 and 1005 are not used).
    static constexpr std::string_view DIAMOND = "MON1000";
    static constexpr std::string_view GOLD = "MON1001";
    static constexpr std::string_view MERITS = "MON1002";
    /// Also marks a breakthrough level in the level-up cost table.
    static constexpr std::string_view ADVANCEMENT_ELIXIR = "MON1003";
    static constexpr std::string_view ELEMENT_SCROLL = "MON1006";
    static constexpr std::string_view KINGDOM_SCROLL = "MON1007";
    static constexpr std::string_view NORMAL_SCROLL = "MON1008";
    static constexpr std::string_view FRIENDSHIP_SCROLL = "MON1009";
    static constexpr std::string_view KINGDOM_LEGENDARY_HERO_CARD = "MON1010";
    static constexpr std::string_view GLORY_POINT = "MON1011";
    static constexpr std::string_view CAMPAIGN_STAR = "MON1012";
    static constexpr std::string_view HONOR_POINTS = "MON1013";
    static constexpr std::string_view ALLIANCE_COIN = "MON1014";
    static constexpr std::string_view MEMOIR_COIN = "MON1015";
    static constexpr std::string_view HUNTER_COIN = "MON1016";
    static constexpr std::string_view BLESING_TICKET = "MON1017";
    static constexpr std::string_view SAGE_EXPERIENCE = "MON1018";
    static constexpr std::string_view OLIVE_BRANCHES = "MON1019";
    static constexpr std::string_view ARENA_TICKET = "MON1020";
    static constexpr std::string_view ARENA_COIN = "MON1021";
    static constexpr std::string_view CANDY_CANE = "MON1022";

    // Reward kind names.
    static constexpr std::string_view EXP = "EXP";
    static constexpr std::string_view MONEY = "MONEY";
    static constexpr std::string_view SPECIAL_ITEM = "SPECIAL_ITEM";
    static constexpr std::string_view HERO = "HERO";
    static constexpr std::string_view FRAGMENT_HERO = "FRAGMENT_HERO";
    static constexpr std::string_view WEAPON = "WEAPON";
    static constexpr std::string_view STONE = "GEM";
    static constexpr std::string_view GUILD = "GUI";
    static constexpr std::string_view VIP = "VIP";
    static constexpr std::string_view SUMMON = "SUM";

    // Equipment slots.
    static constexpr std::int32_t weapon = 0, necklace = 1, hat = 2, upperCloth = 3, glove = 4,
                                  lowerCloth = 5, belt = 6, shoe = 7;

    // Stat indices: the attribute ids of items, gems and hero stats. 3 (attack), 6 (defence)
    // and 12 (defence penetration) each count toward two stats in power scores.
    static constexpr std::int32_t hp = 0, str = 1, inte = 2, atk = 3, arm = 4, mr = 5, def = 6,
                                  dex = 7, agi = 8, elu = 9, apen = 10, mpen = 11, dpen = 12,
                                  crit = 13, critd = 14, ten = 15;

    // Fixed game numbers.
    static constexpr std::int32_t max_level_skill = 5;
    static constexpr std::int32_t COST_COOLDOWN = 1;
    static constexpr std::int32_t TIME_PER_COST_COOLDOWN = 720;  // seconds per cost unit
    static constexpr std::int32_t NUM_ADS_HUNT = 4;
    static constexpr std::int32_t COST_BUY_TICKET_ARENA = 250;
    static constexpr std::int32_t COST_CREATE_ALLIANCE = 150;
    static constexpr float timeDefault = 1.75f;  // normal battle speed
    static constexpr float timeScalex2 = 2.5f;   // double battle speed

    static constexpr std::string_view ID_EVENT_XMAS = "christmas";
    static constexpr std::string_view PREFIX_STICKER = "vjrstk";
    static constexpr std::string_view PORT_API = "10800";
    static constexpr std::string_view PORT_PROXY = "10801";
    /// The string cipher's 16-character key: the build setting "crypt_key" of config/cipher.
    static std::string CRYPT_KEY();

    // Lookup tables.
    static const std::map<std::int32_t, std::string> AttrParams;
    static const std::map<std::int32_t, std::string> HeroAttrParams;
    static const std::map<std::int32_t, std::string> Represent;
    static const std::map<std::int32_t, std::string> ChatType;
    static const std::map<std::int32_t, std::string> Tier_Equips;  // stars 1 to 9
    static const std::map<std::int32_t, std::string> HeroStarDes;  // stars 0 to 10
    static const std::map<std::int32_t, std::string> HeroStarDesSM;
    /// Status-effect definitions by effect id, shared by every fighter (main thread only).
    static std::map<std::string, M_Effect, std::less<>> Effect;
    static const std::map<std::string, std::string, std::less<>> Class_Equips;
    static const std::map<std::string, std::string, std::less<>> Weapon;
    static const std::map<std::string, std::string, std::less<>> Color;
    static const std::map<std::string, std::string, std::less<>> IDBanner2MoneyScroll;
};
