/*
 * Runs the cottage screen: one tab resets a hero for a refund, the other retires up to
 * kMaxSelected heroes at once. Opening a tab requests its list; the reply comes in through the
 * HandleZirariCottage::screen hooks, builds the cells and, outside the reset tutorial, clicks the
 * first one, which fills the preview. Confirming sends the hero hashes, and the answer shows the
 * rewards, removes the cells and updates CacheManager. The heroes in question are held in members
 * between request and answer, so both steps depend on them.
 */
#include "modes/cottage/ZirariCottage.h"

#include <algorithm>

#include "battle/RewardConditions.h"
#include "connection/LoadingManager.h"
#include "data/CacheManager.h"
#include "data/M_ItemCache.h"
#include "data/M_ItemRes.h"
#include "heroes/M_HeroCache.h"
#include "modes/cottage/HeroAvatar_InGrid.h"
#include "modes/cottage/ZirariCottageSendUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_HeroLH.h"
#include "shell/ChangeTab.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/RepresentManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiManager.h"
#include "shell/rewardPrf.h"

ZirariCottage* ZirariCottage::Instance = nullptr;

namespace {

using Represent = C_Enum::Represent;
constexpr std::int32_t kTutorial = static_cast<std::int32_t>(C_Enum::TUTORIAL::ZIRARI);
constexpr std::int32_t kLastTutorialStep = 4;

void showSpinner() {
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
}

void hideSpinner() {
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
}

void setShown(const engine::ObjRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) target->setActive(shown);
}

void scrollToTop(const engine::ObjRef<engine::ScrollRect>& scroll) {
    if (engine::ScrollRect* view = scroll.get()) view->setVerticalNormalizedPosition(1.0f);
}

// Destroys at once, because the loop ends only when the child list is empty; a delayed destroy
// would leave front() in place and the loop would never finish.
void emptyChildren(const engine::ObjRef<engine::Transform>& parent) {
    engine::Transform* holder = parent.get();
    if (!holder) return;
    while (!holder->children().empty())
        engine::DestroyImmediate(holder->children().front()->gameObject());
}

// Null when the template is missing or has no rewardPrf; callers test the result before drawing on
// it.
rewardPrf* makeIcon(const engine::Template* source, engine::Transform* parent) {
    engine::GameObject* made = source ? engine::Instantiate(source, parent) : nullptr;
    return made ? made->getComponent<rewardPrf>() : nullptr;
}

/// Draws one resource on an icon: money, hero or equipment.
void drawResource(rewardPrf& icon, const std::shared_ptr<A_DataCache>& resource) {
    // The casts are tried in turn, and a resource that matches none of them leaves the icon as it
    // was made.
    if (auto money = std::dynamic_pointer_cast<M_ItemRes>(resource)) {
        icon.UpdateUI(*money);
    } else if (auto hero = std::dynamic_pointer_cast<M_HeroCache>(resource)) {
        icon.setHero(hero);
    } else if (auto item = std::dynamic_pointer_cast<M_ItemCache>(resource)) {
        icon.setWeapon(item, false);
    }
}

// The reward popup takes I_ID pointers; a resource that is not an I_ID is left out, so the list
// holds no nulls from failed casts.
RewardConditions::RewardList rewardList(const CottageResources& resources) {
    RewardConditions::RewardList list;
    for (const auto& resource : resources)
        if (auto shown = std::dynamic_pointer_cast<I_ID>(resource)) list.push_back(shown);
    return list;
}

}  // namespace

// ---- Lifecycle --------------------------------------------------------------------------

bool ZirariCottage::isTutorial() const {
    // False without a TutorialManage, so code that has seen true here may use
    // TutorialManage::instance unchecked.
    return TutorialManage::instance && !TutorialManage::instance->CheckEndTut(kTutorial);
}

