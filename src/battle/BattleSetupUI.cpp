// The setup screen's state: filling from the answer, the own and mercenary lists, picking and
// removing heroes, the kind and mercenary locks, the enemy side and the bonuses.

#include "battle/BattleSetupUI.h"

#include <algorithm>

#include "battle/I_HeroControl.h"
#include "battle/ItemFilterBattle.h"
#include "battle/ItemIconTeamBonus.h"
#include "battle/ObjectTeamBonus.h"
#include "battle/PositionSetupHero.h"
#include "connection/CmdDefine.h"
#include "connection/PacketUtil.h"
#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "heroes/DialogActiveSageSkills.h"
#include "heroes/HeroInfoSendUtil.h"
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
#include "shell/UiBuild.h"

// The screen that owns the HandleHeroInfo hooks. claimInstance sets it only while it is empty, and
// OnDestroy clears it only for the owner.
engine::ObjRef<BattleSetupUI> BattleSetupUI::instance;
// Both hooks start out empty, and calling an empty std::function throws, so test them before use.
std::function<std::optional<std::int16_t>()> BattleSetupUI::towerFloor;
std::function<std::int32_t()> BattleSetupUI::darkGateTurnsLeft;

namespace {

constexpr const char* kRingFolder = "Sprites/BattleSetup/circle-ground/circle_";

// The reference is taken by value because the coroutine outlives the call that started it; a
// reference parameter could dangle by the time the wait ends.
engine::Routine hideAfterRealSeconds(engine::ObjRef<engine::GameObject> shown, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    ui_build::setShown(shown, false);
}

/// Takes every child out of a content object and destroys it.
void destroyChildren(engine::Transform* content) {
    // The loop ends only because destroyNow takes the child out of its parent at once; a destroy
    // deferred to a later moment would leave childCount unchanged and spin forever.
    if (!content) return;
    while (content->childCount() > 0)
        formation::destroyNow(content->getChild(content->childCount() - 1)->gameObject());
}

}  // namespace

// Higher level first, then higher star: level 30 with 2 stars comes before level 20 with 5. Full
// ties keep their incoming order, so in SetDataScreen own heroes stay ahead of equal mercenaries,
// which are appended after them. Records must not be null.
void BattleSetupUI::SortHeroes(Records& list) {
    std::stable_sort(list.begin(), list.end(), [](const Record& a, const Record& b) {
        if (a->level != b->level) return a->level > b->level;
        return a->star > b->star;
    });
}

// ---- Lifecycle ------------------------------------------------------------------------------

void BattleSetupUI::Awake() {
    claimInstance();
}

void BattleSetupUI::OnDestroy() {
    // A second screen that never became the owner must not wipe the hooks of the one that did.
    if (instance.get() != this) return;
    instance = nullptr;
    HandleHeroInfo::screens.battleSetup = {};
}

// The first screen to arrive wins and later ones return without touching the hooks. Calling it
// again on the owner just installs the same hooks anew.
void BattleSetupUI::claimInstance() {
    if (!instance) instance = this;
    if (instance.get() != this) return;
    // The hooks hold a reference, not a raw pointer, and resolve it on each call, so a call that
    // comes after the screen is gone does nothing.
    const engine::ObjRef<BattleSetupUI> self(this);
    auto& hooks = HandleHeroInfo::screens.battleSetup;
    hooks.ResetUI = [self] {
        if (BattleSetupUI* screen = self.get()) screen->ResetUI();
    };
    hooks.SetUI = [self] {
        if (BattleSetupUI* screen = self.get()) screen->SetUI();
    };
    hooks.SetDataScreen = [self](const BattleSetupData& data) {
        if (BattleSetupUI* screen = self.get())
            screen->SetDataScreen(data.listYourHero, data.listHash, data.listFriendHero,
                                  data.listSageSkills);
    };
    hooks.SetDataBoxSageSkill = [self](const std::vector<M_SageSkill::M_Dependent>& skills) {
        if (BattleSetupUI* screen = self.get()) screen->SetDataBoxSageSkill(skills);
    };
    hooks.LoadHeroMercenaries = [self](const HandleHeroInfo::Fighters& list) {
        if (BattleSetupUI* screen = self.get()) screen->LoadHeroMercenaries(list);
    };
}

void BattleSetupUI::Start() {
    ShowBoxFiler();
}

