// The summoning replies (16013..16017): the cache and the banners change first; the tavern
// and reveal screens only when they exist (the tavern is destroyed when it closes, so a late
// reply or the chest push may find none).

#include "connection/CmdDefine.h"
#include "data/CacheManager.h"
#include "data/Stat.h"
#include "heroes/HandleHeroInfo.h"
#include "heroes/M_HeroCache.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shop/SummonScene.h"
#include "shop/TavernScene.h"

namespace {

/// The tavern's error rule: false for a non-zero "ec", shown as the tavern's notice.
bool tavernSucceeded(const engine::ParamObject& params) {
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    const std::string key = std::to_string(code);
    if (TavernScene::instance)
        TavernScene::instance->setNoti(key);
    else
        engine::log::warn("summon reply ", params.getInt(CmdDefine::CMDID), " error ", key,
                          " with the tavern closed");
    return false;
}

/// A summoned hero of a kind: its kind's star, level 1, stats, power and level-1 skills.
std::shared_ptr<M_HeroCache> summonedHero(const std::string& hash, const std::string& kindId) {
    auto hero = std::make_shared<M_HeroCache>();
    hero->hash = hash;
    hero->id = kindId;
    if (const M_Hero* kind = hero->getBaseInfo()) {
        hero->star = kind->star;
        hero->level = kind->level;
        for (const M_Skill& skill : *kind->skills)
            hero->listSkill.push_back({.id = skill.sId, .name = {}, .levels = 1});
    } else {
        engine::log::error("summon reply: unknown hero kind ", kindId, " (hero ", hash, ")");
    }
    hero->calcPower();
    return hero;
}

}  // namespace

void HandleHeroInfo::handleSummonHeroInfo(const engine::ParamObject& params) {
    if (!tavernSucceeded(params)) return;
    if (const engine::ParamArray* banners = params.tryGetArray("summon")) {
        GameManager* manager = GameManager::instance;
        for (std::size_t i = 0; i < banners->size(); ++i) {
            const engine::ParamObject& banner = banners->getObject(i);
            const auto time = banner.tryGetInt("time");
            if (!time || !manager) continue;
            auto* known = manager->BannerDic.find(banner.getText("id"));
            if (known)
                (*known)->time = *time;
            else
                engine::log::warn("tavern info: unknown banner ", banner.getText("id"));
        }
    }
    TavernScene* tavern = TavernScene::instance;
    if (!tavern) return;
    const engine::ParamObject& kingdom = params.getObject("kingdom");
    const engine::ParamObject& element = params.getObject("element");
    tavern->setData(params.getInt("point"), params.getText("chest"), kingdom.getText("current"),
                    kingdom.getText("next"), element.getText("current"), element.getText("next"),
                    params.getInt("time"));
}

void HandleHeroInfo::handleSummonHero(const engine::ParamObject& params) {
    if (GameManager::instance) GameManager::instance->isSummonRequest = false;
    if (params.getShort("ec") != 0) {
        SummonScene* reveal = SummonScene::instance;
        if (reveal && reveal->gameObject()->activeInHierarchy() && reveal->block.get())
            reveal->block->setActive(false);
        tavernSucceeded(params);
        return;
    }
    std::vector<M_ItemRes> resources;
    if (const engine::ParamArray* list = params.tryGetArray("resource")) {
        resources.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            const engine::ParamObject& entry = list->getObject(i);
            M_ItemRes& resource = resources.emplace_back();
            resource.id = entry.getText("id");
            resource.amount = static_cast<decltype(resource.amount)>(entry.getLong("amount"));
        }
    }
    std::vector<std::string> kindIds;
    std::vector<std::shared_ptr<M_HeroCache>> heroes;
    const engine::ParamArray& summoned = params.getArray("hero");
    for (std::size_t i = 0; i < summoned.size(); ++i) {
        const engine::ParamObject& entry = summoned.getObject(i);
        const std::string& kindId = entry.getText("id");
        kindIds.push_back(kindId);
        auto hero = summonedHero(entry.getText("hash"), kindId);
        // With resources in the reply, star-0 kinds come as resources, not heroes.
        if (!resources.empty() && hero->star == 0) continue;
        heroes.push_back(std::move(hero));
    }
    CacheManager::Heros.Update(heroes);
    TavernScene* tavern = TavernScene::instance;
    if (!tavern) return;
    tavern->Summon(kindIds, params.getInt("point"));
    tavern->listReward.insert(tavern->listReward.end(), resources.begin(), resources.end());
}

void HandleHeroInfo::handleBonusSummon(const engine::ParamObject& params) {
    if (!tavernSucceeded(params)) return;
    if (TavernScene::instance)
        TavernScene::instance->getBonus(params.getText("chest"), params.getInt("point"));
}

void HandleHeroInfo::handleChangeElementAndKingdom(const engine::ParamObject& params) {
    if (!tavernSucceeded(params)) return;
    if (TavernScene::instance) TavernScene::instance->handleChangeKingdomNelemant();
}