void ZirariCottage::Awake() {
    Instance = this;
    // Stays up until the first list answer, good or refused, hides it.
    showSpinner();
    // The hooks capture nothing and look Instance up on each call, so a reply that comes when no
    // screen exists finds null and is dropped.
    HandleZirariCottage::screen = {
        [](const CottageHeroList& list) {
            if (Instance) Instance->handleLoadSceneReset(list);
        },
        [] {
            if (Instance) Instance->HandleResetHero();
        },
        [](bool isAuto, std::int32_t count, const CottageHeroList& list) {
            if (Instance) Instance->HandleLoadSceneRetire(isAuto, count, list);
        },
        [](const CottageResources& rewards,
           const std::vector<std::shared_ptr<M_ItemCache>>& items) {
            if (Instance) Instance->HandleRetireHero(rewards, items);
        },
    };
    const engine::ObjRef<ZirariCottage> self = this;
    if (ChangeTab* toggle = scriptActiveAuto.get()) {
        toggle->eventActive = [self] {
            ZirariCottage* shown = self.get();
            if (!shown) return;
            shown->moveSwitch(kSwitchShift);
            // Turning the switch on is the act that completes this tutorial.
            if (shown->isTutorial()) {
                shown->hideHand();
                TutorialManage::instance->UpdateListTutSuccess(kTutorial);
            }
        };
        toggle->eventDisable = [self] {
            if (ZirariCottage* shown = self.get()) shown->moveSwitch(-kSwitchShift);
        };
    }
    if (ChangeTab* tab = BtnLoadResetHero.get())
        tab->eventActive = [self] {
            if (ZirariCottage* shown = self.get()) shown->OnResetTab();
        };
    if (ChangeTab* tab = BtnLoadRetireHero.get())
        tab->eventActive = [self] {
            if (ZirariCottage* shown = self.get()) shown->OnRetireTab();
        };
    if (engine::Button* button = BtnAutoSelect.get())
        button->onClick().add([self] {
            if (ZirariCottage* shown = self.get()) shown->OnAutoSelect();
        });
    if (engine::Button* button = BtnRetire.get())
        button->onClick().add([self] {
            if (ZirariCottage* shown = self.get()) shown->OnRetire();
        });
}

void ZirariCottage::Start() {
    if (GameManager::instance) GameManager::instance->buttonSound();
}

void ZirariCottage::OnEnable() {
    // Brings the tabs to reset on and retire off, whatever the last visit left. ChangePhase()
    // flips a tab, so it is called only on one in the wrong state.
    ChangeTab* resetTab = BtnLoadResetHero.get();
    if (resetTab && !resetTab->isActive) resetTab->ChangePhase();
    if (ChangeTab* retireTab = BtnLoadRetireHero.get(); retireTab && retireTab->isActive)
        retireTab->ChangePhase();
    // The direct call covers a reset tab that was already active; if the flip has run it too,
    // isSendReset stops a second request.
    OnResetTab();
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicHut();
}

void ZirariCottage::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
}

void ZirariCottage::OnDestroy() {
    // A newer screen may have taken Instance and the hooks in its own Awake(); an older one must
    // then leave both alone.
    if (Instance != this) return;
    Instance = nullptr;
    HandleZirariCottage::screen = {};
}

// ---- Tabs -------------------------------------------------------------------------------

void ZirariCottage::OnResetTab() {
    // The flag keeps this to one request per visit, so coming back to the tab only shows the
    // panel. OnBackScene() clears it, and so does OnRetire(), because retired heroes must leave
    // this list too.
    if (!isSendReset) {
        ZirariCottageSendUtil::SendLoadSceneReset();
        isSendReset = true;
        showSpinner();
    }
    setShown(PanelResetHero, true);
    setShown(PanelRetireHero, false);
    scrollToTop(scrollReset);
}

void ZirariCottage::OnRetireTab() {
    if (!isSendRetire) {
        ZirariCottageSendUtil::SendLoadSceneRetire();
        isSendRetire = true;
        showSpinner();
    }
    setShown(PanelRetireHero, true);
    setShown(PanelResetHero, false);
    scrollToTop(scrollRetire);
    // This goes by the cells in the list, not by the selection; OnRetire() ignores a press with
    // nothing chosen. While the first list is on its way there are no cells and the button is off.
    setRetireEnabled(!listHeroRetireGrid.empty());
}

// ---- Cells ------------------------------------------------------------------------------