void BattleSetupUI::OnEnable() {
    ui_build::setShown(btnChestReward, true);
    selectTab(true);
    if (engine::Button* start = btnStartBattle.get()) start->setInteractable(true);
    ui_build::setText(txtPowerTeam, "0");
    ui_build::setText(txtPowerEnemy, "0");
    // The setup answer may have arrived before the screen was enabled. If one is parked it is
    // handled now; otherwise both powers stay at the zeros set above until the screen is filled.
    if (const engine::ParamObject* parked = PacketUtil::getPacket(CmdDefine::BTSU_LOAD_HERO)) {
        const engine::ParamObject answer = *parked;  // the handler drops the parked ones
        HandleHeroInfo::handleLoadSceneBattleSetup(answer);
    }
}

// The button of the open tab is made inactive so that it cannot be pressed again, while the other
// becomes active. Both lists keep their cells; only their visibility changes.
void BattleSetupUI::selectTab(bool allies) {
    if (engine::Button* button = btnAllies.get()) button->setInteractable(!allies);
    if (engine::Button* button = btnMercenaries.get()) button->setInteractable(allies);
    ui_build::setShown(imgChooseAllies, allies);
    ui_build::setShown(NodeListHero, allies);
    ui_build::setShown(imgChooseMerc, !allies);
    ui_build::setShown(NodeHeroFriend, !allies);
}

// Has to run between two fills: SetDataScreen adds to both power totals and does not zero them,
// and InitHeroObj places no fighter for a hash still present in dictObjHeroTeam. The scene objects
// are destroyed first, then the maps that refer to them are cleared.
void BattleSetupUI::ResetUI() {
    destroyChildren(PositionContent.get());
    for (const auto& enemy : listObjETeam) formation::destroyNow(enemy.get());
    if (PositionSetupHero* positions = posHeroSetup.get()) {
        for (const auto& empty : positions->imgBnR) ui_build::setShown(empty, true);
        for (const auto& ground : positions->groundR) ui_build::setShown(ground, false);
        for (const auto& ground : positions->groundRMT) ui_build::setShown(ground, false);
    }
    posHeroSetup = nullptr;
    clearCells(dictHeroLH, boxContentHero.get());
    clearCells(dictFriendHeroLH, boxFriendHero.get());
    lstYourHero.clear();
    lstFriendHero.clear();
    dictObjHeroTeam.clear();
    listObjETeam.clear();
    dictHeroLHById.clear();
    dictDataHeroTeam.clear();
    lstHashYourTeam.clear();
    lstCurHashYourTeam.clear();
    powerTotal = 0.0;
    powerEnemyTotal = 0.0;
    kdFilter = ItemFilterBattle::kAll;
    elFilter = ItemFilterBattle::kAll;
    if (engine::Button* start = btnStartBattle.get()) start->setInteractable(true);
    OnTouchAllies();
}

// ---- Filling --------------------------------------------------------------------------------

