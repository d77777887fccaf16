#pragma once
// The protocol's two keys and every command number, grouped by the extension that carries
// them. A reply answers with the "cmdid" of its request; pushes come with their own.
// CELESTIAL_GUILD and CLAIM_GIFT_GUILD name the same number on purpose.

#include <cstdint>

class CmdDefine {
public:
    static constexpr const char* CMDID = "cmdid";
    static constexpr const char* ERROR_CODE = "ec";

    // "user"
    static constexpr std::int32_t REGISTER = 1001;
    static constexpr std::int32_t LOGIN = 1002;
    static constexpr std::int32_t PROFILE_INFO = 1003;
    static constexpr std::int32_t UPDATE_DNAME = 1004;
    static constexpr std::int32_t UPDATE_GENDER = 1005;
    static constexpr std::int32_t UPDATE_LANGUAGE = 1006;
    static constexpr std::int32_t UPDATE_STATUS = 1007;
    static constexpr std::int32_t UPDATE_AVATAR = 1009;
    static constexpr std::int32_t PUSH_NOTIFICATION = 1010;
    static constexpr std::int32_t GET_SERVER_LIST = 1012;
    static constexpr std::int32_t GET_SETTING = 1013;
    static constexpr std::int32_t GET_SERVER_INFO = 1014;
    static constexpr std::int32_t GIFT_CODE = 1015;
    static constexpr std::int32_t GET_CHANNEL_LIST = 1016;
    static constexpr std::int32_t CHANGE_CHANNEL = 1017;
    static constexpr std::int32_t SWITCH_ACCOUNT = 1018;
    static constexpr std::int32_t LINK_ACCOUNT = 1019;
    static constexpr std::int32_t SUPPORT = 1020;
    static constexpr std::int32_t UPDATE_STAGE = 1021;
    static constexpr std::int32_t GET_STAGE = 1022;
    // "push_notify"
    static constexpr std::int32_t PUSH_EXTERNAL_ID = 1023;
    // "social"
    static constexpr std::int32_t OTHER_PLAYER_INFO = 3200;
    static constexpr std::int32_t BATTLE_PVP_OFFLINE = 3201;
    static constexpr std::int32_t NOTIFY_JOIN_BATTLE = 3202;
    // "zone"
    static constexpr std::int32_t PING = 4005;
    // "hero"
    static constexpr std::int32_t USERLH = 16000;
    static constexpr std::int32_t STARTLH = 16001;
    static constexpr std::int32_t HEROINFO = 16002;
    static constexpr std::int32_t UPLEVELHERO = 16003;
    static constexpr std::int32_t listItem = 16004;
    static constexpr std::int32_t EQUIP_ITEM = 16005;
    static constexpr std::int32_t quickEquipment = 16006;
    static constexpr std::int32_t UNEQUIP_ITEM = 16007;
    static constexpr std::int32_t quickUnEquipment = 16008;
    static constexpr std::int32_t UPCAPLH = 16009;
    static constexpr std::int32_t UNPACKLH = 16010;
    static constexpr std::int32_t GET_REWARD_STORY = 16011;
    static constexpr std::int32_t ASCENSION = 16012;
    static constexpr std::int32_t SUMMON_HERO_INFO = 16013;
    static constexpr std::int32_t SUMMON_HERO = 16014;
    static constexpr std::int32_t BONUS_SUMMON = 16015;
    static constexpr std::int32_t CHANGE_SUMMON = 16016;
    static constexpr std::int32_t SPECIAL_SUMMON = 16017;
    static constexpr std::int32_t BTSU_LOAD_HERO = 16018;
    static constexpr std::int32_t BTSU_UPDATE_TEAM = 16019;
    static constexpr std::int32_t LOAD_SCENE_BLESSING = 16020;
    static constexpr std::int32_t BLESSING_HERO = 16021;
    static constexpr std::int32_t REMOVE_BLESSING = 16022;
    static constexpr std::int32_t LoadSceneResetHero = 16023;
    static constexpr std::int32_t ResetHero = 16024;
    static constexpr std::int32_t LoadSceneRetireHero = 16025;
    static constexpr std::int32_t RetireHero = 16026;
    static constexpr std::int32_t SwitchAutoRetireHero = 16027;
    static constexpr std::int32_t REMOVE_COOLDOWN_BLESSING = 16028;
    static constexpr std::int32_t OPEN_SLOT_MIRAGE_GARDEN = 16029;
    static constexpr std::int32_t GET_LIST_ASCENSION = 16030;
    static constexpr std::int32_t GET_ASCENSION_PREVIEW = 16031;
    static constexpr std::int32_t GET_LIST_FRIEND_HERO = 16032;
    static constexpr std::int32_t SMART_ASCEND = 16033;
    // "bag"
    static constexpr std::int32_t CHANGE_MONEY = 1011;
    static constexpr std::int32_t ITEMINFO = 20000;
    static constexpr std::int32_t UPGRADEITEMINFO = 20001;
    static constexpr std::int32_t GETLISTGEMINBAG = 20002;
    static constexpr std::int32_t UPGRADE_ITEM = 20003;
    static constexpr std::int32_t ADDGEMINITEM = 20004;
    static constexpr std::int32_t REMOVEGEMINITEM = 20005;
    static constexpr std::int32_t quickUnEquipStone = 20008;
    static constexpr std::int32_t INFOMONEY = 20009;
    static constexpr std::int32_t LISTITEMBS = 20010;
    static constexpr std::int32_t ARMORYITEM = 20011;
    static constexpr std::int32_t GEMWORKINFO = 20012;
    static constexpr std::int32_t GEMFISSION = 20013;
    static constexpr std::int32_t GETLISTITEMSPECIAL = 20015;
    static constexpr std::int32_t GITLISTPIECEINBAG = 20016;
    static constexpr std::int32_t USEDITEMSPECIAL = 20018;
    static constexpr std::int32_t USED_FRAGMENT = 20019;
    static constexpr std::int32_t GET_LIST_MONEY = 20020;
    static constexpr std::int32_t QUICK_GEM_EQUIP = 20022;
    static constexpr std::int32_t SMART_GEM_CRAFTING = 20023;
    static constexpr std::int32_t SMART_ARMORY_ITEM = 20024;
    static constexpr std::int32_t GET_LIST_ITEMS_IN_BAG = 20025;
    static constexpr std::int32_t GET_LIST_GEMS_IN_BAG = 20026;
    static constexpr std::int32_t GET_ENERGY_INFO = 20027;
    static constexpr std::int32_t BUY_ENERGY = 20028;
    // "campaign"
    static constexpr std::int32_t PLAY_IN_CAMPAIN = 22000;
    static constexpr std::int32_t GET_CURRENT_STATION = 22001;
    static constexpr std::int32_t NEXT_CHAPTER = 22002;
    static constexpr std::int32_t GET_LIST_REWARD_CAMPAIGN = 22005;
    static constexpr std::int32_t BUY_ITEM_CAMPAIGN = 22006;
    // "fighting"
    static constexpr std::int32_t JOIN_GAME = 23000;
    static constexpr std::int32_t MOVE_DOT_IN_FIGHTING = 23001;
    static constexpr std::int32_t FLEE_FIGHTING = 23002;
    static constexpr std::int32_t SAGE_SKILL_FIGHTING = 23003;
    static constexpr std::int32_t HERO_SKILL_FIGHTING = 23004;
    static constexpr std::int32_t CELESTIAL_SKILL_FIGHTING = 23005;
    static constexpr std::int32_t UPDATE_PUZZLE_BOARD = 23006;
    static constexpr std::int32_t TARGET_FIGHTING = 23007;
    static constexpr std::int32_t START_MISSION_PUZZLE = 23008;
    // "mage"
    static constexpr std::int32_t Load_Scene_User_Mage = 24000;
    static constexpr std::int32_t Equip_Stone_Mage = 24001;
    static constexpr std::int32_t Get_Bage_Mage_Equipment = 24002;
    static constexpr std::int32_t Equip_Mage_Equipment = 24003;
    static constexpr std::int32_t Unequip_Mage_Equipment = 24004;
    static constexpr std::int32_t Get_User_Mage_Skin = 24005;
    static constexpr std::int32_t Equip_Mage_Skin = 24006;
    static constexpr std::int32_t Sage_Get_Skill = 24007;
    static constexpr std::int32_t Sage_Skill_Study = 24008;
    static constexpr std::int32_t Sage_Skill_ResetAll = 24009;
    static constexpr std::int32_t Sage_Skill_ResetLastColumn = 24010;
    static constexpr std::int32_t Sage_Skill_MaxSkill = 24011;
    // "guild"
    static constexpr std::int32_t GET_LIST_GUILD = 25000;
    static constexpr std::int32_t GET_LIST_GIFT_GUILD = 25001;
    static constexpr std::int32_t CREATE_GUILD = 25002;
    static constexpr std::int32_t GET_GUILD_INFO = 25003;
    static constexpr std::int32_t LEAVE_GUILD = 25004;
    static constexpr std::int32_t GET_LOG_GUILD = 25005;
    static constexpr std::int32_t CHECKIN_GUILD = 25006;
    static constexpr std::int32_t JOIN_GUILD = 25007;
    static constexpr std::int32_t REQUEST_ACCPET = 25008;
    static constexpr std::int32_t NOTI_USER_JOIN_GUILD = 25009;
    static constexpr std::int32_t GO_TO_GUILD = 25010;
    static constexpr std::int32_t SETTING_GUILD = 25011;
    static constexpr std::int32_t CELESTIAL_GUILD = 25012;
    static constexpr std::int32_t CLAIM_GIFT_GUILD = 25012;
    static constexpr std::int32_t REMOVE_GIFT = 25013;
    static constexpr std::int32_t GET_LIST_REQUEST_JOIN = 25014;
    static constexpr std::int32_t CHANGE_OFFICE_GUILD = 25015;
    static constexpr std::int32_t REMOVE_ALL_GIFT = 25016;
    static constexpr std::int32_t NOTI_LOG_GUILD = 31006;
    // "adventure"
    static constexpr std::int32_t GET_AFK_TIME = 26000;
    static constexpr std::int32_t ADVENTURE_INFO = 26001;
    static constexpr std::int32_t GET_FAST_REWARD = 26002;
    static constexpr std::int32_t FAST_REWARD_INFO = 26003;
    static constexpr std::int32_t AFK_TIME_INFO = 26004;
    // "celestial"
    static constexpr std::int32_t GET_CELESTIAL_BEAST_INFO = 27000;
    static constexpr std::int32_t GET_CELESTIAL_BEAST_LIST = 27001;
    static constexpr std::int32_t CHANGE_CELESTIAL_BEAST = 27002;
    static constexpr std::int32_t EQUIP_CELESTIAL_TABLET = 27003;
    static constexpr std::int32_t GET_CELESTIAL_GEAR_BAG = 27004;
    static constexpr std::int32_t EQUIP_CELESTIAL_GEAR = 27005;
    static constexpr std::int32_t UNEQUIP_CELESTIAL_GEAR = 27006;
    // "mission"
    static constexpr std::int32_t GET_LIST_MISSION_INFO = 29001;
    static constexpr std::int32_t RECEVIE_MISSION = 29004;
    static constexpr std::int32_t DO_MISSION = 29006;
    // "iap_store"
    static constexpr std::int32_t INFO_IAP_STORE = 30000;
    static constexpr std::int32_t IAP_BUY = 30001;
    static constexpr std::int32_t IAP_GET_REWARD = 30002;
    static constexpr std::int32_t IAP_Special_Event = 30003;
    // "chat"
    static constexpr std::int32_t LOAD_SCENE_CHAT = 31000;
    static constexpr std::int32_t LEAVE_SCENE_CHAT = 31001;
    static constexpr std::int32_t LOAD_SCENE_CHAT_GUILD = 31002;
    static constexpr std::int32_t RECEIVER_MESSAGE = 31003;
    static constexpr std::int32_t SEND_MESSAGE_CHAT = 31004;
    static constexpr std::int32_t GET_MORE_MESSAGE = 31005;
    static constexpr std::int32_t REMOVE_PRIVATE_CHAT = 31007;
    // "hunt"
    static constexpr std::int32_t LOAD_SCENE_HUNT = 32000;
    static constexpr std::int32_t INCREASE_HUNT = 32001;
    static constexpr std::int32_t GET_HUNT_INFO = 32002;
    static constexpr std::int32_t REFESH_HUNT = 32003;
    static constexpr std::int32_t HUNT = 32004;
    // "tower"
    static constexpr std::int32_t LOAD_SCENE_TOWER = 33000;
    static constexpr std::int32_t GET_RANK_TOWER = 33001;
    static constexpr std::int32_t DO_TOWER = 33002;
    // "quest"
    static constexpr std::int32_t GET_ALL_QUEST = 34000;
    static constexpr std::int32_t GET_REWARD_QUEST = 34001;
    static constexpr std::int32_t GET_REWARD_CHEST = 34002;
    static constexpr std::int32_t ADD_PROGRESS_QUEST = 34003;
    // "invite"
    static constexpr std::int32_t INPUT_REFERRAL = 35000;
    static constexpr std::int32_t REFERRALS_INFO = 35001;
    static constexpr std::int32_t REWARD_INVITE_CODE = 35002;
    // "event"
    static constexpr std::int32_t GET_LIST_EVENT = 36000;
    static constexpr std::int32_t GET_EVENT_INFO = 36001;
    static constexpr std::int32_t ACTION_IN_EVENT = 36002;
    static constexpr std::int32_t GET_WELCOME_GIFTS_INFO = 64000;
    static constexpr std::int32_t RECEIVE_WELCOME_GIFT = 64001;
    static constexpr std::int32_t RECEIVE_ALL_AVAILABLE_WELCOME_GIFT = 64002;
    // "notify"
    static constexpr std::int32_t REMOVE_NOTIFY = 37001;
    static constexpr std::int32_t ADD_NOTIFY = 37002;
    static constexpr std::int32_t NOTIFY_MODEL = 37003;
    // "arena"
    static constexpr std::int32_t LOAD_SCENE_ARENA = 38000;
    static constexpr std::int32_t LIST_FIGHTING_ARENA = 38001;
    static constexpr std::int32_t REFRESH_FIGHTING_ARENA = 38002;
    static constexpr std::int32_t BUY_TICKET_ARENA = 38003;
    static constexpr std::int32_t FIGHTING_ARENA = 38004;
    static constexpr std::int32_t LOAD_FORMATION = 38005;
    static constexpr std::int32_t GET_LIST_RECORDS_ARENA = 38006;
    // "mail"
    static constexpr std::int32_t Read_Mail = 40001;
    static constexpr std::int32_t Mail_Collect_1 = 40002;
    static constexpr std::int32_t Mail_Collect_ALL = 40003;
    static constexpr std::int32_t DELETE_ALL_MAIL = 40004;
    static constexpr std::int32_t GET_LIST_MAIL = 40008;
    static constexpr std::int32_t Mail_Get_New = 40009;
    // "store"
    static constexpr std::int32_t LIST_ITEMS_STORE = 50000;
    static constexpr std::int32_t BUY_ITEM_STORE = 50001;
    static constexpr std::int32_t REFRESH_STORE = 50002;
    // "friend"
    static constexpr std::int32_t GET_LIST_FRIEND = 61000;
    static constexpr std::int32_t SEND_HEAD_TO_FRIEND = 61001;
    static constexpr std::int32_t SAVE_HEAD_FROM_FRIEND = 61002;
    static constexpr std::int32_t SEND_HEAD_ALL = 61003;
    static constexpr std::int32_t GET_LIST_BLOCK_FRIEND = 61004;
    static constexpr std::int32_t UNBLOCKED_FRIEND = 61005;
    static constexpr std::int32_t BLOCK_FRIEND = 61006;
    static constexpr std::int32_t DELETE_FRIEND = 61007;
    static constexpr std::int32_t LIST_FRIEND_REQUEST = 61008;
    static constexpr std::int32_t DELETE_ALL_FRIEND_REQUEST = 61009;
    static constexpr std::int32_t DELETE_FRIEND_REQUEST = 61010;
    static constexpr std::int32_t ACCEPT_FRIEND_REQUEST = 61011;
    static constexpr std::int32_t ACCEPT_ALL_FRIEND_REQUEST = 61012;
    static constexpr std::int32_t SEARCHING_FRIEND = 61013;
    static constexpr std::int32_t ADD_FRIEND = 61014;
    static constexpr std::int32_t FRIEND_INFO = 61015;
    static constexpr std::int32_t SUGGEST_FRIEND = 61016;
    static constexpr std::int32_t APPLY_ALL_FRIEND = 61017;
    // "vip"
    static constexpr std::int32_t GET_HONOR_BENEFIT = 62000;
    static constexpr std::int32_t GET_HONOR_INFO = 62001;
    static constexpr std::int32_t GET_INFO_VIP = 62002;
    static constexpr std::int32_t GET_HONOR_NOTI = 62003;
    // "wol"
    static constexpr std::int32_t GET_WOL = 63000;
    static constexpr std::int32_t GET_WOL_INFO = 63001;
    static constexpr std::int32_t GET_COLLECT_WOL = 63002;
    // "dark_gate"
    static constexpr std::int32_t GET_INFO_EVENT = 65000;
    static constexpr std::int32_t UPDATE_STATUS_EVENT = 65001;
    static constexpr std::int32_t GET_INFO_DARK_REALM = 65002;
    static constexpr std::int32_t GET_RANKS_DARK_REALM = 65003;
    static constexpr std::int32_t CHALLENGE_DARK_REALM = 65004;
    static constexpr std::int32_t GET_RANK_DARK_REALM = 65005;
    static constexpr std::int32_t GET_INFO_ENDLESS_NIGHT = 65006;
    static constexpr std::int32_t GET_RANKS_ENDLESS_NIGHT = 65007;
    static constexpr std::int32_t CHALLENGE_ENDLESS_NIGHT = 65008;
    static constexpr std::int32_t GET_RANK_ENDLESS_NIGHT = 65009;
    static constexpr std::int32_t GET_LOGS_DARK_REALM = 65010;
    static constexpr std::int32_t GET_LOGS_ENDLESS_NIGHT = 65011;
};