HeroAvatar_InGrid* ZirariCottage::addCell(engine::Transform* list,
                                          const std::shared_ptr<M_HeroCache>& hero) {
    // Callers skip a hero whose cell comes back null, so the cell lists hold only cells that were
    // really made.
    engine::GameObject* made = HeroGridPref ? engine::Instantiate(HeroGridPref, list) : nullptr;
    HeroAvatar_InGrid* cell = made ? made->getComponent<HeroAvatar_InGrid>() : nullptr;
    if (cell)
        if (C_HeroLH* tile = cell->tile.get()) tile->Set(hero, false);
    return cell;
}

// Destroys only the cells the vector tracks, unlike emptyChildren(), which takes every child of a
// holder. The vector is cleared last because its references lead to the objects.
void ZirariCottage::clearCells(std::vector<engine::ObjRef<HeroAvatar_InGrid>>& cells) {
    for (const auto& cell : cells)
        if (HeroAvatar_InGrid* shown = cell.get()) engine::DestroyImmediate(shown->gameObject());
    cells.clear();
}

// Presses the cell's button as a player would, so the selection and the preview are set along the
// same path as a real click: button, tile, tile callback, then showResetPreview() or
// toggleRetire().
void ZirariCottage::clickFirst(const std::vector<engine::ObjRef<HeroAvatar_InGrid>>& cells) {
    if (cells.empty()) return;
    if (HeroAvatar_InGrid* first = cells.front().get())
        if (engine::Button* button = first->button.get()) button->onClick().invoke();
}

void ZirariCottage::setRetireEnabled(bool enabled) {
    if (engine::Button* button = BtnRetire.get()) button->setInteractable(enabled);
}

// Cells in the list over the total held in countHero, such as "12/40". Call it after either of
// them changes.
void ZirariCottage::writeHeroCount() {
    if (engine::Text* text = TextNumberHero.get())
        text->setText(std::to_string(listHeroRetireGrid.size()) + "/" + std::to_string(countHero));
}

// ---- Reset ------------------------------------------------------------------------------

void ZirariCottage::handleLoadSceneReset(const CottageHeroList& list) {
    hideSpinner();
    // The reset cells are children of this container, so emptying it destroys them, and their
    // references are dropped right after.
    emptyChildren(ContainerResetHero);
    listHeroResetGrid.clear();
    // In the tutorial the content is not revealed and no hero is clicked here; TuTResetHero()
    // leaves both to the player's press on the cell the hand points at.
    const bool tutorial = isTutorial();
    if (!tutorial) setShown(ContentResetHero, !list.empty());
    for (const auto& entry : list) {
        const std::shared_ptr<M_HeroCache>& hero = entry.first;
        const CottageResources& resources = entry.second;
        HeroAvatar_InGrid* cell = addCell(ContainerResetHero.get(), hero);
        if (!cell) continue;
        if (C_HeroLH* tile = cell->tile.get()) {
            const engine::ObjRef<ZirariCottage> self = this;
            // The callback keeps its own copies of the hero pointer and the resources, because
            // `list` belongs to the reply handler and is gone by the time of a click.
            tile->SetCallback([self, hero, resources](std::shared_ptr<M_HeroCache>) {
                if (ZirariCottage* shown = self.get()) shown->showResetPreview(hero, resources);
            });
        }
        listHeroResetGrid.emplace_back(cell);
    }
    if (!tutorial) clickFirst(listHeroResetGrid);
    // Comes last because it searches the finished cells.
    TuTResetHero();
}