void BattleSetupUI::SetDataScreen(const Records& listYourHero,
                                  const std::vector<std::string>& listHash,
                                  const Records& listFriendHero,
                                  const std::vector<M_SageSkill::M_Dependent>&) {
    // The formation prefab comes first because InitHeroObj finds its holders through posHeroSetup;
    // without it the saved heroes would have nowhere to stand.
    destroyChildren(PositionContent.get());
    posHeroSetup = PosPrefab ? PosPrefab(PositionContent.get()) : nullptr;
    computeTutorialFlags();

    clearCells(dictHeroLH, boxContentHero.get());
    lstYourHero = listYourHero;
    // Five slots: a longer saved team is cut.
    lstHashYourTeam.assign(listHash.begin(),
                           listHash.begin() + std::min<std::size_t>(listHash.size(), 5));
    // lstHashYourTeam keeps the saved team as received, while lstCurHashYourTeam starts empty and
    // follows each pick and removal.
    lstCurHashYourTeam.clear();
    lstFriendHero = listFriendHero;
    // Mercenaries join the own list so that a saved team can name one too: the hash lookup, the
    // cell map and the same-kind locks all work from lstYourHero. makeCell keeps their cells
    // inactive there.
    lstYourHero.insert(lstYourHero.end(), listFriendHero.begin(), listFriendHero.end());
    dictHeroLHById.clear();
    SortHeroes(lstYourHero);
    for (const Record& record : lstYourHero) {
        C_HeroLH* cell = makeCell(boxContentHero.get(), record, false);
        if (!cell) continue;
        if (isTut2) {
            // The first hero of an id takes the plain key, the next one the key with "TUT". With
            // three heroes of id "7" the keys are "7" and "7TUT", the third replacing the second.
            // As the list is sorted, the plain key belongs to the strongest by level, then star.
            const std::string key =
                dictHeroLHById.contains(record->id) ? record->id + "TUT" : record->id;
            dictHeroLHById[key] = cell;
        }
    }
    if (engine::ScrollRect* scroll = scrollHeroLH.get())
        scroll->setHorizontalNormalizedPosition(0.0f);

    // The index is the slot number, so gaps are kept: a saved list of "a", "", "b" puts a in slot
    // 0 and b in slot 2. An unknown hash likewise leaves its slot empty.
    for (std::size_t i = 0; i < lstHashYourTeam.size(); ++i) {
        const std::string& hash = lstHashYourTeam[i];
        if (hash.empty()) continue;
        const auto found = std::find_if(lstYourHero.begin(), lstYourHero.end(),
                                        [&](const Record& r) { return r->hash == hash; });
        if (found == lstYourHero.end()) {
            engine::log::warn("battle setup: saved team slot ", i, " names an unknown hero");
            continue;
        }
        const Record& record = *found;
        if (auto cell = dictHeroLH.find(hash); cell != dictHeroLH.end() && cell->second) {
            cell->second->ChooseHero(true);
            powerTotal += record->power;
            setPowerText();
            lstCurHashYourTeam.push_back(hash);
        }
        // These writes go through the record pointer, so every list holding the same hero sees
        // them. FillHeroToTeam sets the same values for a hero picked by hand.
        record->current_hp = record->max_hp = 100;
        record->team = 0;
        record->idx = static_cast<std::int32_t>(i);
        InitHeroObj(record, static_cast<int>(i));
        LockSameHeroPicked(record);
    }
    ShowEffectTeamBonus();

    if (GameManager* manager = GameManager::instance) {
        std::vector<std::string> kingdoms;
        for (const Record& enemy : manager->listEnemies) {
            if (!enemy) continue;
            powerEnemyTotal += enemy->power;
            setEnemyPowerText();
            // A kingdom text of zero or one character does not count towards the enemy bonus.
            if (enemy->kingdom.size() > 1) kingdoms.push_back(enemy->kingdom);
        }
        // In these two modes the enemy power is still summed, but txtPwHide is shown in place of
        // the number.
        const bool hidden = manager->typeBattle == DARK_GATE || manager->typeBattle == MONTER_HUNT;
        ui_build::setShown(txtPowerEnemy, !hidden);
        ui_build::setShown(txtPwHide, hidden);
        FillInitEnemyTeam(manager->listEnemies);
        if (ItemIconTeamBonus* icon = itemIconEnemyBonus.get())
            icon->SetData(ObjectTeamBonus::GetIdEffectTeam(kingdoms));
        showMapBonus();
    }
    startTutorial();
    // Comes last so that the loading cover goes away only once heroes, enemies and bonuses are in
    // place.
    if (GameManager* manager = GameManager::instance) manager->hideLoading();
}

void BattleSetupUI::SetDataBoxSageSkill(const std::vector<M_SageSkill::M_Dependent>& skills) {
    engine::GameObject* dialog = DialogActiveSageSkill.get();
    auto* box = dialog ? dialog->getComponent<DialogActiveSageSkills>() : nullptr;
    if (!box) {
        engine::log::warn("battle setup: no sage skill dialog for ", skills.size(), " skills");
        return;
    }
    box->SetData(skills);
}

void BattleSetupUI::showMapBonus() {
    GameManager* manager = GameManager::instance;
    const std::string id = manager ? manager->map_bonus : std::string();
    if (id.empty()) {
        ui_build::setShown(ImgMapBonus, false);
        return;
    }
    ui_build::setShown(ImgMapBonus, true);
    if (ui_build::trySpriteWithId(ImgMapBonus, "Sprites/Element", "M_" + id))
        ImgMapBonus->setNativeSize();
    // The map holds the number of description lines. For an id "x" with 2 lines, the keys
    // "x_desc_0" and "x_desc_1" are translated and joined by a line break. With no entry the text
    // is left as it was.
    if (const int* lines = manager->dicsMapBonus.find(id)) {
        std::string description;
        for (int k = 0; k < *lines; ++k) {
            if (k > 0) description += "\n";
            description += GameManager::Translate(id + "_desc_" + std::to_string(k));
        }
        ui_build::setText(textMapBonus, std::move(description));
    }
    // The id is used up by showing it, so a later call hides the image unless a new id was set
    // meanwhile. The manager cannot be null here, since without one the id is empty and the method
    // has already returned.
    manager->map_bonus.clear();
}

