/*
 * Runs the screen where the player picks up to five heroes as the arena defence team and saves
 * them. SetDataScreen fills the hero list and restores the saved team; after that, touches on a
 * list cell or a fighter go through ExecuseTouchHero, which places or removes the hero. The
 * formation is held in several containers keyed by hero hash, plus the arena's own team, and place
 * and remove must change them together. Filters rebuild only the list and mark the chosen heroes
 * again. RequestUpdateTeam reads the team back from the slots, sends it and closes the screen.
 */
#include "battle/SetupBattlteArenaUI.h"

#include <algorithm>

#include "battle/BattleSetupUI.h"
#include "battle/ItemIconTeamBonus.h"
#include "battle/ObjectTeamBonus.h"
#include "battle/PositionSetupHero.h"
#include "battle/SetupTemplateParts.h"
#include "battle/TeamBonusUI.h"
#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/UiBuild.h"

engine::ObjRef<SetupBattlteArenaUI> SetupBattlteArenaUI::instance;
SetupBattlteArenaUI::ArenaScreen SetupBattlteArenaUI::arena;

namespace {

// Waits in real time, so a paused or sped-up game does not change how long the note stays. It
// holds a reference and not a raw pointer, because the object may be destroyed during the wait.
engine::Routine hideAfterRealSeconds(engine::ObjRef<engine::GameObject> shown, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    ui_build::setShown(shown, false);
}

}  // namespace

void SetupBattlteArenaUI::Awake() {
    // The first screen to awake keeps the place; a later one does not take it over.
    if (!instance) instance = this;
}

void SetupBattlteArenaUI::OnDestroy() {
    // Only the registered screen clears the reference, so destroying a second one does not
    // unregister the first.
    if (instance.get() == this) instance = nullptr;
}

void SetupBattlteArenaUI::Start() {
    // The filter cells call back long after Start has returned. Through the reference, a touch
    // that arrives after the screen is destroyed does nothing.
    const engine::ObjRef<SetupBattlteArenaUI> self(this);
    filters.build(boxFilterKingdom.get(), boxFilterElement.get(), itemFilterPrefab,
                  [self](const std::string& type, const std::string& id) {
                      if (SetupBattlteArenaUI* screen = self.get()) screen->ExcuseFilter(type, id);
                  });
}

void SetupBattlteArenaUI::OnEnable() {
    // RequestUpdateTeam switches the button off when it sends, so each opening has to switch it on
    // again.
    if (engine::Button* start = btnStartBattle.get()) start->setInteractable(true);
    ui_build::trySpriteWithId(imgBackgroup, "Sprites/Campaign/BG_Play", "BBG014");
    ui_build::setText(txtPowerTeam, "0");
    if (MusicManager* music = MusicManager::Instance()) music->PlaySoundOnBatlteSetup();
    // Empties the arena's team on each opening. SetDataScreen therefore has to run after the
    // screen is enabled, or the heroes it places would be wiped from that team again.
    if (TeamDict* team = arenaTeam()) team->clear();
}

void SetupBattlteArenaUI::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) music->StopJustMusic();
    m_powerTeam = 0.0;
    // Has to come before the maps are cleared, because it finds the cells to unmark and the
    // fighters to destroy through them. The arena's own team is not touched, so it can still be
    // read after the screen has closed.
    clearFormation();
    dictHeroLH.clear();
    dictHeroLHById.clear();
    dictObjHeroTeam.clear();
    dictDataHeroTeam.clear();
}

// The arena supplies its team through a function that may be unset. Null then means there is no
// team to mirror into, and each caller skips that step.
SetupBattlteArenaUI::TeamDict* SetupBattlteArenaUI::arenaTeam() const {
    return arena.dictDataHeroTeam ? arena.dictDataHeroTeam() : nullptr;
}

