// The setup screen's lists: the filter rows, the filtered own list, the mercenary list and the
// enemy side.

#include <algorithm>

#include "battle/BattleSetupUI.h"
#include "battle/HeroDraggable.h"
#include "battle/I_HeroControl.h"
#include "battle/ItemFilterBattle.h"
#include "battle/PositionSetupHero.h"
#include "data/QuickFunction.h"
#include "heroes/HeroInfoSendUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/ScrollRect.h"
#include "shell/C_HeroLH.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

// Waits one frame so that the position is set after the list was rebuilt, not in the middle of it.
// The reference is taken by value and checked again, because the list can be destroyed during the
// wait.
engine::Routine scrollToStartNextFrame(engine::ObjRef<engine::ScrollRect> scroll) {
    co_await engine::NextFrame();
    if (engine::ScrollRect* list = scroll.get()) list->setHorizontalNormalizedPosition(0.0f);
}

}  // namespace

// The filter cells keep this callback, so it holds a checked reference; a tap after the screen is
// gone does nothing.
void BattleSetupUI::ShowBoxFiler() {
    const engine::ObjRef<BattleSetupUI> self(this);
    filters.build(boxFilterKingdom.get(), boxFilterElement.get(), itemFilterPrefab,
                  [self](const std::string& type, const std::string& id) {
                      if (BattleSetupUI* screen = self.get()) screen->ExcuseFilter(type, id);
                  });
}

// Changes one filter and keeps the other, and both apply together. Filtering starts from the full
// own list each time, so going back to a wider filter brings the hidden heroes back.
void BattleSetupUI::ExcuseFilter(const std::string& type, const std::string& id) {
    if (type == ItemFilterBattle::kKingdom) kdFilter = id;
    if (type == ItemFilterBattle::kElement) elFilter = id;
    filters.markChosen(kdFilter, elFilter);
    ReloadListHero(FilterRows::filtered(lstYourHero, kdFilter, elFilter));
}

// The list is a copy, so sorting leaves the caller's order alone. Rebuilding drops the old cells
// with their marks, which is why the chosen marks and then the locks are set again afterwards.
void BattleSetupUI::ReloadListHero(Records list) {
    clearCells(dictHeroLH, boxContentHero.get());
    SortHeroes(list);
    for (const Record& record : list) makeCell(boxContentHero.get(), record, false);
    // A picked hero that the filter hides has no cell, so a missing entry is normal here.
    for (const std::string& hash : lstCurHashYourTeam)
        if (auto cell = dictHeroLH.find(hash); cell != dictHeroLH.end() && cell->second)
            cell->second->ChooseHero(true);
    // Looks the hero up in the team data, not among the cells: even when the filter hides the
    // picked hero, others of its kind may be visible and must be locked.
    for (const std::string& hash : lstCurHashYourTeam)
        if (auto data = dictDataHeroTeam.find(hash); data != dictDataHeroTeam.end())
            LockSameHeroPicked(data->second);
    StartCoroutine(scrollToStartNextFrame(scrollHeroLH));
}

void BattleSetupUI::OnTouchMercenaries() {
    const GameManager* manager = GameManager::instance;
    if (!manager) return;
    selectTab(false);
    HeroInfoSendUtil::RequestGetListFriendHero(static_cast<std::int16_t>(manager->typeBattle));
}

void BattleSetupUI::OnTouchAllies() {
    selectTab(true);
    if (lstYourHero.empty()) return;
    ReloadListHero(lstYourHero);
    // The rebuilt own cells must also be locked against the kind of a mercenary already in the
    // formation.
    for (const auto& [hash, record] : dictDataHeroTeam)
        if (record->isMercenaries) LockSameHeroPicked(record);
}

void BattleSetupUI::LoadHeroMercenaries(const Records& list) {
    LoadListFriendHero(list);
}

