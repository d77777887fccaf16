#include "data/C_Params.h"

#include "platform/config/BuildConfig.h"

std::string C_Params::CRYPT_KEY() {
    return engine::config::text("cipher", "crypt_key");
}

const std::map<std::int32_t, std::string> C_Params::AttrParams = {
    {0, "HP"},    {1, "STR"},   {2, "INT"},    {3, "ATK"},  {4, "ARM"},   {5, "MR"},
    {6, "DEF"},   {7, "DEX"},   {8, "AGI"},    {9, "ELU"},  {10, "APEN"}, {11, "MPEN"},
    {12, "DPEN"}, {13, "CRIT"}, {14, "CRITD"}, {15, "TEN"},
};

const std::map<std::int32_t, std::string> C_Params::HeroAttrParams = {
    {0, "health"},
    {1, "strength"},
    {2, "intelligence"},
    {3, "ATK"},
    {4, "armor"},
    {5, "magicResistance"},
    {6, "DEF"},
    {7, "dexterity"},
    {8, "agility"},
    {9, "elusivness"},
    {10, "armorPenetration"},
    {11, "magicPenetration"},
    {12, "defencePenetration"},
    {13, "crit"},
    {14, "critBonus"},
    {15, "tenacity"},
};

const std::map<std::int32_t, std::string> C_Params::Represent = {
    {0, "EXP"},      {1, "MONEY"},    {2, "SPECIAL_ITEM"}, {3, "HERO"},   {4, "FRAGMENT_HERO"},
    {5, "WEAPON"},   {6, "GEM"},      {7, "BANNER"},       {8, "BORDER"}, {9, "AVATAR"},
    {10, "KINGDOM"}, {11, "ELEMENT"}, {12, "MONEY_GUILD"},
};

const std::map<std::int32_t, std::string> C_Params::ChatType = {
    {0, "Global Chat"},
    {1, "Chanel Chat"},
    {2, "Alliance Chat"},
    {3, "Private Chat"},
};

const std::map<std::int32_t, std::string> C_Params::Tier_Equips = {
    {1, "<color=#BABBC0>Common</color>"},    {2, "<color=#00FF00>Rare</color>"},
    {3, "<color=#00FFFF>Elite</color>"},     {4, "<color=#0000FF>Epic</color>"},
    {5, "<color=#9600FF>Legendary</color>"}, {6, "<color=#FFFF00>Fabled</color>"},
    {7, "<color=#FF9600>Mythic</color>"},    {8, "<color=#FF0000>Ascended</color>"},
    {9, "<color=#F0D2FA>Heavenly</color>"},
};

const std::map<std::int32_t, std::string> C_Params::HeroStarDes = {
    {0, "<color=#00FF00>Common</color>"},     {1, "<color=#00FFFF>Epic</color>"},
    {2, "<color=#00FFFF>Epic+</color>"},      {3, "<color=#9600FF>Legendary</color>"},
    {4, "<color=#9600FF>Legendary+</color>"}, {5, "<color=#FFFF00>Fabled</color>"},
    {6, "<color=#FFFF00>Fabled+</color>"},    {7, "<color=#FF9600>Mythic</color>"},
    {8, "<color=#FF9600>Mythic+</color>"},    {9, "<color=#FF0000>Ascended</color>"},
    {10, "<color=#FF0000>Ascended+</color>"},
};

const std::map<std::int32_t, std::string> C_Params::HeroStarDesSM = {
    {0, "Common"},     {1, "Epic"},     {2, "Epic+"},      {3, "Legendary"},
    {4, "Legendary+"}, {5, "Fabled"},   {6, "Fabled+"},    {7, "Mythic"},
    {8, "Mythic+"},    {9, "Ascended"}, {10, "Ascended+"},
};