void SetupBattlteArenaUI::SetDataScreen(const Records& listYourHero,
                                        const std::vector<std::string>& listHash) {
    lstYourHero = listYourHero;
    // Takes at most the first five hashes, one for each slot.
    lstHashYourTeam.assign(listHash.begin(),
                           listHash.begin() + std::min<std::size_t>(listHash.size(), 5));
    // Emptied before reloadList, which would otherwise mark the cells of the previous team as
    // chosen.
    lstCurHashYourTeam.clear();
    dictHeroLHById.clear();
    reloadList(lstYourHero);
    for (std::size_t i = 0; i < lstHashYourTeam.size(); ++i) {
        const std::string& hash = lstHashYourTeam[i];
        const auto found =
            std::find_if(lstYourHero.begin(), lstYourHero.end(),
                         [&](const Record& r) { return !hash.empty() && r->hash == hash; });
        // The position in the list is the slot number: a hash at index 2 puts its hero on slot 2.
        // An empty hash, or one the player does not own, leaves its slot free, and the heroes
        // after it do not move up.
        if (found == lstYourHero.end()) continue;
        (*found)->idx = static_cast<std::int32_t>(i);
        (*found)->team = 0;
        place(*found, static_cast<int>(i));
    }
    // Called once after the loop, since place does not refresh the bonus itself.
    showTeamBonus();
    if (GameManager* manager = GameManager::instance) manager->hideLoading();
}

// Takes the list by value because it is sorted here; the order of lstYourHero stays as it was
// received.
void SetupBattlteArenaUI::reloadList(Records list) {
    engine::Transform* content = boxContentHero.get();
    // The loop ends only because destroyNow takes the child away at once. With a deferred destroy
    // the child count would not fall and this would never finish.
    while (content && content->childCount() > 0)
        formation::destroyNow(content->getChild(content->childCount() - 1)->gameObject());
    dictHeroLH.clear();
    BattleSetupUI::SortHeroes(list);
    for (const Record& record : list) {
        engine::GameObject* object =
            heroLHPrefab && content ? engine::Instantiate(heroLHPrefab, content) : nullptr;
        C_HeroLH* cell = object ? object->getComponent<C_HeroLH>() : nullptr;
        if (!cell) continue;
        cell->SetCharacter(record);
        const engine::ObjRef<SetupBattlteArenaUI> self(this);
        const engine::ObjRef<C_HeroLH> me(cell);
        // The listener works with the captured record and ignores its argument. A cell whose lock
        // image is active ignores the touch, which keeps a second hero of the same kind out of the
        // team.
        cell->SetCallback([self, me, record](const std::shared_ptr<M_HeroCache>&) {
            SetupBattlteArenaUI* screen = self.get();
            const C_HeroLH* touched = me.get();
            if (!screen || !touched) return;
            if (const engine::GameObject* lock = touched->imgLock.get(); lock && lock->activeSelf())
                return;
            screen->ExecuseTouchHero(record);
        });
        dictHeroLH[record->hash] = cell;
    }
    // The cells are new, so the marks and locks of the current team have to be set again. Team
    // members hidden by a filter have no cell and are skipped, but they stay in the team.
    for (const std::string& hash : lstCurHashYourTeam) {
        if (auto cell = dictHeroLH.find(hash); cell != dictHeroLH.end() && cell->second)
            cell->second->ChooseHero(true);
        if (auto data = dictDataHeroTeam.find(hash); data != dictDataHeroTeam.end())
            lockSameKind(data->second, true);
    }
    if (engine::ScrollRect* scroll = scrollHeroLH.get())
        scroll->setHorizontalNormalizedPosition(0.0f);
}

// Puts the hero on the slot and enters it in each container of the formation. The caller chooses a
// slot from 0 to 4 and sets the record's idx and team beforehand.
void SetupBattlteArenaUI::place(const Record& record, int slot) {
    // A hero who already stands is not placed again, so a hash that appears twice in the saved
    // team does not count its power twice.
    if (dictObjHeroTeam.contains(record->hash)) return;
    engine::GameObject* fighter = formation::placeFighter(*record, posL[slot].get());
    if (auto cell = dictHeroLH.find(record->hash); cell != dictHeroLH.end() && cell->second)
        cell->second->ChooseHero(true);
    powerTotal += record->power;
    setPowerText();
    lstCurHashYourTeam.push_back(record->hash);
    dictDataHeroTeam[record->hash] = record;
    if (TeamDict* team = arenaTeam()) (*team)[record->hash] = record;
    lockSameKind(record, true);
    if (!fighter) return;
    dictObjHeroTeam[record->hash] = fighter;
    formation::showRing(fighter, *record, true);
}

