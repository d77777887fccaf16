/*
 * Builds tiles for the blessable heroes whenever the picker opens and tracks the chosen one. The
 * heroes come from MirageUI's list, and the tiles are filed by hero hash so that ExecuseTouchHero,
 * called by a tap or by the opening itself, can move the mark from the old tile to the new.
 * Confirming sends the chosen hash with pos, so SetPosition has to come before it.
 */
#include "modes/blessing/BoxSelectHero.h"

#include "data/M_Character.h"
#include "modes/blessing/MirageSendUtil.h"
#include "modes/blessing/MirageUI.h"
#include "modes/blessing/TileTap.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "shell/C_HeroLH.h"

namespace {
constexpr float kTileScale = 0.8f;
}

void BoxSelectHero::emptyTiles() {
    for (auto& [hash, tile] : dictHeroUI)
        if (C_HeroLH* shown = tile.get()) engine::Destroy(shown->gameObject());
    dictHeroUI.clear();
    currentHeroUI.reset();
    currCharacter.reset();
}

void BoxSelectHero::OnEnable() {
    if (!MirageUI::instance) return;
    if (engine::GameObject* empty = boxNoResult.get()) empty->setActive(false);
    m_lstCharactor = &MirageUI::instance->m_lstMineHero;
    emptyTiles();
    if (m_lstCharactor->empty()) {
        if (engine::GameObject* empty = boxNoResult.get()) empty->setActive(true);
        return;
    }
    for (const std::shared_ptr<M_Character>& hero : *m_lstCharactor) {
        engine::GameObject* made = engine::Instantiate(HeroLHPref, contentBoxHero.get());
        C_HeroLH* tile = made ? made->getComponent<C_HeroLH>() : nullptr;
        if (!tile) continue;
        made->transform()->setLocalScale({kTileScale, kTileScale, 1.0f});
        tile->SetCharacter(hero);
        // The tap keeps its own share of the hero, which therefore stays alive even if the
        // garden's list changes while the picker is open.
        mirage::addTileTap(*made, [this, hero] { ExecuseTouchHero(hero); });
        dictHeroUI.insert_or_assign(hero->hash, engine::ObjRef<C_HeroLH>(tile));
    }
    // The first hero is chosen after the loop because its mark is looked up in dictHeroUI.
    ExecuseTouchHero(m_lstCharactor->front());
}

void BoxSelectHero::OnDisable() {
    emptyTiles();
}

void BoxSelectHero::ExecuseTouchHero(const std::shared_ptr<M_Character>& hero) {
    if (!hero) return;
    if (C_HeroLH* previous = currentHeroUI.get()) previous->ChooseHero(false);
    currCharacter = hero;
    const auto found = dictHeroUI.find(hero->hash);
    // A hero whose tile could not be made is still chosen, only without a mark.
    currentHeroUI = found == dictHeroUI.end() ? engine::ObjRef<C_HeroLH>() : found->second;
    if (C_HeroLH* chosen = currentHeroUI.get()) chosen->ChooseHero(true);
}

void BoxSelectHero::OnTouchConfirm() {
    if (!currCharacter) return;
    MirageSendUtil::BlessingHero(currCharacter->hash, static_cast<std::int16_t>(pos));
    // A second press sends nothing until another tile is tapped.
    currCharacter.reset();
}

void BoxSelectHero::OnTouchCancel() {
    gameObject()->setActive(false);
}