void ZirariCottage::showResetPreview(const std::shared_ptr<M_HeroCache>& hero,
                                     const CottageResources& resources) {
    if (C_HeroLH* tile = HeroReset.get()) tile->Set(hero, false);
    emptyChildren(ContainerRewardResetHero);
    for (const auto& resource : resources)
        if (rewardPrf* icon = makeIcon(ItemPref, ContainerRewardResetHero.get()))
            drawResource(*icon, resource);
    scrollToTop(scrollReset);
    if (engine::Button* reset = BtnReset.get()) {
        // Each preview adds a listener to the same button; without this a press would also run
        // those of the heroes looked at before, and the last one to run would decide which hero is
        // reset.
        reset->onClick().removeAll();
        const engine::ObjRef<ZirariCottage> self = this;
        reset->onClick().add([self, hero, resources] {
            ZirariCottage* shown = self.get();
            if (!shown) return;
            // Stored at the press on reset and not at the preview, so looking at another hero does
            // not change them. OnConfirmResetNotice() sends this hero's hash and HandleResetHero()
            // shows these refunds.
            shown->listRewardResetCache = resources;
            shown->HeroResetCache = hero;
            setShown(shown->NoticeReset, true);
            if (shown->isTutorial()) shown->pointHand(shown->BtnConfirmNoticeRefresh.get());
        });
    }
    for (const auto& cell : listHeroResetGrid) {
        HeroAvatar_InGrid* shown = cell.get();
        if (!shown) continue;
        C_HeroLH* tile = shown->tile.get();
        // Selection is single on this tab: the cell whose tile holds this very record is lit and
        // any other lit cell is turned off. Setting the state, not flipping it, keeps a second
        // click on the same hero harmless.
        if (tile && tile->hero == hero)
            shown->ChangeSelected();
        else if (shown->isSelected)
            shown->ChangeUnSelected();
    }
}

void ZirariCottage::OnConfirmResetNotice() {
    if (isTutorial()) hideHand();
    if (HeroResetCache) ZirariCottageSendUtil::SendRequestResetHero(HeroResetCache->hash);
    // A reset changes what the retire list has to show, so that tab must ask for its list again.
    isSendRetire = false;
    showSpinner();
    setShown(NoticeReset, false);
}

void ZirariCottage::OnCloseResetNotice() {
    setShown(NoticeReset, false);
}

void ZirariCottage::HandleResetHero() {
    hideSpinner();
    if (GameManager::instance) {
        const engine::ObjRef<ZirariCottage> self = this;
        GameManager::instance->showRewardPrf(
            rewardList(listRewardResetCache), nullptr,
            [self] {
                if (ZirariCottage* shown = self.get()) shown->onRewardClosedAfterReset();
            },
            false, false);
    }
    // The popup was given its own list of pointers, so clearing this one does not empty it.
    listRewardResetCache.clear();
    const std::shared_ptr<M_HeroCache> hero = HeroResetCache;
    if (!hero) return;
    // Matched by hash, which still fits when a rebuilt list holds new record objects for the same
    // hero.
    const auto found =
        std::find_if(listHeroResetGrid.begin(), listHeroResetGrid.end(), [&](const auto& cell) {
            HeroAvatar_InGrid* shown = cell.get();
            C_HeroLH* tile = shown ? shown->tile.get() : nullptr;
            return tile && tile->hero && tile->hero->hash == hero->hash;
        });
    if (found != listHeroResetGrid.end()) {
        if (HeroAvatar_InGrid* shown = found->get()) engine::DestroyImmediate(shown->gameObject());
        listHeroResetGrid.erase(found);
    }
    // Clicking the new first cell moves the preview and the reset button away from the hero that
    // was just reset.
    if (listHeroResetGrid.empty())
        setShown(ContentResetHero, false);
    else
        clickFirst(listHeroResetGrid);
    scrollToTop(scrollReset);
    // The record in the list was parsed from the reply; the change has to reach the one
    // CacheManager holds, so that is looked up by hash. A hero missing there is skipped.
    cacheModified_Reset(CacheManager::Heros.Get(hero->hash));
    CacheManager::Heros.CheckBlessingLevel();
}

// Repeats the reset on the local record. Items are unequipped before the list naming them is
// cleared, and the power is computed last, from the bare hero at its new level. A blessed hero
// keeps its current level: with level 120 and oldLevel 80, only oldLevel drops to 1, while an
// unblessed hero at 80 goes to level 1.
void ZirariCottage::cacheModified_Reset(const std::shared_ptr<M_HeroCache>& hero) {
    if (!hero) return;
    for (const auto& item : hero->getListItem())
        if (item) item->unEquipFromHero(true);
    hero->listItem.clear();
    if (hero->blessing)
        hero->oldLevel = 1;
    else
        hero->level = 1;
    hero->calcPower();
}