// Undoes place step by step. The ring is switched off while the fighter still exists, then the
// fighter is destroyed and its entry dropped.
void SetupBattlteArenaUI::remove(const Record& record) {
    if (auto cell = dictHeroLH.find(record->hash); cell != dictHeroLH.end() && cell->second)
        cell->second->ChooseHero(false);
    powerTotal -= record->power;
    setPowerText();
    std::erase(lstCurHashYourTeam, record->hash);
    if (auto fighter = dictObjHeroTeam.find(record->hash); fighter != dictObjHeroTeam.end()) {
        formation::showRing(fighter->second.get(), *record, false);
        formation::destroyNow(fighter->second.get());
        dictObjHeroTeam.erase(fighter);
    }
    dictDataHeroTeam.erase(record->hash);
    if (TeamDict* team = arenaTeam()) team->erase(record->hash);
    // Uses the record after its map entry has been erased, so the caller must hold its own pointer
    // and not pass a reference into dictDataHeroTeam.
    lockSameKind(record, false);
}

// Keeps the team to one hero of each kind, where the kind is the id and the hash tells single
// heroes apart. Placing one of two heroes with the same id locks the other's cell. When locking,
// the placed hero's own cell is left out, so that a second touch can still remove it.
void SetupBattlteArenaUI::lockSameKind(const Record& record, bool lock) {
    for (const Record& other : lstYourHero) {
        if (other->id != record->id || (lock && other->hash == record->hash)) continue;
        if (auto cell = dictHeroLH.find(other->hash); cell != dictHeroLH.end() && cell->second)
            cell->second->lockHero(lock);
    }
}

// Adds or removes depending on whether the hero is in the team now. The record is taken by value
// so that it survives the erasing in remove.
void SetupBattlteArenaUI::ExecuseTouchHero(Record record) {
    if (!record) return;
    if (dictDataHeroTeam.contains(record->hash)) {
        remove(record);
    } else {
        int free = -1;
        // Finds the lowest free slot: with fighters on 0 and 2 the hero goes to 1. free stays -1
        // when all five are taken, and the touch then only shows the note.
        for (int i = 0; i < 5 && free < 0; ++i)
            if (posL[i] && !formation::holdsFighter(posL[i].get())) free = i;
        if (free < 0) {
            ui_build::setShown(boxNoti, true);
            StartCoroutine(hideAfterRealSeconds(boxNoti, BattleSetupUI::kFullTeamNoteMs / 1000.0f));
            return;
        }
        record->idx = free;
        record->team = 0;
        place(record, free);
    }
    showTeamBonus();
}

// Finds the hero from the touched fighter object and treats it as a touch on his cell, which takes
// him off the slot.
void SetupBattlteArenaUI::EventTouchHero(engine::GameObject* fighterObject) {
    if (!fighterObject) return;
    for (const auto& [hash, object] : dictObjHeroTeam) {
        if (object.get() != fighterObject) continue;
        if (auto data = dictDataHeroTeam.find(hash); data != dictDataHeroTeam.end()) {
            const Record record = data->second;
            ExecuseTouchHero(record);
        }
        // Must leave the loop here: the touch has erased an entry of dictObjHeroTeam, the map
        // being walked, so going on to the next entry would use an invalid iterator.
        return;
    }
}

// Reads the slots themselves and matches each fighter to its hash by object. Gaps are kept:
// fighters on slots 0 and 3 are sent with positions 0 and 3, in slot order.
TeamArray SetupBattlteArenaUI::BuildTeamArray() const {
    TeamArray team;
    for (int i = 0; i < 5; ++i) {
        const engine::GameObject* fighter = formation::fighterOf(posL[i].get());
        if (!fighter) continue;
        for (const auto& [hash, object] : dictObjHeroTeam)
            if (object.get() == fighter && !hash.empty())
                team.push_back({hash, static_cast<std::int16_t>(i)});
    }
    return team;
}

void SetupBattlteArenaUI::RequestUpdateTeam() {
    const TeamArray team = BuildTeamArray();
    engine::log::info("arena defence team: ", team.size(), " heroes");
    GameManager* manager = GameManager::instance;
    // An empty team is turned down before the button is switched off, so the player can choose
    // heroes and save again.
    if (team.empty()) {
        if (manager) manager->showNoti(GameManager::Translate("ERR_C1607"), true);
        return;
    }
    // Stops a second tap from sending the team twice.
    if (engine::Button* start = btnStartBattle.get()) start->setInteractable(false);
    if (!manager) return;
    BattleSetupSendUtil::RequestUpdateTeam(BattleSetupSendUtil::kArenaDefense, team);
    m_powerTeam = powerTotal;
    if (arena.ShowMainUI) arena.ShowMainUI(m_powerTeam);
    // Comes last because hiding the screen runs OnDisable, which clears the formation and sets
    // m_powerTeam back to 0. The main view has to get the power before that.
    gameObject()->setActive(false);
}

