/*
 * Turns the cottage's replies into cached records and passes them to the hooks the open screen
 * installed. The replies arrive through the handler pointers that registerHandlers() places in
 * HandleHeroInfo::sites. A refused answer stops at its code; otherwise the list and retirement
 * answers are parsed before their hook is called, if one is set. On success the spinner is left
 * for the screen to hide. List answers go through parseHeroList() and parseListResource(), while
 * the retirement answer has its own keys and is read in place.
 */
#include "modes/cottage/HandleZirariCottage.h"

#include <string>

#include "connection/ErrorCode.h"
#include "connection/LoadingManager.h"
#include "data/M_ItemCache.h"
#include "data/M_ItemRes.h"
#include "heroes/HandleHeroInfo.h"
#include "heroes/M_HeroCache.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "shell/RepresentManager.h"

// The hooks are empty functions until a screen fills them, so a handler tests its hook before the
// call.
HandleZirariCottage::Screen HandleZirariCottage::screen;

namespace {

using Represent = C_Enum::Represent;

void hideSpinner() {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
}

/// The error rule of the list, retire and switch answers: log the code's text.
bool succeededLogged(const engine::ParamObject& params, const char* what) {
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    const std::string text = std::to_string(code);
    ENGINE_LOG_DEV("cottage ", what, " failed: ", text, " ",
                   ErrorCode::description(text).value_or("(unknown code)"));
    hideSpinner();
    return false;
}

// Calls `read` on each element of the array under `key`, in order. An absent key counts as an
// empty array, so an answer without it gives an empty list and no error.
template <class Read>
void forEachObject(const engine::ParamObject& params, const char* key, Read read) {
    const engine::ParamArray* array = params.tryGetArray(key);
    if (!array) return;
    for (std::size_t i = 0; i < array->size(); ++i) read(array->getObject(i));
}

// One reader fills both hero record types, which share these fields. The config is applied last,
// once id, level and star are in place; the heroes of a retire list go without it.
template <class Hero>
std::shared_ptr<Hero> heroFrom(const engine::ParamObject& entry, bool withConfig) {
    auto hero = std::make_shared<Hero>();
    hero->type = C_Enum::CharacterType::Hero;
    hero->id = entry.getText("id");
    hero->level = entry.getShort("level");
    hero->star = entry.getShort("star");
    hero->hash = entry.getText("hashH");
    if (withConfig) hero->UpdateConfig();
    return hero;
}

std::shared_ptr<M_ItemRes> moneyFrom(const engine::ParamObject& entry) {
    auto money = std::make_shared<M_ItemRes>();
    money->id = entry.getText("id");
    money->amount = entry.getLong("amount");
    return money;
}

}  // namespace

std::shared_ptr<A_DataCache> HandleZirariCottage::parseListResource(
    const engine::ParamObject& entry, bool isResetList) {
    // The id alone decides the kind, and with it which keys are read: equipment has its hash under
    // "hashW", a hero under "hashH".
    switch (RepresentManager::fromID(entry.getText("id"))) {
        case Represent::MONEY:
            return moneyFrom(entry);
        case Represent::HERO:
            // Hero resources get their config in both lists, unlike the heroes that own them.
            if (isResetList) return heroFrom<M_HeroCache>(entry, true);
            return heroFrom<M_Character>(entry, true);
        case Represent::WEAPON: {
            auto item = std::make_shared<M_ItemCache>();
            item->id = entry.getText("id");
            item->star = entry.getShort("star");
            item->lv = entry.getShort("level");
            item->hash = entry.getText("hashW");
            return item;
        }
        default:
            return nullptr;
    }
}

