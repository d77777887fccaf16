#pragma once
// One loader per configuration table (or part of one). Each call finds the table's text,
// parses it by the table typing rule (ParamObject::fromJson's), turns its rows into records
// straight from the parsed text (ParamJsonObject rows, see JSonConvertRead.h) and returns
// them; nothing parsed is kept. Failures are TableErrors naming the table and the
// key; the loaders documented as catching log them and return what they read (or an empty
// record) instead. Main thread only.
//
// Sections: skills and stories, heroes and monsters, items and gems, summoning, sages and
// celestial beasts, campaign, guild, game modes, quests, store, progression, mail and honour,
// interface tables.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/M_Condition.h"
#include "battle/ObjectTeamBonus.h"
#include "data/M_Boss.h"
#include "data/M_Character.h"
#include "data/M_Creep.h"
#include "data/M_Honor.h"
#include "data/M_ItemRes.h"
#include "data/M_MBoss.h"
#include "data/M_NodeDictionary.h"
#include "data/M_Skill.h"
#include "data/M_StatusEffect.h"
#include "data/OrderedDict.h"
#include "heroes/M_Ascension.h"
#include "heroes/M_CelestialBeast.h"
#include "heroes/M_Class.h"
#include "heroes/M_Element.h"
#include "heroes/M_Hero.h"
#include "heroes/M_Kingdom.h"
#include "heroes/M_Role.h"
#include "heroes/M_SageAcademy.h"
#include "heroes/M_SageSkill.h"
#include "heroes/M_Story.h"
#include "items/M_Item.h"
#include "items/M_ItemPiece.h"
#include "items/M_ItemSpecial.h"
#include "items/M_Ngoc.h"
#include "modes/M_Area.h"
#include "modes/M_ChestQuest.h"
#include "modes/M_CostBlessing.h"
#include "modes/M_DGReward.h"
#include "modes/M_IArenaReward.h"
#include "modes/M_Mission.h"
#include "modes/M_Quest.h"
#include "modes/M_RankArena.h"
#include "modes/M_WoL.h"
#include "platform/net/ParamJsonView.h"
#include "platform/net/ParamObject.h"
#include "shell/M_Dialogue.h"
#include "shop/M_Banner.h"
#include "shop/M_Chest.h"
#include "shop/M_IAPDungeon.h"
#include "shop/M_IAPPackage.h"
#include "shop/M_ItemInStore.h"
#include "shop/M_Store.h"
#include "social/EmblemGuild.h"
#include "social/ListGuildLanguage.h"
#include "social/M_Contribution.h"
#include "social/M_GiftGuild.h"
#include "social/ObjectTextLog.h"
#include "social/RequirementGuild.h"
#include "social/RootGuild.h"

template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;
template <class K, class T>
using RecordDict = OrderedDict<K, std::shared_ptr<T>>;

using SkillDict = RecordDict<std::string, M_Skill>;

/// One tower floor: its enemy team, rewards (amounts of at least 1) and terrain.
struct TowerFloor {
    std::vector<M_Character> enemies;
    std::vector<M_ItemRes> rewards;
    std::string terrain;
};

/// One VIP description row: description term, the two column values, prefix term.
using VipDescriptionRow = std::array<std::string, 4>;

enum class DarkGateId : int { DarkRealm = 0, EndlessNight = 1 };

class JSonConvert {
public:
    // Skills and stories.
    static SkillDict getSkillsDesc();
    static RecordList<M_Story> GetListStories();

    // Heroes and monsters. The kinds copy their skills' texts from `skillDesc`.
    static RecordDict<std::string, M_Hero> GetListHero(const SkillDict& skillDesc);
    static std::vector<int> getListBreakthroughtStat();
    static RecordDict<std::string, M_Hero> MaxStatHero();
    static RecordList<M_Element> GetListElement();
    static RecordList<M_StatusEffect> GetListStatusEffect();
    static RecordList<M_Kingdom> GetListKingdom();
    static RecordList<M_Class> GetListClass();
    static RecordList<M_Role> GetListRole();
    static RecordDict<std::string, M_Creep> GetConfigCreep();
    static RecordDict<std::string, M_Boss> GetConfigBoss();
    static RecordDict<std::string, M_MBoss> GetConfigMBoss(const SkillDict& skillDesc);
    /// Catches: an empty record on failure.
    static ObjectTeamBonus GetInfoBonusTeam();

    // Items and gems.
    static RecordList<M_Item> GetListItems();
    static RecordList<M_Item> GetListItemsInfo();
    static RecordList<M_Ngoc> GetListStone();
    /// Adds each gem kind's attributes by level to the kinds of `stoneDics`.
    static void updateAttrStoneDict(RecordDict<std::string, M_Ngoc>& stoneDics);
    /// Catches: the names read so far.
    static std::vector<std::string> GetListAttribute();
    static RecordList<M_ItemSpecial> GetListConfigItemSpecial();
    static RecordList<M_ItemPiece> GetListItemPiece();
    static std::vector<M_ItemRes> GetListFRATInSPI();