// Creates one cell and files it by hash under the friend or the own map, depending on isFriend.
// The result is null when the parent, the prefab or its C_HeroLH component is missing, so callers
// must check it.
C_HeroLH* BattleSetupUI::makeCell(engine::Transform* parent, const Record& record, bool isFriend) {
    if (!parent || !heroLHPrefab) return nullptr;
    engine::GameObject* object = engine::Instantiate(heroLHPrefab, parent);
    C_HeroLH* cell = object ? object->getComponent<C_HeroLH>() : nullptr;
    if (!cell) return nullptr;
    object->transform()->setLocalScale({kCellScale, kCellScale, kCellScale});
    cell->SetCharacter(record);
    cell->SetHeroFriend(isFriend);
    const engine::ObjRef<BattleSetupUI> self(this);
    const engine::ObjRef<C_HeroLH> me(cell);
    // The lock overlay keeps a locked cell from being picked.
    cell->SetCallback([self, me, record, isFriend](const std::shared_ptr<M_HeroCache>&) {
        BattleSetupUI* screen = self.get();
        C_HeroLH* touched = me.get();
        if (!screen || !touched) return;
        if (const engine::GameObject* lock = touched->imgLock.get(); lock && lock->activeSelf())
            return;
        screen->ExecuseTouchHero(record, isFriend || record->isMercenaries);
        // A mercenary's cell in the own list starts inactive and goes back to that after a touch;
        // cells made with isFriend stay visible.
        if (!isFriend && record->isMercenaries) touched->gameObject()->setActive(false);
    });
    if (isFriend) {
        dictFriendHeroLH[record->hash] = cell;
    } else {
        dictHeroLH[record->hash] = cell;
        if (record->isMercenaries) object->setActive(false);
    }
    return cell;
}

void BattleSetupUI::clearCells(Cells& cells, engine::Transform* content) {
    destroyChildren(content);
    cells.clear();
}

void BattleSetupUI::setPowerText() {
    // The total is kept as a double and loses its fraction only for display: 1234.9 is formatted
    // from 1234.
    ui_build::setText(txtPowerTeam,
                      C_Util::formatMoneyByText(static_cast<std::int64_t>(powerTotal)));
}

void BattleSetupUI::setEnemyPowerText() {
    ui_build::setText(txtPowerEnemy,
                      C_Util::formatMoneyByText(static_cast<std::int64_t>(powerEnemyTotal)));
}

// ---- The formation --------------------------------------------------------------------------

FormationHolders& BattleSetupUI::posL() {
    // Stands in while no formation exists, so callers can index the five slots without testing for
    // it. It is shared by all calls and must never be written to.
    static FormationHolders none;
    PositionSetupHero* positions = posHeroSetup.get();
    return positions ? positions->posL : none;
}

void BattleSetupUI::setGround(const engine::ObjRef<engine::Image>& ground, bool show,
                              std::int32_t star) {
    ui_build::setShown(ground, show);
    if (show) ui_build::trySprite(ground, kRingFolder + std::to_string(star));
}

// Finds the fighter through dictObjHeroTeam, so it works only while the hero is listed there:
// InitHeroObj calls it after the insert, RemoveHero before the erase.
void BattleSetupUI::setGroundStar(const Record& record, bool show) {
    const auto found = dictObjHeroTeam.find(record->hash);
    if (found != dictObjHeroTeam.end()) formation::showRing(found->second.get(), *record, show);
}

void BattleSetupUI::InitHeroObj(const Record& record, int slot) {
    const FormationHolders& holders = posL();
    engine::GameObject* holder = slot >= 0 && slot < 5 ? holders[slot].get() : nullptr;
    if (!holder) return;
    // A hero already standing is not placed twice; the call then only makes sure its record is
    // stored and its ring is shown. When placing fails, neither map is changed.
    if (!dictObjHeroTeam.contains(record->hash)) {
        engine::GameObject* fighter = formation::placeFighter(*record, holder);
        if (!fighter) return;
        dictObjHeroTeam[record->hash] = fighter;
    }
    dictDataHeroTeam.try_emplace(record->hash, record);
    setGroundStar(record, true);
}