// The next tutorial dialogue waits for the reward popup to close, so the two do not overlap.
void ZirariCottage::onRewardClosedAfterReset() {
    if (!isTutorial()) return;
    hideHand();
    showTutorialDialogue(1);
}

// ---- Retire -----------------------------------------------------------------------------

void ZirariCottage::clearRetirePreview() {
    // Icons and both maps go together: one map holds the amounts and items, the other their icons
    // under the same keys, and addToPreview() counts on a summed money id having its icon entry.
    emptyChildren(ContainerRewardRetiretHero);
    dicsRewardRetireCache.clear();
    dicsPrefabRetireCache.clear();
}

void ZirariCottage::HandleLoadSceneRetire(bool isAuto, std::int32_t count,
                                          const CottageHeroList& list) {
    hideSpinner();
    if (TutorialManage::instance) TutorialManage::instance->Hand_Hide();
    // The state from the answer is stored and the toggle brought in line with it. OnBackScene()
    // later compares the two to see whether the player changed the switch.
    isAutoRetire = isAuto;
    countHero = count;
    ChangeTab* toggle = scriptActiveAuto.get();
    if (toggle && toggle->isActive != isAutoRetire) toggle->ChangePhase();

    // Cells, preview, chosen hashes and count are cleared as one; a count left over from before
    // would let fewer than kMaxSelected heroes be picked.
    clearCells(listHeroRetireGrid);
    emptyChildren(ContainerRetireHero);
    clearRetirePreview();
    listRetireHeroCache.clear();
    numberSelectHeroRetire = 0;
    for (const auto& entry : list) {
        const std::shared_ptr<M_HeroCache>& hero = entry.first;
        const CottageResources& resources = entry.second;
        HeroAvatar_InGrid* cell = addCell(ContainerRetireHero.get(), hero);
        if (!cell) continue;
        // The callback has to flip this very cell, and holds it as an ObjRef because the cell can
        // be destroyed before the callback is.
        const engine::ObjRef<HeroAvatar_InGrid> cellRef = cell;
        if (C_HeroLH* tile = cell->tile.get()) {
            const engine::ObjRef<ZirariCottage> self = this;
            tile->SetCallback([self, hero, resources, cellRef](std::shared_ptr<M_HeroCache>) {
                if (ZirariCottage* shown = self.get())
                    shown->toggleRetire(hero, resources, cellRef);
            });
        }
        listHeroRetireGrid.push_back(cellRef);
    }
    writeHeroCount();
    // Has to come before the first click, which turns the button on again when it selects a hero;
    // the other way round the button would end up off with a hero chosen.
    setRetireEnabled(false);
    clickFirst(listHeroRetireGrid);
    if (!isTutorial()) return;
    // With no hero to retire there is nothing to point at, so the tutorial goes straight to its
    // last step.
    if (listHeroRetireGrid.empty())
        showTutorialDialogue(kLastTutorialStep);
    else if (engine::Button* button = BtnAutoSelect.get())
        pointHand(button->gameObject());
}

// Takes one hero into the retirement or out of it. The cap blocks only selecting: with
// kMaxSelected chosen, a press on an unselected cell does nothing, while a press on a selected one
// still frees a place. The cell's flag, the count, the hash list and the preview describe the same
// choice and must change together.
void ZirariCottage::toggleRetire(const std::shared_ptr<M_HeroCache>& hero,
                                 const CottageResources& resources,
                                 const engine::ObjRef<HeroAvatar_InGrid>& cellRef) {
    HeroAvatar_InGrid* cell = cellRef.get();
    if (!cell) return;
    if (!cell->isSelected && numberSelectHeroRetire + 1 > kMaxSelected) return;
    cell->OnClick();
    // The cell is flipped already but the hash list is not updated until below, so empty here
    // means this is the first hero chosen and the sums start from nothing.
    if (listRetireHeroCache.empty()) {
        dicsRewardRetireCache.clear();
        dicsPrefabRetireCache.clear();
        setRetireEnabled(false);
    }
    if (cell->isSelected) {
        ++numberSelectHeroRetire;
        listRetireHeroCache.push_back(hero->hash);
        setRetireEnabled(true);
        addToPreview(resources);
    } else {
        --numberSelectHeroRetire;
        std::erase(listRetireHeroCache, hero->hash);
        if (listRetireHeroCache.empty()) setRetireEnabled(false);
        dropFromPreview(resources);
    }
    if (engine::ScrollRect* preview = scrollRetirePreview.get())
        preview->setHorizontalNormalizedPosition(0.0f);
}