    // Summoning.
    static RecordList<M_Banner> getListBanner();
    /// Catches: the chests read so far.
    static RecordDict<std::string, M_Chest> getListChest();

    // Sages and celestial beasts.
    static OrderedDict<int, int> getLevelMage();
    static RecordDict<std::string, M_SageAcademy::Equipment> getSageItem();
    static RecordDict<std::string, M_SageAcademy::Stone> getStoneMage();
    static OrderedDict<std::string, std::string> getSkinMage();
    /// Catches per row: a failing row is logged and skipped.
    static RecordDict<std::string, M_SageSkill> getSageSkill();
    static RecordDict<std::string, M_CelestialBeast> getCelestialBeast();

    // Campaign.
    static RecordDict<int, M_Area> getArea();

    // Guild. All but GetGuildGift catch: an empty record on failure.
    static EmblemGuild GetListAvatarGuild();
    static std::vector<M_GiftGuild> GetGuildGift();
    static ObjectTextLog GetListTextLogGuild();
    static RootGuild GetConfigGuild();
    static RequirementGuild GetConfigRequirementGuild();
    static ListGuildLanguage GetConfigGuildLanguage();
    static M_Contribution GetCongifContribute();

    // Game modes.
    /// Catches: the missions read so far.
    static OrderedDict<std::string, M_Mission> GetMissionConfig();
    static OrderedDict<std::int16_t, TowerFloor> GetTowerConfig();
    static std::vector<int> GetMonsterHuntRefresh();
    static RecordDict<std::string, M_Condition> GetDictCondition();
    static OrderedDict<DarkGateId, M_DGReward> GetDGReward();
    static std::vector<M_RankArena> getRankArenaInfo();
    /// "daily" and "season", each in reverse table order.
    static OrderedDict<std::string, std::vector<M_IArenaReward>> GetArenaReward();
    static RecordDict<int, M_WoL> GetConfigWoL();

    // Quests: kinds 0 daily, 1 weekly, 2 all-time.
    static OrderedDict<int, RecordList<M_Quest>> GetQuest();
    static RecordList<M_Quest> GetQuestByType(const engine::ParamJsonArray& quests);
    static OrderedDict<int, RecordList<M_ChestQuest>> GetQuestChest();
    static RecordList<M_ChestQuest> GetQuestChestByType(const engine::ParamJsonArray& chests);

    // Store.
    static RecordDict<std::string, M_IAPPackage> getIAPPackage(bool eventPackages);
    static RecordDict<std::string, M_IAPDungeon> GetIAPDungeon();
    static std::vector<VipDescriptionRow> IAP_ListDescriptionVip();
    static RecordDict<int, M_Store> GetListStore();
    static RecordDict<int, M_ItemInStore> GetListItemInStore();
    static OrderedDict<int, M_ItemRes> getFastRewardConfig();
    static std::vector<M_ItemRes> getWelcomeGiftsConfig();
    static OrderedDict<std::string, OrderedDict<int, M_ItemRes>> listRewardReferral();
    static OrderedDict<int, M_ItemRes> listRewardReferralUltimateUp();
    /// Catches: the pairs read so far.
    static OrderedDict<std::string, std::string> getAdsUnit_ID();

    // Progression and crafting.
    static OrderedDict<int, std::vector<M_Ascension>> AscendCondition();
    static OrderedDict<int, int> HeroLvByStar();
    static OrderedDict<std::string, std::vector<M_ItemRes>> HeroLvUpConfig();
    static OrderedDict<std::string, M_CostBlessing> GetConfigMirageBlessing();
    static OrderedDict<int, std::vector<M_ItemRes>> gemPay();
    static OrderedDict<int, std::vector<M_ItemRes>> gemItem();

    // Mail, honour, languages.
    /// Catches: the pairs read so far.
    static OrderedDict<std::string, std::string> getMailConfig();
    static int getMailExprite();
    static RecordDict<int, M_Honor> honorBenefitsConfig();
    static OrderedDict<std::string, std::string> LanguageDict();

    // Interface tables.
    /// Lines are resolved to text through GameManager::Translate when the table is read.
    static RecordDict<std::string, M_Dialogue> getDialogSystemConfig();
    static OrderedDict<std::string, int> getMapBonusDesc();
    /// Asset path → pack label; a path listed under several labels keeps the first.
    static OrderedDict<std::string, std::string> getPADLabel();
    static engine::ParamObject GetSFSObject(std::string_view name);

    /// The badge tree, rebuilt from "CFG_ConfigJSon/noti-tree" into `tree`.
    const M_NodeDictionary& GetNotiNode();
    void CreateNode(const engine::ParamJsonObject& node, const std::string* parentId);

    M_NodeDictionary tree;
};
