#include "data/GameManagerTables.h"

#include "data/JSonConvertRead.h"
#include "data/Stat.h"
#include "platform/core/Log.h"

namespace {

template <class T>
RecordDict<std::string, T> byId(const RecordList<T>& records) {
    return table_read::indexById<RecordDict<std::string, T>>(records);
}

// Indexing the records of a table by id; a repeated id fails naming the table.
template <class T>
RecordDict<std::string, T> byIdOf(const RecordList<T>& records, std::string_view tablePath) {
    try {
        return byId(records);
    } catch (const TableError& error) {
        throw TableError(std::string(tablePath), error.detail() + " when indexed by id");
    }
}

}  // namespace

GameManagerTables* GameManagerTables::instance = nullptr;

bool GameManagerTables::JSON_LOAD() {
    try {
        LoadConfigJson();
        ConvertListToDictionary();
        return true;
    } catch (const TableError& error) {
        engine::log::error("configuration load stopped: ", error.what());
        return false;
    }
}

void GameManagerTables::LoadConfigJson() {
    // The pack labels first: every later table that is not built in is found through them.
    const auto labels = JSonConvert::getPADLabel();
    dicsPADLabel.clear();
    for (const auto& [path, label] : labels) dicsPADLabel.emplace(path, label);

    // Skill texts before the kinds that copy them.
    skillDesc = JSonConvert::getSkillsDesc();
    herosDic = JSonConvert::GetListHero(skillDesc);
    HeroBreakthroughtStat = JSonConvert::getListBreakthroughtStat();
    elements = JSonConvert::GetListElement();
    ses = JSonConvert::GetListStatusEffect();
    kingdoms = JSonConvert::GetListKingdom();
    stones = JSonConvert::GetListStone();
    stories = JSonConvert::GetListStories();
    classes = JSonConvert::GetListClass();
    roles = JSonConvert::GetListRole();
    listItemLv = JSonConvert::GetListItems();
    listItemsInfo = JSonConvert::GetListItemsInfo();
    listItemSpecial = JSonConvert::GetListConfigItemSpecial();
    listItemPiece = JSonConvert::GetListItemPiece();
    listFratInSPI = JSonConvert::GetListFRATInSPI();
    listBanner = JSonConvert::getListBanner();
    celestialBeastDict = JSonConvert::getCelestialBeast();
    loadStationDict();
    listChest = JSonConvert::getListChest();
    ObjBonusTeam = JSonConvert::GetInfoBonusTeam();
    storeDict = JSonConvert::GetListStore();
    storeItemDict = JSonConvert::GetListItemInStore();
    dictCondition = JSonConvert::GetDictCondition();
    HuntRefreshConfig = JSonConvert::GetMonsterHuntRefresh();
    payGemDict = JSonConvert::gemPay();
    payItemDict = JSonConvert::gemItem();
    languageDict = JSonConvert::LanguageDict();
    ascendCondition = JSonConvert::AscendCondition();
    HeroMaxLevelConfig = JSonConvert::HeroLvByStar();
    dictCostBlessing = JSonConvert::GetConfigMirageBlessing();
    heroLvUpConfig = JSonConvert::HeroLvUpConfig();
    Stat::levelUpTableChanged();
    dictQuest = JSonConvert::GetQuest();
    dictQuestChest = JSonConvert::GetQuestChest();
    dictWol = JSonConvert::GetConfigWoL();
    MaxStatHero = JSonConvert::MaxStatHero();
    referralDict = JSonConvert::listRewardReferral();
    dialogueDict = JSonConvert::getDialogSystemConfig();
    honorConfig = JSonConvert::honorBenefitsConfig();
    dicsMapBonus = JSonConvert::getMapBonusDesc();
    dicsDungeon = JSonConvert::GetIAPDungeon();
    dicsDGReward = JSonConvert::GetDGReward();
}

void GameManagerTables::ConvertListToDictionary() {
    kingdomsDic = byIdOf(kingdoms, "characters/CFG_kingdom/Kingdom");
    elementsDic = byIdOf(elements, "characters/CFG_element/Element");
    creepsDic = JSonConvert::GetConfigCreep();
    bossesDic = JSonConvert::GetConfigBoss();
    mbossesDic = JSonConvert::GetConfigMBoss(skillDesc);
    storiesHero = byIdOf(stories, "characters/CFG_hero/story_hero");
    classesDic = byIdOf(classes, "characters/CFG_class/Class");
    rolesDic = byIdOf(roles, "characters/CFG_role/Role");

    attrDics = {};
    int number = 0;
    for (std::string& name : JSonConvert::GetListAttribute())
        attrDics.add(number++, std::move(name));

    stoneDics = byIdOf(stones, "CFG_items/stone");
    JSonConvert::updateAttrStoneDict(stoneDics);
    ListItemLvDic = byIdOf(listItemLv, "CFG_items/item_attribute");
    ListItemsInfoDic = byIdOf(listItemsInfo, "CFG_items/items");
    ConfigItemSpecialDic = byIdOf(listItemSpecial, "CFG_items/special_item");
    ListItemPieceDic = byIdOf(listItemPiece, "CFG_items/fragment_hero");
    BannerDic = byIdOf(listBanner, "characters/CFG_summon/Summon");
    levelMageDics = JSonConvert::getLevelMage();
    equipmentMageDics = JSonConvert::getSageItem();
    stoneMageDics = JSonConvert::getStoneMage();
    skinMageDics = JSonConvert::getSkinMage();
    sageSkillDics = JSonConvert::getSageSkill();
}

void GameManagerTables::loadStationDict() {
    AreaDict = JSonConvert::getArea();
}

void GameManagerTables::loadQuestTables() {
    dictQuest = JSonConvert::GetQuest();
    dictQuestChest = JSonConvert::GetQuestChest();
}

void GameManagerTables::LoadIAPPackage(bool eventPackages) {
    dicsInfoPacket = JSonConvert::getIAPPackage(eventPackages);
}