// Adds one hero's refunds to the preview. Money is summed per id on a single icon, so 100 and then
// 50 of the same id show as one 150. Equipment gets an icon for each item, keyed by its hash.
// Other kinds, heroes among them, are not previewed.
void ZirariCottage::addToPreview(const CottageResources& resources) {
    for (const auto& resource : resources) {
        switch (RepresentManager::fromID(std::dynamic_pointer_cast<I_ID>(resource)->getId())) {
            case Represent::MONEY: {
                const auto money = std::static_pointer_cast<M_ItemRes>(resource);
                const auto summed = dicsRewardRetireCache.find(money->id);
                if (summed != dicsRewardRetireCache.end()) {
                    summed->second->amount += money->amount;
                    if (rewardPrf* icon = dicsPrefabRetireCache[money->id].get())
                        icon->UpdateUI(static_cast<const M_ItemRes&>(*summed->second));
                    break;
                }
                // The running sum needs a record of its own: adding to `money` would change the
                // amount the tile's callback still holds, which dropFromPreview() subtracts later.
                auto record = std::make_shared<M_ItemRes>();
                record->id = money->id;
                record->amount = money->amount;
                rewardPrf* icon = makeIcon(ItemPref, ContainerRewardRetiretHero.get());
                if (icon) icon->UpdateUI(*record);
                dicsRewardRetireCache[money->id] = record;
                dicsPrefabRetireCache[money->id] = icon;
                break;
            }
            case Represent::WEAPON: {
                const auto item = std::static_pointer_cast<M_ItemCache>(resource);
                rewardPrf* icon = makeIcon(ItemPref, ContainerRewardRetiretHero.get());
                if (icon) icon->setWeapon(item, false);
                dicsRewardRetireCache[item->hash] = item->Clone();
                dicsPrefabRetireCache[item->hash] = icon;
                break;
            }
            default:
                break;
        }
    }
}

// Undoes addToPreview() for the same resources, so the two must treat each kind alike. From a sum
// of 150, taking out a hero worth 50 leaves 100 and redraws the icon; taking out the one worth 100
// as well reaches 0 and removes the icon and both entries.
void ZirariCottage::dropFromPreview(const CottageResources& resources) {
    const auto drop = [this](const std::string& key) {
        // The icon is destroyed first, since the map entry is the way to reach it. An unknown key
        // makes an empty entry here, which the erase below removes again.
        if (rewardPrf* icon = dicsPrefabRetireCache[key].get())
            engine::DestroyImmediate(icon->gameObject());
        dicsPrefabRetireCache.erase(key);
        dicsRewardRetireCache.erase(key);
    };
    for (const auto& resource : resources) {
        switch (RepresentManager::fromID(std::dynamic_pointer_cast<I_ID>(resource)->getId())) {
            case Represent::MONEY: {
                const auto money = std::static_pointer_cast<M_ItemRes>(resource);
                const auto summed = dicsRewardRetireCache.find(money->id);
                if (summed == dicsRewardRetireCache.end()) break;
                summed->second->amount -= money->amount;
                if (summed->second->amount <= 0) {
                    drop(money->id);
                } else if (rewardPrf* icon = dicsPrefabRetireCache[money->id].get()) {
                    icon->UpdateUI(static_cast<const M_ItemRes&>(*summed->second));
                }
                break;
            }
            case Represent::WEAPON:
                drop(std::static_pointer_cast<M_ItemCache>(resource)->hash);
                break;
            default:
                break;
        }
    }
}