void BattleSetupUI::EventTouchHero(engine::GameObject* heroObject) {
    if (!heroObject) return;
    for (const auto& [hash, object] : dictObjHeroTeam) {
        if (object.get() != heroObject) continue;
        const auto data = dictDataHeroTeam.find(hash);
        if (data != dictDataHeroTeam.end())
            ExecuseTouchHero(data->second, data->second->isMercenaries);
        // Leaving at once is required: the touch removes the hero and erases its entry from the
        // map being walked, so going on with the loop would use an invalid iterator.
        return;
    }
}

// The record is taken by value on purpose. EventTouchHero passes the one stored in
// dictDataHeroTeam, and RemoveHero erases that entry while the record is still needed for the
// unlocking and the tutorial.
void BattleSetupUI::ExecuseTouchHero(Record record, bool isFriend) {
    if (!record) return;
    // One touch toggles: a hero with a fighter on the field is taken out, any other is put in.
    if (dictObjHeroTeam.contains(record->hash)) {
        RemoveHero(record);
        UnLockSameHeroPicked(record);
        if (record->isMercenaries) {
            LockedHeroFriend(record, false);
            lstFriendHero.clear();
        }
    } else {
        // With a full team nothing was changed, so the locks, the bonus and the tutorial step are
        // skipped as well.
        if (!FillHeroToTeam(record)) return;
        if (isFriend) {
            LockedHeroFriend(record, true);
            lstFriendHero.push_back(record);
        }
        LockSameHeroPicked(record);
    }
    ShowEffectTeamBonus();
    if (isTut2) tutorialReactions(record);
}

bool BattleSetupUI::FillHeroToTeam(const Record& record) {
    const FormationHolders& holders = posL();
    // The lowest free slot wins: with 0, 1 and 3 taken the hero goes to 2. A slot whose holder is
    // missing is passed over, not treated as free.
    int free = -1;
    for (int i = 0; i < 5 && free < 0; ++i)
        if (holders[i] && !formation::holdsFighter(holders[i].get())) free = i;
    if (free < 0) {
        ui_build::setShown(boxNoti, true);
        StartCoroutine(hideAfterRealSeconds(boxNoti, kFullTeamNoteMs / 1000.0f));
        return false;
    }
    // Power counts only for heroes with a cell in the own list. RemoveHero subtracts under the
    // same condition, which keeps the total balanced.
    if (auto cell = dictHeroLH.find(record->hash); cell != dictHeroLH.end() && cell->second) {
        cell->second->ChooseHero(true);
        powerTotal += record->power;
        setPowerText();
    }
    if (std::find(lstCurHashYourTeam.begin(), lstCurHashYourTeam.end(), record->hash) ==
        lstCurHashYourTeam.end())
        lstCurHashYourTeam.push_back(record->hash);
    record->team = 0;
    record->current_hp = record->max_hp = 100;
    record->idx = free;
    InitHeroObj(record, free);
    return true;
}

// Undoes FillHeroToTeam but leaves the locks alone; ExecuseTouchHero releases them right
// afterwards. The ring goes first, then the fighter, then the map entries, because the first two
// steps look the fighter up by hash.
void BattleSetupUI::RemoveHero(const Record& record) {
    if (auto cell = dictHeroLH.find(record->hash); cell != dictHeroLH.end() && cell->second) {
        cell->second->ChooseHero(false);
        powerTotal -= record->power;
        setPowerText();
    }
    std::erase(lstCurHashYourTeam, record->hash);
    setGroundStar(record, false);
    if (auto fighter = dictObjHeroTeam.find(record->hash); fighter != dictObjHeroTeam.end())
        formation::destroyNow(fighter->second.get());
    dictObjHeroTeam.erase(record->hash);
    dictDataHeroTeam.erase(record->hash);
}

// Keeps a kind to one hero per team: every other hero with the same id is locked, while the picked
// one stays free so that a touch can remove it.
void BattleSetupUI::LockSameHeroPicked(const Record& record) {
    for (const Record& other : lstYourHero) {
        if (other->id != record->id || other->hash == record->hash) continue;
        if (auto cell = dictHeroLH.find(other->hash); cell != dictHeroLH.end() && cell->second)
            cell->second->lockHero(true);
    }
}