CottageHeroList HandleZirariCottage::parseHeroList(const engine::ParamObject& params,
                                                   bool isResetList) {
    CottageHeroList list;
    forEachObject(params, "list", [&](const engine::ParamObject& entry) {
        CottageResources resources;
        forEachObject(entry, "resource", [&](const engine::ParamObject& resource) {
            // A resource that parses to null is skipped, so the vector holds no null pointers. The
            // hero itself is kept even when its resources end up empty.
            if (auto record = parseListResource(resource, isResetList))
                resources.push_back(std::move(record));
        });
        list.emplace_back(heroFrom<M_HeroCache>(entry, isResetList), std::move(resources));
    });
    return list;
}

void HandleZirariCottage::handleGetLoadSceneResetHero(const engine::ParamObject& params) {
    if (!succeededLogged(params, "reset list")) return;
    const CottageHeroList list = parseHeroList(params, true);
    if (screen.handleLoadSceneReset) screen.handleLoadSceneReset(list);
}

void HandleZirariCottage::handleResetHero(const engine::ParamObject& params) {
    const std::int16_t code = params.getShort("ec");
    if (code != 0) {
        hideSpinner();
        // The notice shows the code's localised term, or the code when it is unknown.
        if (GameManager::instance) GameManager::instance->showNoti(std::to_string(code), true);
        return;
    }
    // The hook takes no data: the screen kept the hero and its refunds when the player pressed
    // reset.
    if (screen.HandleResetHero) screen.HandleResetHero();
}

void HandleZirariCottage::handleGetLoadSceneRetireHero(const engine::ParamObject& params) {
    if (!succeededLogged(params, "retire list")) return;
    // Both values are handed on untouched: the screen sets its switch from isAuto and writes count
    // as the right side of a text such as "12/40".
    const bool isAuto = params.getBool("isAuto");
    const std::int32_t count = params.getInt("count");
    const CottageHeroList list = parseHeroList(params, false);
    if (screen.HandleLoadSceneRetire) screen.HandleLoadSceneRetire(isAuto, count, list);
}

void HandleZirariCottage::handleRetireHero(const engine::ParamObject& params) {
    if (!succeededLogged(params, "retirement")) return;
    // `rewards` is what the player is shown and `equipment` is what goes into the equipment cache,
    // so an item has to be in both while money is only in the first.
    CottageResources rewards;
    std::vector<std::shared_ptr<M_ItemCache>> equipment;
    forEachObject(params, "resource", [&](const engine::ParamObject& entry) {
        switch (RepresentManager::fromID(entry.getText("id"))) {
            case Represent::MONEY:
                rewards.push_back(moneyFrom(entry));
                break;
            case Represent::WEAPON: {
                auto item = std::make_shared<M_ItemCache>();
                item->id = entry.getText("id");
                // This answer has star and level as Int and the hash under "hash", where the list
                // answers use Short and "hashW", so parseListResource() cannot read it.
                item->star = entry.getInt("star");
                item->lv = entry.getInt("level");
                item->hash = entry.getText("hash");
                item->amount = entry.getInt("count");
                // Both lists share one record. The copy has to come before the move below, which
                // leaves `item` empty.
                rewards.push_back(item);
                equipment.push_back(std::move(item));
                break;
            }
            default:
                break;
        }
    });
    if (screen.HandleRetireHero) screen.HandleRetireHero(rewards, equipment);
}

void HandleZirariCottage::handleSwitchAutoRetire(const engine::ParamObject& params) {
    // Only a refusal has an effect here; the screen took over the new switch state when it sent
    // the request.
    succeededLogged(params, "auto-retire switch");
}

void HandleZirariCottage::registerHandlers() {
    HandleHeroInfo::Sites& sites = HandleHeroInfo::sites;
    sites.handleGetLoadSceneResetHero = &handleGetLoadSceneResetHero;
    sites.handleResetHero = &handleResetHero;
    sites.handleGetLoadSceneRetireHero = &handleGetLoadSceneRetireHero;
    sites.handleRetireHero = &handleRetireHero;
    sites.handleSwitchAutoRetire = &handleSwitchAutoRetire;
}