// Goes through each cell's button so that toggleRetire() applies the cap: once kMaxSelected are
// chosen, the remaining clicks change nothing. Selected cells are passed over because a click
// would deselect them.
void ZirariCottage::OnAutoSelect() {
    for (const auto& cell : listHeroRetireGrid) {
        HeroAvatar_InGrid* shown = cell.get();
        if (shown && !shown->isSelected)
            if (engine::Button* button = shown->button.get()) button->onClick().invoke();
    }
    if (isTutorial() && !listHeroRetireGrid.empty())
        if (engine::Button* retire = BtnRetire.get()) pointHand(retire->gameObject());
}

void ZirariCottage::OnRetire() {
    if (listRetireHeroCache.empty()) return;
    // The hashes are kept for the answer, which brings only the refunds, so HandleRetireHero() can
    // tell which heroes went. The live choice is cleared right after sending, and a second press
    // then stops at the empty check above.
    listTmp = listRetireHeroCache;
    ZirariCottageSendUtil::SendRequestRetiretHero(listRetireHeroCache);
    listRetireHeroCache.clear();
    numberSelectHeroRetire = 0;
    isSendReset = false;
    showSpinner();
    if (isTutorial()) hideHand();
}

void ZirariCottage::HandleRetireHero(const CottageResources& rewards,
                                     const std::vector<std::shared_ptr<M_ItemCache>>& equipment) {
    if (GameManager::instance) {
        const engine::ObjRef<ZirariCottage> self = this;
        GameManager::instance->showRewardPrf(
            rewardList(rewards), nullptr,
            [self] {
                if (ZirariCottage* shown = self.get()) shown->onRewardClosedAfterRetire();
            },
            false, false);
    }
    hideSpinner();
    clearRetirePreview();
    for (const std::string& hash : listTmp) {
        const auto found = std::find_if(listHeroRetireGrid.begin(), listHeroRetireGrid.end(),
                                        [&](const auto& cell) {
                                            HeroAvatar_InGrid* shown = cell.get();
                                            C_HeroLH* tile = shown ? shown->tile.get() : nullptr;
                                            return tile && tile->hero && tile->hero->hash == hash;
                                        });
        if (found == listHeroRetireGrid.end()) continue;
        if (const auto owned = CacheManager::Heros.Get(hash)) {
            // Worn items go back to the bag before the hero leaves the roster.
            for (const auto& item : owned->getListItem())
                if (item) item->unEquipFromHero(true);
            owned->listItem.clear();
            CacheManager::Heros.Remove(owned);
        }
        // The object is destroyed before the erase, which drops the reference to it and makes
        // `found` invalid.
        if (HeroAvatar_InGrid* shown = found->get()) engine::DestroyImmediate(shown->gameObject());
        listHeroRetireGrid.erase(found);
    }
    // Leftover highlights have to go before the click below: toggleRetire() would deselect a cell
    // that is still lit, taking the count, already 0 since OnRetire(), to -1.
    for (const auto& cell : listHeroRetireGrid)
        if (HeroAvatar_InGrid* shown = cell.get(); shown && shown->isSelected)
            shown->ChangeUnSelected();
    if (listHeroRetireGrid.empty())
        setRetireEnabled(false);
    else
        clickFirst(listHeroRetireGrid);
    // The total falls by the number of heroes sent: with 40 before and 3 retired, the text ends in
    // "/37".
    countHero -= static_cast<std::int32_t>(listTmp.size());
    writeHeroCount();
    scrollToTop(scrollRetire);
    for (const auto& item : equipment) {
        // The hash decides: an item already in the cache is updated and a new one added, so
        // returned gear does not get a second entry.
        if (CacheManager::Equips.Get(item->hash))
            CacheManager::Equips.Update(item);
        else
            CacheManager::Equips.Add(item);
    }
    // Comes after the retired heroes have left the roster, so the check does not see them.
    CacheManager::Heros.CheckBlessingLevel();
}

