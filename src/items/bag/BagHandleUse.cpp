// Using items from the bag: special items (20018) and fragments combined into heroes (20019).
// The caches follow every successful reply; the bag screen, while it exists, also updates its
// tiles and shows the rewards.

#include <cstdlib>
#include <string>
#include <vector>

#include "battle/RewardConditions.h"
#include "data/CacheManager.h"
#include "heroes/M_Hero.h"
#include "items/M_ItemPiece.h"
#include "items/bag/BagHandle.h"
#include "items/bag/BagReplyReading.h"
#include "items/bag/Inventory.h"
#include "platform/net/ParamObject.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/RepresentManager.h"

namespace {

using Heroes = std::vector<std::shared_ptr<M_HeroCache>>;

/// One "list_reward" entry as the record of its id's kind; none for a kind not rewarded here.
std::shared_ptr<I_ID> rewardRecord(const engine::ParamObject& entry, Heroes& heroes) {
    const std::string& id = entry.getText("id");
    switch (RepresentManager::fromID(id)) {
        case C_Enum::Represent::MONEY:
        case C_Enum::Represent::SPECIAL_ITEM:
        case C_Enum::Represent::FRAGMENT_HERO: {
            auto record = std::make_shared<M_ItemRes>();
            record->id = id;
            record->amount = entry.getLong("amount");
            return record;
        }
        case C_Enum::Represent::HERO: {
            auto hero = BagHandle::heroFromEntry(entry);
            heroes.push_back(hero);
            return hero;
        }
        case C_Enum::Represent::WEAPON: {
            auto item = std::make_shared<M_ItemCache>();
            item->id = id;
            item->amount = entry.getLong("amount");
            if (const auto hash = entry.tryGetText("hash")) item->hash = std::string(*hash);
            if (const auto level = entry.tryGetInt("level")) item->lv = *level;
            if (const auto star = entry.tryGetInt("star")) item->star = *star;
            item->getPower();
            return item;
        }
        case C_Enum::Represent::STONE: {
            auto gem = std::make_shared<M_GemCache>();
            gem->id = id;
            gem->amount = entry.getLong("amount");
            if (const auto hash = entry.tryGetText("hash")) gem->hash = std::string(*hash);
            gem->level = entry.getInt("level");
            gem->getPower();
            return gem;
        }
        default:
            return {};
    }
}

/// Takes the fragments spent on `heroes` new heroes off the fragment cache.
void removeSpentFragments(const Heroes& heroes) {
    if (heroes.empty()) return;
    const std::string fragmentId = "FRA" + heroes.front()->id;
    const GameManager* manager = GameManager::instance;
    const auto* kind = manager ? manager->ListItemPieceDic.find(fragmentId) : nullptr;
    DATA_FAIL_IF_VOID(!kind || !*kind, "fragments combined: no fragment kind ", fragmentId);
    const std::int64_t spent = static_cast<std::int64_t>(heroes.size()) * (*kind)->need;
    if (spent <= 0) return;
    auto record = std::make_shared<M_ItemRes>();
    record->id = fragmentId;
    record->amount = spent;
    CacheManager::Fragments.Remove(record);
}

}  // namespace

std::shared_ptr<M_HeroCache> BagHandle::heroFromEntry(const engine::ParamObject& entry) {
    auto hero = std::make_shared<M_HeroCache>();
    hero->id = entry.getText("id");
    hero->type = C_Enum::CharacterType::Hero;
    if (const auto star = entry.tryGetInt("star")) hero->star = *star;
    if (const auto hash = entry.tryGetText("hash")) hero->hash = std::string(*hash);
    if (const auto level = entry.tryGetInt("level")) hero->level = *level;
    // A hero from a chest or from fragments gets its stats, power and skills like every other.
    hero->calcPower();
    hero->UpdateConfig();
    if (const M_Hero* kind = hero->getBaseInfo()) {
        for (const M_Skill& skill : *kind->skills)
            hero->listSkill.push_back({.id = skill.sId, .name = {}, .levels = 1});
    }
    return hero;
}

void BagHandle::handleRequestUsedItemSpecial(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    std::vector<M_ItemRes> spent;
    bag_reply::forEachEntry(params, "list_spending", "spent item",
                            [&](const engine::ParamObject& entry) {
                                M_ItemRes record;
                                record.id = entry.getText("id");
                                record.amount = std::llabs(entry.getLong("amount"));
                                spent.push_back(std::move(record));
                            });
    RewardConditions::RewardList rewards;
    Heroes heroes;
    bag_reply::forEachEntry(params, "list_reward", "reward", [&](const engine::ParamObject& entry) {
        if (auto record = rewardRecord(entry, heroes)) rewards.push_back(std::move(record));
    });

    for (const M_ItemRes& record : spent)
        CacheManager::SPItems.Remove(std::make_shared<M_ItemRes>(record));
    if (Inventory* bag = Inventory::instance) {
        bag->UsedItem(spent);
        bag->ItemReward(rewards);  // the reward popup adds them to the caches
    } else {
        for (const auto& reward : rewards) RewardConditions::AddToCache(reward);
    }
    CacheManager::Heros.Update(heroes);
}

void BagHandle::handleUsedFragment(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    Heroes heroes;
    bag_reply::forEachEntry(params, "list", "hero", [&](const engine::ParamObject& entry) {
        if (RepresentManager::fromID(entry.getText("id")) == C_Enum::Represent::HERO)
            heroes.push_back(heroFromEntry(entry));
    });
    CacheManager::Heros.Update(heroes);
    removeSpentFragments(heroes);
    if (Inventory* bag = Inventory::instance) bag->ItemRewardFrag(heroes);
}