// Unlocks the whole kind without looking for another pick of it, relying on the lock having
// allowed only one. With copies A and B of one id, picking A locks B, and removing A frees both.
void BattleSetupUI::UnLockSameHeroPicked(const Record& record) {
    for (const Record& other : lstYourHero) {
        if (other->id != record->id) continue;
        if (auto cell = dictHeroLH.find(other->hash); cell != dictHeroLH.end() && cell->second)
            cell->second->lockHero(false);
    }
}

bool BattleSetupUI::kindInFormation(const std::string& heroId) const {
    return std::any_of(dictDataHeroTeam.begin(), dictDataHeroTeam.end(),
                       [&](const auto& entry) { return entry.second->id == heroId; });
}

// Allows one mercenary kind at a time. While one is picked, cells of other ids are locked and
// those of its own id stay touchable for removal. After release, a cell stays locked only if its
// kind is in the formation: with an own hero of id 30 placed, taking out mercenary 12 frees all
// but the cells of id 30.
void BattleSetupUI::LockedHeroFriend(const Record& record, bool lock) {
    for (const auto& [hash, ref] : dictFriendHeroLH) {
        C_HeroLH* cell = ref.get();
        if (!cell || !cell->character) continue;
        if (cell->character->id == record->id) {
            cell->ChooseHero(lock);
            cell->lockHero(false);
        } else {
            cell->lockHero(lock || kindInFormation(cell->character->id));
        }
    }
}

// Empties the formation but keeps the holders, the cells and the enemy side, unlike ResetUI. The
// power is set to zero outright, so nothing is subtracted per hero. Rings are hidden before the
// fighters are destroyed, and the bonus is refreshed once the maps are empty.
void BattleSetupUI::RefreshHero() {
    powerTotal = 0.0;
    setPowerText();
    const auto team = dictDataHeroTeam;
    for (const auto& [hash, record] : team) {
        if (auto cell = dictHeroLH.find(hash); cell != dictHeroLH.end() && cell->second)
            cell->second->ChooseHero(false);
        UnLockSameHeroPicked(record);
        std::erase(lstCurHashYourTeam, hash);
        setGroundStar(record, false);
    }
    for (const auto& [hash, fighter] : dictObjHeroTeam) formation::destroyNow(fighter.get());
    dictObjHeroTeam.clear();
    dictDataHeroTeam.clear();
    ShowEffectTeamBonus();
}

void BattleSetupUI::ShowEffectTeamBonus() {
    std::vector<std::string> kingdoms;
    // Each hero adds its kingdom, repeats included. Since the list comes from dictDataHeroTeam,
    // this must be called after that map has been updated.
    for (const auto& [hash, record] : dictDataHeroTeam) kingdoms.push_back(record->kingdom);
    if (ItemIconTeamBonus* icon = itemIconTeamBonus.get())
        icon->SetData(ObjectTeamBonus::GetIdEffectTeam(kingdoms));
}

// Reads the team from the fighters standing in the holders, not from the saved or current hash
// lists, so it sends what is on the field. Entries follow slot order, empty slots are left out,
// and a fighter whose hash is not known is skipped.
TeamArray BattleSetupUI::BuildTeamArray() const {
    TeamArray team;
    // posL is not const, hence the cast; the holders are only read here.
    const FormationHolders& holders = const_cast<BattleSetupUI*>(this)->posL();
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* fighter = formation::fighterOf(holders[i].get());
        if (!fighter) continue;
        std::string hash;
        for (const auto& [key, object] : dictObjHeroTeam)
            if (object.get() == fighter) hash = key;
        if (hash.empty()) continue;
        std::int16_t position = 0;
        // The position sent is the last digit in the name of the holder's parent, not the slot
        // index: a parent named "zone3" gives 3. Only one character is read, so "zone12" would
        // give 2. Renaming these objects in the prefab changes what the server receives.
        const engine::Transform* zone = holders[i]->transform()->parent();
        const std::string name = zone ? zone->gameObject()->name() : std::string();
        if (!name.empty() && name.back() >= '0' && name.back() <= '9')
            position = static_cast<std::int16_t>(name.back() - '0');
        else
            engine::log::error("battle setup: slot ", engine::log::outside(name),
                               " has no position digit; 0 sent");
        team.push_back({hash, position});
    }
    return team;
}
