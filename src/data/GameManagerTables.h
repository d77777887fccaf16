#pragma once
// The configuration dictionaries of the game manager, filled by JSON_LOAD at start-up and
// kept for the life of the process. GameManager derives from this, so features read them as
// GameManager::instance->herosDic; the game data reads them as GameManagerTables::instance,
// the same object. Lists and their dictionaries share the same records.
// Main thread only.

#include <map>
#include <string>
#include <vector>

#include "data/JSonConvert.h"
#include "heroes/M_CelestialGear.h"

struct GameManagerTables {
    /// The game manager's tables: set and cleared with GameManager::instance.
    static GameManagerTables* instance;

    // Asset key → label of the asset pack holding it (table "PADLabel"); QuickFunction's
    // loaders by path look keys up here.
    std::map<std::string, std::string, std::less<>> dicsPADLabel;

    // Skills and heroes.
    SkillDict skillDesc;
    RecordDict<std::string, M_Hero> herosDic;
    std::vector<int> HeroBreakthroughtStat;  // percent of a base stat per breakthrough step
    RecordDict<std::string, M_Hero> MaxStatHero;
    RecordList<M_Element> elements;
    RecordDict<std::string, M_Element> elementsDic;
    RecordList<M_StatusEffect> ses;
    RecordList<M_Kingdom> kingdoms;
    RecordDict<std::string, M_Kingdom> kingdomsDic;
    RecordList<M_Story> stories;
    RecordDict<std::string, M_Story> storiesHero;  // under "T" + hero kind id
    RecordList<M_Class> classes;
    RecordDict<std::string, M_Class> classesDic;
    RecordList<M_Role> roles;
    RecordDict<std::string, M_Role> rolesDic;
    RecordDict<std::string, M_Creep> creepsDic;
    RecordDict<std::string, M_Boss> bossesDic;
    RecordDict<std::string, M_MBoss> mbossesDic;
    ObjectTeamBonus ObjBonusTeam;

    // Items and gems.
    RecordList<M_Item> listItemLv;
    RecordDict<std::string, M_Item> ListItemLvDic;
    RecordList<M_Item> listItemsInfo;
    RecordDict<std::string, M_Item> ListItemsInfoDic;
    RecordList<M_Ngoc> stones;
    RecordDict<std::string, M_Ngoc> stoneDics;
    OrderedDict<int, std::string> attrDics;  // attribute number → name
    RecordList<M_ItemSpecial> listItemSpecial;
    RecordDict<std::string, M_ItemSpecial> ConfigItemSpecialDic;
    RecordList<M_ItemPiece> listItemPiece;
    RecordDict<std::string, M_ItemPiece> ListItemPieceDic;
    std::vector<M_ItemRes> listFratInSPI;

    // Summoning, sages, celestial beasts.
    RecordList<M_Banner> listBanner;
    RecordDict<std::string, M_Banner> BannerDic;
    RecordDict<std::string, M_Chest> listChest;
    RecordDict<std::string, M_CelestialBeast> celestialBeastDict;
    RecordDict<std::string, M_CelestialGear> celestialGearDict;  // created empty
    RecordDict<std::string, M_Tablet> tabletDict;  // created empty; the celestial screen clears it
    OrderedDict<int, int> levelMageDics;
    RecordDict<std::string, M_SageAcademy::Equipment> equipmentMageDics;
    RecordDict<std::string, M_SageAcademy::Stone> stoneMageDics;
    OrderedDict<std::string, std::string> skinMageDics;
    RecordDict<std::string, M_SageSkill> sageSkillDics;

    // Modes and quests.
    RecordDict<int, M_Area> AreaDict;
    RecordDict<std::string, M_Condition> dictCondition;
    std::vector<int> HuntRefreshConfig;
    OrderedDict<DarkGateId, M_DGReward> dicsDGReward;
    RecordDict<int, M_WoL> dictWol;
    OrderedDict<int, RecordList<M_Quest>> dictQuest;
    OrderedDict<int, RecordList<M_ChestQuest>> dictQuestChest;

    // Store and progression.
    RecordDict<int, M_Store> storeDict;
    RecordDict<int, M_ItemInStore> storeItemDict;
    RecordDict<std::string, M_IAPPackage> dicsInfoPacket;
    RecordDict<std::string, M_IAPDungeon> dicsDungeon;
    OrderedDict<std::string, OrderedDict<int, M_ItemRes>> referralDict;
    OrderedDict<int, std::vector<M_ItemRes>> payGemDict;
    OrderedDict<int, std::vector<M_ItemRes>> payItemDict;
    OrderedDict<int, std::vector<M_Ascension>> ascendCondition;
    OrderedDict<int, int> HeroMaxLevelConfig;
    OrderedDict<std::string, std::vector<M_ItemRes>> heroLvUpConfig;
    OrderedDict<std::string, M_CostBlessing> dictCostBlessing;

    // Interface, social.
    OrderedDict<std::string, std::string> languageDict;
    RecordDict<std::string, M_Dialogue> dialogueDict;
    OrderedDict<std::string, int> dicsMapBonus;
    RecordDict<int, M_Honor> honorConfig;

    /// Runs every start-up loader in its fixed order. A failing step is logged (naming the
    /// table and the key) and ends the run: earlier steps keep their new results, the
    /// failing and later ones keep the old. False then: the start-up must not connect.
    bool JSON_LOAD();
    /// Reads the campaign areas again (start-up, and after a lost connection).
    void loadStationDict();
    /// Reads both quest tables again.
    void loadQuestTables();
    /// The store packages, of the event set or the regular one (after each login).
    void LoadIAPPackage(bool eventPackages);

    /// The table loads of JSON_LOAD, in their fixed order.
    void LoadConfigJson();
    /// The dictionaries built from those lists, then the sage tables.
    void ConvertListToDictionary();
};