// Works in two passes: cells are first locked by kind, then a mercenary already picked overrides
// that. With h2 picked among h1, h2 and h3, h2 ends chosen and unlocked although its kind is in
// the formation, and h1 and h3 end locked.
void BattleSetupUI::LoadListFriendHero(Records list) {
    clearCells(dictFriendHeroLH, boxFriendHero.get());
    SortHeroes(list);
    for (const Record& record : list) {
        C_HeroLH* cell = makeCell(boxFriendHero.get(), record, true);
        if (cell) cell->lockHero(kindInFormation(record->id));
    }
    if (lstFriendHero.empty()) return;
    const std::string& chosen = lstFriendHero.front()->hash;
    for (const auto& [hash, cell] : dictFriendHeroLH) {
        if (!cell) continue;
        cell->ChooseHero(hash == chosen);
        cell->lockHero(hash != chosen);
    }
}

// The record must not be null; callers check that. Only fighters in the default mode are shrunk,
// and each one made is added to listObjETeam.
void BattleSetupUI::placeEnemy(const Record& record, engine::Transform* position) {
    if (record->id.empty() || !position) return;
    engine::GameObject* enemy = formation::makeFighter(*record, position);
    if (!enemy) return;
    if (record->mode == C_Enum::HeroMode::Default)
        enemy->transform()->setLocalScale({kEnemyScale, kEnemyScale, kEnemyScale});
    listObjETeam.push_back(enemy);
}

void BattleSetupUI::FillInitEnemyTeam(const Records& list) {
    PositionSetupHero* positions = posHeroSetup.get();
    const GameManager* manager = GameManager::instance;
    if (!positions || !manager) return;
    const std::int32_t mode = manager->typeBattle;
    // Each record gets its list position before any mode branch, including those that are never
    // shown. The records are shared, so this and the health and team changes below are visible to
    // their other holders.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->idx = static_cast<std::int32_t>(i);
    if (mode == DARK_GATE || mode == MONTER_HUNT)
        for (const auto& empty : positions->imgBnR) ui_build::setShown(empty, false);
    if (mode == DARK_GATE) {
        // The dark gate shows a single enemy, taken from index 1; the other entries are ignored,
        // and a shorter list shows nothing.
        if (list.size() < 2 || !list[1] || list[1]->id.empty()) return;
        const Record& boss = list[1];
        boss->current_hp = boss->max_hp = 100;
        boss->team = 1;
        placeEnemy(boss, positions->posEx.get());
        setGround(positions->groundEx, true, boss->star);
        return;
    }
    // Five enemy places: a longer list is cut.
    const std::size_t shown = std::min<std::size_t>(list.size(), 5);
    for (std::size_t i = 0; i < shown; ++i) {
        const Record& record = list[i];
        const bool present = record && !record->id.empty();
        if (mode == MONTER_HUNT) {
            if (!present) continue;
            record->team = 1;  // the hunt's monsters keep the answer's health
            placeEnemy(record, positions->posRMT[i].get());
            // In the hunt only the first two places get a visible ground.
            setGround(positions->groundRMT[i], i < 2, record->star);
            continue;
        }
        // The empty-place image and the ground are opposites: a place shows one or the other.
        ui_build::setShown(positions->imgBnR[i], !present);
        if (!present) {
            ui_build::setShown(positions->groundR[i], false);
            continue;
        }
        record->current_hp = record->max_hp = 100;
        record->team = 1;
        placeEnemy(record, positions->posR[i].get());
        setGround(positions->groundR[i], true, record->star);
    }
}

void BattleSetupUI::NextScroll() {
    engine::ScrollRect* scroll = scrollHeroLH.get();
    if (!scroll || lstYourHero.empty()) return;
    // The step shrinks as the full own list grows: 36 heroes give 0.25, so a tap at 0.8 stops at
    // 1.0. With nine heroes or fewer one tap reaches the end.
    const float step = 9.0f / static_cast<float>(lstYourHero.size());
    const float at = scroll->horizontalNormalizedPosition();
    scroll->setHorizontalNormalizedPosition(at < 1.0f ? std::min(1.0f, at + step) : 1.0f);
}

void BattleSetupUI::PreScroll() {
    engine::ScrollRect* scroll = scrollHeroLH.get();
    if (!scroll || lstYourHero.empty()) return;
    // Same step as NextScroll, moving back: with 36 heroes a tap at 0.1 stops at 0.
    const float step = 9.0f / static_cast<float>(lstYourHero.size());
    const float at = scroll->horizontalNormalizedPosition();
    scroll->setHorizontalNormalizedPosition(at > 0.0f ? std::max(0.0f, at - step) : 0.0f);
}