void ZirariCottage::onRewardClosedAfterRetire() {
    if (!isTutorial()) return;
    hideHand();
    // While heroes are left the hand goes back to auto-select for another round; an empty list
    // ends with the last dialogue.
    if (listHeroRetireGrid.empty())
        showTutorialDialogue(kLastTutorialStep);
    else if (engine::Button* button = BtnAutoSelect.get())
        pointHand(button->gameObject());
}

// ---- Leaving, store, switch and tutorial ------------------------------------------------

void ZirariCottage::OnBackScene() {
    // With both flags cleared, the next visit asks for new lists. The reset cells are left in
    // place here and go when handleLoadSceneReset() empties their container.
    isSendReset = false;
    isSendRetire = false;
    emptyChildren(ContainerRewardResetHero);
    clearCells(listHeroRetireGrid);
    clearRetirePreview();
    listRetireHeroCache.clear();
    numberSelectHeroRetire = 0;
    const ChangeTab* toggle = scriptActiveAuto.get();
    // The switch is sent on leaving, and only when it ends up different from the last known state,
    // so turning it on and off again sends nothing. The new state is taken over at once, without
    // waiting for the answer.
    if (toggle && toggle->isActive != isAutoRetire) {
        ZirariCottageSendUtil::SendRequestSwitchAuto();
        isAutoRetire = toggle->isActive;
    }
    if (UiManager::instance) UiManager::instance->showZirariCottage(false);
}

void ZirariCottage::OnGoToStore() {
    if (!UiManager::instance) return;
    UiManager::instance->HideZirariCottage();
    UiManager::instance->showMyrtleShop(true);
}

// The step is relative: on adds kSwitchShift and off takes it back. The two events must therefore
// alternate, or the switch drifts from its place.
void ZirariCottage::moveSwitch(float dx) {
    const ChangeTab* toggle = scriptActiveAuto.get();
    if (!toggle) return;
    engine::Transform* knob = toggle->transform();
    engine::Vec3 at = knob->localPosition();
    at.x += dx;
    knob->setLocalPosition(at);
}

void ZirariCottage::TuTResetHero() {
    if (!isTutorial()) return;
    TutorialManage& tutorial = *TutorialManage::instance;
    // Set before the search, because the fallback at the end reads currentIndex to choose its
    // dialogue.
    tutorial.curTUT = kTutorial;
    tutorial.currentIndex = 1;
    for (const auto& cell : listHeroResetGrid) {
        HeroAvatar_InGrid* shown = cell.get();
        C_HeroLH* tile = shown ? shown->tile.get() : nullptr;
        // The lesson is tied to the hero of this name and the first match ends the search. When no
        // cell has it, the hand is hidden and dialogue 1 is shown instead.
        if (!tile || !tile->hero || tile->hero->name != "Erik") continue;
        pointHand(shown->gameObject());
        if (engine::Button* button = shown->button.get()) {
            const engine::ObjRef<ZirariCottage> self = this;
            // Works beside the cell's own listener: that one fills the preview through the tile,
            // while this one reveals the content that handleLoadSceneReset() left alone and moves
            // the hand on to the reset button.
            button->onClick().add([self] {
                ZirariCottage* cottage = self.get();
                if (!cottage) return;
                setShown(cottage->ContentResetHero, true);
                cottage->hideHand();
                if (engine::Button* reset = cottage->BtnReset.get())
                    cottage->pointHand(reset->gameObject());
            });
        }
        return;
    }
    hideHand();
    showTutorialDialogue(tutorial.currentIndex);
}

void ZirariCottage::showTutorialDialogue(std::int32_t index) {
    TutorialManage* tutorial = TutorialManage::instance;
    if (!tutorial) return;
    // The index is stored first because the two calls after it are given no index of their own.
    tutorial->currentIndex = index;
    tutorial->showDialoguePixie(true, true);
    tutorial->setPixieDiaLogue();
}

// A null target is ignored, so callers may pass what an ObjRef gives them without testing it.
void ZirariCottage::pointHand(engine::GameObject* at) {
    if (TutorialManage::instance && at)
        TutorialManage::instance->ShowHandTut(at, std::span<engine::GameObject* const>{});
}

void ZirariCottage::hideHand() {
    if (TutorialManage::instance) TutorialManage::instance->Hand_Hide();
}
