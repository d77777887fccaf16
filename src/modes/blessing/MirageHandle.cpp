/*
 * Turns garden replies into calls on the garden screen. registerHandlers() places the handlers in
 * HandleHeroInfo::sites; when a reply comes in, its handler checks the error code, reads the
 * fields and calls the matching hook in `screen`. Only the load reply is large enough to need its
 * own parse, which parseGarden() does into a plain MirageGardenData. No game state is kept here:
 * applying a reply is left to the screen.
 */
#include "modes/blessing/MirageHandle.h"

#include "connection/CmdDefine.h"
#include "connection/PacketUtil.h"
#include "data/M_Character.h"
#include "heroes/HandleHeroInfo.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"

// Empty until the screen's Awake() fills it and emptied again by its OnDestroy(), so each handler
// tests its hook before calling it.
MirageHandle::Screen MirageHandle::screen;

namespace {

/// The error rule: false (shown as an error toast) for a non-zero "ec".
bool succeeded(const engine::ParamObject& params) {
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    if (GameManager::instance) GameManager::instance->showNoti(std::to_string(code), false);
    return false;
}

// Fills the fields common to both hero lists; power is left to the caller because it is read only
// for the "list" entries. UpdateConfig() runs once id, star and level are in place.
std::shared_ptr<M_Character> heroFrom(const engine::ParamObject& entry) {
    auto hero = std::make_shared<M_Character>();
    hero->type = C_Enum::CharacterType::Hero;
    hero->id = entry.getText("id");
    hero->star = entry.getShort("star");
    hero->level = entry.getShort("level");
    hero->hash = entry.getText("hashH");
    hero->UpdateConfig();
    return hero;
}

template <class Read>
void forEachObject(const engine::ParamObject& params, const char* key, Read read) {
    const engine::ParamArray* array = params.tryGetArray(key);
    // A missing key counts as an empty list: `read` is not called and the parse goes on with the
    // next key.
    if (!array) return;
    for (std::size_t i = 0; i < array->size(); ++i) read(array->getObject(i));
}

}  // namespace

MirageGardenData MirageHandle::parseGarden(const engine::ParamObject& params) {
    MirageGardenData data;
    forEachObject(params, "level", [&](const engine::ParamObject& entry) {
        data.bestHeroes.push_back(heroFrom(entry));
    });
    data.currentBagHero = params.getInt("currentBagHero");
    data.maxBagHero = params.getInt("maxBagHero");
    // In this reply the currency keys carry how many slots each currency has opened, not the
    // balances. The screen uses them as indexes into the price lists.
    data.countMirage = params.getInt("MON1019");
    data.countDiamond = params.getInt("MON1000");
    forEachObject(params, "list", [&](const engine::ParamObject& entry) {
        auto hero = heroFrom(entry);
        hero->power = entry.getInt("power");
        data.mineHeroes.push_back(std::move(hero));
    });
    forEachObject(params, "blessing", [&](const engine::ParamObject& entry) {
        M_ItemBlessing slot;
        slot.id = entry.getText("id");
        slot.hashHero = entry.getText("hashH");
        slot.position = entry.getShort("position");
        slot.time = entry.getInt("time");
        slot.star = entry.getShort("star");
        slot.level = entry.getShort("level");
        slot.old_level = entry.getShort("old_level");
        data.slots.push_back(std::move(slot));
    });
    return data;
}

void MirageHandle::handleLoadSceneMirageGarden(const engine::ParamObject& params) {
    // Done before the error check, so that a refused load is removed from the packets as well.
    PacketUtil::removePacket(CmdDefine::LOAD_SCENE_BLESSING);
    if (!succeeded(params)) return;
    const MirageGardenData data = parseGarden(params);
    if (screen.SetDataGuiScene) screen.SetDataGuiScene(data);
}

void MirageHandle::handleBlessingHero(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    const std::int16_t star = params.getShort("star");
    const std::int16_t level = params.getShort("level");
    const std::string& hash = params.getText("hashH");
    // Level goes before star here, the reverse of the reads above. Both are 16-bit, so a swap
    // would compile unnoticed.
    if (screen.HandleBlessing) screen.HandleBlessing(hash, level, star);
}

void MirageHandle::handleRemoveBlessingHero(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    if (screen.RemoveHero) screen.RemoveHero(params.getText("hashH"));
}

void MirageHandle::RemoveCooldownBlessing(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    if (screen.UpdateSlotUI) screen.UpdateSlotUI(params.getShort("position"), 0);
}

void MirageHandle::OpenSlotBlessing(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    // These are new totals, not increments; the screen replaces its counts with them.
    const std::int32_t countMirage = params.getInt("MON1019");
    const std::int32_t countDiamond = params.getInt("MON1000");
    if (screen.OpenSlotMirageGarden) screen.OpenSlotMirageGarden(countMirage, countDiamond);
}

// Has to run before the first garden reply, since the dispatcher finds these handlers through
// `sites`.
void MirageHandle::registerHandlers() {
    HandleHeroInfo::Sites& sites = HandleHeroInfo::sites;
    sites.handleLoadSceneMirageGarden = &handleLoadSceneMirageGarden;
    sites.handleBlessingHero = &handleBlessingHero;
    sites.handleRemoveBlessingHero = &handleRemoveBlessingHero;
    sites.RemoveCooldownBlessing = &RemoveCooldownBlessing;
    sites.OpenSlotBlessing = &OpenSlotBlessing;
}