namespace {

std::map<std::string, M_Effect, std::less<>> effectTable() {
    using Cat = C_Enum::EffectCategory;
    using Type = C_Enum::EffectType;
    using Idle = C_Enum::IdleStatus;
    using Show = C_Enum::EffectDisplay;
    const M_Effect rows[] = {
        {"SE001", Cat::HARD, "Stun", Type::HARM, Idle::NORMAL, Show::HERO},
        {"SE002", Cat::HARD, "Rooted", Type::HARM, Idle::NO, Show::HERO},
        {"SE003", Cat::HARD, "Paralyzed", Type::HARM, Idle::NO, Show::HERO},
        {"SE004", Cat::HARD, "Sleep", Type::HARM, Idle::NO, Show::HERO},
        {"SE005", Cat::HARD, "Petrified", Type::HARM, Idle::NORMAL, Show::HERO},
        {"SE006", Cat::HARD, "Frozen", Type::HARM, Idle::NO, Show::HERO},
        {"SE007", Cat::HARD, "Charmed", Type::HARM, Idle::NORMAL, Show::HERO},
        {"SE008", Cat::HARD, "Confused", Type::HARM, Idle::NORMAL, Show::HERO},
        {"SE009", Cat::SOFT, "Silence", Type::HARM, Idle::NONE, Show::ICON},
        {"SE010", Cat::SOFT, "Disarm", Type::HARM, Idle::NONE, Show::ICON},
        {"SE011", Cat::SOFT, "Cripple", Type::HARM, Idle::NONE, Show::ICON},
        {"SE012", Cat::SOFT, "Curse", Type::HARM, Idle::NONE, Show::ICON},
        {"SE013", Cat::SOFT, "Blind", Type::HARM, Idle::NONE, Show::ICON},
        {"SE014", Cat::SOFT, "Stat Buff", Type::PROFIT, Idle::NONE, Show::ICON},
        {"SE015", Cat::SOFT, "Stat Debuff", Type::HARM, Idle::NONE, Show::ICON},
        {"SE016", Cat::SOFT, "Poisoned", Type::HARM, Idle::NONE, Show::ICON},
        {"SE017", Cat::SOFT, "Bleed", Type::HARM, Idle::NONE, Show::ICON},
        {"SE018", Cat::SOFT, "Leech Per Turn", Type::HARM, Idle::NONE, Show::ICON},
        {"SE019", Cat::SOFT, "Burned", Type::HARM, Idle::NONE, Show::ICON},
        {"SE020", Cat::SOFT, "Frostbitten", Type::HARM, Idle::NONE, Show::ICON},
        {"SE021", Cat::SOFT, "Infested", Type::HARM, Idle::NONE, Show::ICON},
        {"SE022", Cat::SOFT, "Sludged", Type::HARM, Idle::NONE, Show::ICON},
        {"SE023", Cat::SOFT, "Magnetized", Type::HARM, Idle::NONE, Show::ICON},
        {"SE024", Cat::SOFT, "Invigorated", Type::PROFIT, Idle::NONE, Show::ICON},
        {"SE025", Cat::SOFT, "Immortal", Type::PROFIT, Idle::NONE, Show::IMMORTAL},
        {"SE026", Cat::SOFT, "Immunity", Type::PROFIT, Idle::NONE, Show::HERO},
        {"SE027", Cat::SOFT, "Soulburn", Type::HARM, Idle::NONE, Show::ICON},
        {"SE050", Cat::OTHER, "CleanAllSE", Type::NONE, Idle::NONE, Show::NONE},
        {"SE051", Cat::OTHER, "CleanHFSE", Type::NONE, Idle::NONE, Show::NONE},
    };
    std::map<std::string, M_Effect, std::less<>> table;
    for (const M_Effect& row : rows) table.emplace(row.id, row);
    return table;
}

}  // namespace

std::map<std::string, M_Effect, std::less<>> C_Params::Effect = effectTable();

const std::map<std::string, std::string, std::less<>> C_Params::Class_Equips = {
    {"CLS201", "Brute"},
    {"CLS203", "Agile"},
    {"CLS206", "Mage"},
};

const std::map<std::string, std::string, std::less<>> C_Params::Weapon = {
    {"WCL001", "Sword"}, {"WCL002", "Dagger"}, {"WCL003", "Axe"},     {"WCL004", "Hammer"},
    {"WCL005", "Mace"},  {"WCL006", "Claw"},   {"WCL007", "Longbow"}, {"WCL008", "Crossbow"},
    {"WCL009", "Bomb"},  {"WCL010", "Staff"},  {"WCL011", "Book"},    {"WCL012", "Orb"},
    {"WCL013", "Rifle"}, {"WCL014", "Spear"},
};

const std::map<std::string, std::string, std::less<>> C_Params::Color = {
    {"MBS1000", "#ffea93"},
    {"MBS1003", "#b3fdff"},
    {"MBS1004", "#b3fdff"},
    {"MBS1005", "#b3fdff"},
};

const std::map<std::string, std::string, std::less<>> C_Params::IDBanner2MoneyScroll = {
    {"0", "MON1008"}, {"1", "MON1006"}, {"2", "MON1007"}, {"3", "MON1009"}, {"x", "MON1010"},
};