// Each call changes one of the two filters and keeps the other, so kingdom and element work
// together.
void SetupBattlteArenaUI::ExcuseFilter(const std::string& type, const std::string& id) {
    if (type == ItemFilterBattle::kKingdom) kdFilter = id;
    if (type == ItemFilterBattle::kElement) elFilter = id;
    filters.markChosen(kdFilter, elFilter);
    // Filters from the full hero list each time, so loosening a filter brings the hidden heroes
    // back.
    reloadList(FilterRows::filtered(lstYourHero, kdFilter, elFilter));
}

// Marks, locks and rings are undone first, while the records and fighters can still be looked up.
// Only then are the fighters destroyed and the containers emptied.
void SetupBattlteArenaUI::clearFormation() {
    powerTotal = 0.0;
    setPowerText();
    for (const auto& [hash, record] : dictDataHeroTeam) {
        if (auto cell = dictHeroLH.find(hash); cell != dictHeroLH.end() && cell->second)
            cell->second->ChooseHero(false);
        lockSameKind(record, false);
        if (auto fighter = dictObjHeroTeam.find(hash); fighter != dictObjHeroTeam.end())
            formation::showRing(fighter->second.get(), *record, false);
    }
    for (const auto& [hash, fighter] : dictObjHeroTeam) formation::destroyNow(fighter.get());
    lstCurHashYourTeam.clear();
    dictObjHeroTeam.clear();
    dictDataHeroTeam.clear();
    showTeamBonus();
}

void SetupBattlteArenaUI::showTeamBonus() {
    std::vector<std::string> kingdoms;
    // One entry per hero, repeats included: three heroes of one kingdom list it three times. An
    // empty team passes an empty list, so the icon is updated then too.
    for (const auto& [hash, record] : dictDataHeroTeam) kingdoms.push_back(record->kingdom);
    if (ItemIconTeamBonus* icon = itemIconTeamBonus.get())
        icon->SetData(ObjectTeamBonus::GetIdEffectTeam(kingdoms));
}

void SetupBattlteArenaUI::setPowerText() {
    ui_build::setText(txtPowerTeam, C_Util::formatNumberDot(powerTotal));
}

void SetupBattlteArenaUI::NextScroll() {
    engine::ScrollRect* scroll = scrollHeroLH.get();
    if (!scroll || lstYourHero.empty()) return;
    // The position runs from 0 to 1, so the step shrinks as the list grows. With 36 heroes it is
    // 0.25, and four taps cross the whole list; with nine or fewer, one tap reaches the end. The
    // empty list has returned above, which avoids dividing by zero.
    const float step = 9.0f / static_cast<float>(lstYourHero.size());
    scroll->setHorizontalNormalizedPosition(
        std::min(1.0f, scroll->horizontalNormalizedPosition() + step));
}

void SetupBattlteArenaUI::PreScroll() {
    engine::ScrollRect* scroll = scrollHeroLH.get();
    if (!scroll || lstYourHero.empty()) return;
    const float step = 9.0f / static_cast<float>(lstYourHero.size());
    scroll->setHorizontalNormalizedPosition(
        std::max(0.0f, scroll->horizontalNormalizedPosition() - step));
}

void SetupBattlteArenaUI::ShowBoxTeamBonus() {
    ui_build::setShown(CanvasEffectBonus, true);
}

// Empties only the arena's team. The fighters and marks on the screen belong to clearFormation.
void SetupBattlteArenaUI::ClearTeam() {
    if (TeamDict* team = arenaTeam()) team->clear();
}

SetupBattlteArenaUI* SetupBattlteArenaUI::build(engine::Transform* parent) {
    engine::GameObject* root = ui_build::child(parent, "SetupBattlteArenaUI");
    // Switched off before the component is added, so OnEnable does not run while the fields are
    // still empty. The screen is returned inactive, and the caller has to show it.
    root->setActive(false);
    auto* screen = root->addComponent<SetupBattlteArenaUI>();
    screen->imgBackgroup =
        ui_build::panel(root->transform(), "imgBackgroup", {}, {0.12f, 0.16f, 0.24f, 1.0f});
    // The formation stands as on the battle setup, between the header and the hero list.
    engine::GameObject* slots = ui_build::child(root->transform(), "PositionContent",
                                                ui_build::centred({1280, 340}, {0, 75}));
    constexpr float kScale = PositionSetupHero::kScale;
    slots->transform()->setLocalScale({kScale, kScale, 1.0f});
    // Fills posL, which the rest of the class reads by slot number from 0 to 4.
    PositionSetupHero::createPlayerSlots(slots->transform(), screen->posL);
    screen->heroLHPrefab = QuickFunction::getAssetPref("Prefabs/C_HeroLH");
    engine::ScrollRect* scroll = nullptr;
    screen->boxContentHero =
        setup_ui::cellStrip(root->transform(), "scrollHeroLH",
                            ui_build::at({0.0f, 0.0f}, {520, 80}, {960, 116}), &scroll);
    screen->scrollHeroLH = scroll;
    const engine::ObjRef<SetupBattlteArenaUI> self(screen);
    // Both arrows share this helper. The handler is passed as a member pointer and called only if
    // the screen still exists when the tap comes.
    const auto scrollButton = [root, self](const char* name, float x, const char* caption,
                                           void (SetupBattlteArenaUI::*handler)()) {
        const ui_build::LabelledButton made = ui_build::button(
            root->transform(), name, ui_build::at({0.0f, 0.0f}, {x, 80}, {36, 116}));
        made.text->setText(caption);
        made.button->onClick().add([self, handler] {
            if (SetupBattlteArenaUI* setup = self.get()) (setup->*handler)();
        });
    };
    scrollButton("PreScroll", 20.0f, "<", &SetupBattlteArenaUI::PreScroll);
    scrollButton("NextScroll", 1020.0f, ">", &SetupBattlteArenaUI::NextScroll);
    screen->boxFilterKingdom = setup_ui::filterRow(
        root->transform(), "boxFilterKingdom", ui_build::at({0.0f, 0.0f}, {500, 200}, {270, 52}));
    screen->boxFilterElement = setup_ui::filterRow(
        root->transform(), "boxFilterElement", ui_build::at({0.0f, 0.0f}, {810, 200}, {320, 52}));
    engine::Image* full =
        ui_build::panel(root->transform(), "boxNoti", ui_build::centred({360, 80}, {0, 40}),
                        {0.05f, 0.05f, 0.1f, 0.85f});
    ui_build::label(full->transform(), "Text", {}, 28)->setText("5 / 5");
    screen->boxNoti = full->gameObject();
    // Hidden until a touch finds no free slot.
    screen->boxNoti->setActive(false);
    ItemIconTeamBonus* bonus = ItemIconTeamBonus::create(root->transform(), "itemIconTeamBonus");
    auto* bonusRect = static_cast<engine::RectTransform*>(bonus->transform());
    bonusRect->setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    bonusRect->setAnchoredPosition({170, -110});
    bonus->gameObject()->addComponent<engine::Button>()->onClick().add(
        [self = engine::ObjRef<SetupBattlteArenaUI>(screen)] {
            if (SetupBattlteArenaUI* setup = self.get()) setup->ShowBoxTeamBonus();
        });
    screen->itemIconTeamBonus = bonus;
    screen->CanvasEffectBonus = TeamBonusUI::create(root->transform())->gameObject();
    // Kept as a function because the filter cells are not made here but in Start, when the filters
    // are built.
    screen->itemFilterPrefab = [](engine::Transform* at) { return ItemFilterBattle::create(at); };
    screen->txtPowerTeam = ui_build::label(root->transform(), "txtPowerTeam",
                                           ui_build::at({0.0f, 1.0f}, {330, -110}, {240, 40}), 28);
    const ui_build::LabelledButton start = ui_build::button(
        root->transform(), "btnStartBattle", ui_build::at({1.0f, 0.0f}, {-110, 80}, {190, 110}));
    start.text->setText("SAVE");
    // Despite its name, this button saves the defence team and does not start a fight.
    start.button->onClick().add([self] {
        if (SetupBattlteArenaUI* setup = self.get()) setup->RequestUpdateTeam();
    });
    screen->btnStartBattle = start.button;
    return screen;
}
