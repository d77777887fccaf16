// The equipment enhancement panel.

#include "items/equipment/UpgradeItemBox.h"

#include <algorithm>
#include <utility>

#include "connection/LoadingManager.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "data/ConfigLookup.h"
#include "data/GameManagerTables.h"
#include "data/QuickFunction.h"
#include "heroes/HeroAcademy.h"
#include "heroes/statBoxPrf.h"
#include "items/BagSendUtil.h"
#include "items/ItemPrefab.h"
#include "items/ItemSpecial.h"
#include "items/M_Item.h"
#include "items/UpgradeBoxLink.h"
#include "items/blacksmith/BlacksmithWidgets.h"
#include "items/equipment/ItemsInfo.h"
#include "items/equipment/PanelWidgets.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/SoundManagers.h"
#include "shell/UiBuild.h"

// Feeds offered equipment and hammers into the item held by ItemsInfo and previews the grade,
// power and attributes this would give. Opening the panel takes that item as target and requests
// an offer; setData turns the offer into tiles, whose taps come back through the UpgradeBoxLink
// hooks and end in pick. The running total currentItemExp drives the preview, so setData must run
// before any picking. Confirming applies the result at once and keeps a snapshot in pending:
// addHammer drops the snapshot, while upgradeRefused uses it to undo the change.
UpgradeItemBox* UpgradeItemBox::instance = nullptr;

namespace {

constexpr auto kNoBadge = static_cast<std::int32_t>(C_Enum::NotiType::Default);

// Grade 3 gives the translated term followed by ": 3". The label is built on each call, so it
// follows whatever Translate returns at that moment.
std::string gradeText(std::int32_t grade) {
    return GameManager::Translate(UpgradeItemBox::kGradeTerm) + ": " + std::to_string(grade);
}

/// The value of an attribute at a level of the table, cut to a whole number; 0 when absent.
std::int32_t valueAt(const M_Item& table, std::int32_t level, std::int32_t id) {
    const M_ItemLv* atLevel = table.ExpNeedByLv.find(level);
    const float* value = atLevel ? atLevel->AttrValueById.find(id) : nullptr;
    return value ? static_cast<std::int32_t>(*value) : 0;
}

/// A fodder tile's tap picks one more unit; its pick overlay's corner button takes one back.
template <class Tile>
void bindPicking(Tile& tile) {
    // Shared by both tile kinds, which need gameObject, pickNode, PickForUpgrade and unPickBtn.
    // The tap button is created when the tile has none.
    engine::GameObject* object = tile.gameObject();
    auto* tap = object->template getComponent<engine::Button>();
    if (!tap) tap = object->template addComponent<engine::Button>();
    // Listeners the tile already carried are dropped, so a tap here does nothing but pick, and one
    // tap counts one unit.
    tap->onClick().removeAll();
    // The callbacks hold an ObjRef rather than the tile itself, so a tap delivered after the tile
    // is gone finds null and does nothing.
    const engine::ObjRef<Tile> self = &tile;
    tap->onClick().add([self] {
        if (Tile* shown = self.get()) shown->PickForUpgrade();
    });
    engine::GameObject* overlay = tile.pickNode.get();
    // A tile without a pick overlay can still be picked from; it just gets no button for taking a
    // unit back.
    if (!overlay) return;
    engine::Button* back =
        ui_build::termButton(overlay->transform(), "Unpick",
                             ui_build::at({1.0f, 1.0f}, {-24.0f, -24.0f}, {44.0f, 44.0f}), "-");
    back->onClick().add([self] {
        if (Tile* shown = self.get()) shown->unPickBtn();
    });
}

}  // namespace

// ---- Life ---------------------------------------------------------------------------------

void UpgradeItemBox::Awake() {
    // The first panel to wake owns both the instance pointer and the hooks; a second one leaves
    // them untouched.
    if (instance) return;
    instance = this;
    UpgradeBoxLink& link = UpgradeBoxLink::hooks();
    // The hooks live in a shared object that can outlast this panel, so they go through an ObjRef:
    // with the panel gone the queries answer false and the notifications do nothing.
    const engine::ObjRef<UpgradeItemBox> self = this;
    link.checkEnoughExp = [self] { return self && self->checkEnoughExp(); };
    link.getListHash = [self](const std::shared_ptr<M_ItemCache>& item, std::int32_t count) {
        if (UpgradeItemBox* box = self.get()) box->getListHash(item, count);
    };
    link.getListHammer = [self](const M_ItemSpecial& hammer, std::int32_t count) {
        if (UpgradeItemBox* box = self.get()) box->getListHammer(hammer, count);
    };
    link.deleteItem = [self](const std::string& hash) {
        if (UpgradeItemBox* box = self.get()) box->deleteItem(hash);
    };
    link.deleteHammer = [self](const std::string& id) {
        if (UpgradeItemBox* box = self.get()) box->deleteHammer(id);
    };
    link.shown = [self] { return self && self->gameObject()->activeInHierarchy(); };
}

void UpgradeItemBox::OnDestroy() {
    // Without this test, destroying a second panel would clear the hooks of the one still in use.
    if (instance != this) return;
    instance = nullptr;
    UpgradeBoxLink::hooks() = {};
}

void UpgradeItemBox::OnEnable() {
    scrollToTop();
    // This shares the record held by ItemsInfo instead of copying it, so the level and experience
    // written to target on confirming show up there too.
    target = ItemsInfo::instance ? ItemsInfo::instance->m_Item : nullptr;
    if (!target) {
        engine::log::error("enhancement: no item shown");
        return;
    }
    if (ItemPrefab* tile = currentItem.get()) tile->setData(target, false, kNoBadge);
    // Tiles from an earlier offer go before the new request, since they belong to whatever item
    // was shown then.
    clearFodder();
    QuickFunction::checkCall(this, &UpgradeItemBox::requestOffer);
    ui_build::setText(gradeOld, gradeText(target->lv));
    // The next grade is capped: with kTopGrade at 10, an item at 9 shows 10 and an item at 10
    // still shows 10.
    ui_build::setText(gradeNew, gradeText(std::min(target->lv + 1, kTopGrade)));
}

void UpgradeItemBox::OnDisable() {
    // Picks left over here would be sent by confirmBtn at the next opening, possibly for another
    // item. currentItemExp needs no reset because setData overwrites it.
    listHash.clear();
    listHammer.clear();
    clearFodder();
}

// Reads target without a check, so callers must make sure an item is set. The loading icon shown
// here is hidden by setData once the tiles are built.
void UpgradeItemBox::requestOffer() {
    if (LoadingManager* loading = LoadingManager::Instance) loading->Show(TypeLoading::LoadingIcon);
    BagSendUtil::RequetsUpgradeItemInfo(target->hash);
}

// ---- Experience ---------------------------------------------------------------------------

const M_Item* UpgradeItemBox::table() const {
    // Null when there is no target, no loaded tables or no entry for the item's id. The methods
    // below each handle that null, so a missing table gives fallback values.
    const GameManagerTables* tables = GameManagerTables::instance;
    return target && tables ? config_lookup::find(tables->ListItemLvDic, target->id) : nullptr;
}

std::int32_t UpgradeItemBox::LevelToExp(std::int32_t level) const {
    // Reads currentItemExp as the experience inside the level, which is what setData stores just
    // before calling this. Without a table the value comes back unchanged.
    const M_Item* levels = table();
    return levels ? item_exp::levelToExp(*levels, currentItemExp, level) : currentItemExp;
}

// The inverse direction: takes an accumulated total and gives the level reached plus the remainder
// inside it, which updateProgress shows on the bar.
item_exp::Reached UpgradeItemBox::ExpToLevel(std::int32_t total) const {
    const M_Item* levels = table();
    return levels ? item_exp::expToLevel(*levels, total) : item_exp::Reached{};
}

std::int32_t UpgradeItemBox::getAmountExp(std::int32_t level) const {
    const M_Item* levels = table();
    return levels ? item_exp::amountExp(*levels, level) : 0;
}

// Compares the running total, current picks included, with the amount for the table's highest
// level. It backs the checkEnoughExp hook and answers false without a table.
bool UpgradeItemBox::checkEnoughExp() const {
    const M_Item* levels = table();
    return levels && currentItemExp >= item_exp::amountExp(*levels, levels->maxLv);
}

std::int32_t UpgradeItemBox::expOfHammer(const std::string& id) {
    const GameManagerTables* tables = GameManagerTables::instance;
    const M_ItemSpecial* kind =
        tables ? config_lookup::find(tables->ConfigItemSpecialDic, id) : nullptr;
    // An unknown id is logged and counts as 0, so its units are still picked but add no
    // experience.
    if (!kind) engine::log::error("enhancement: no material kind ", id);
    return kind ? kind->expFis : 0;
}

// ---- The offer ----------------------------------------------------------------------------

void UpgradeItemBox::setData(std::int32_t expInside, const Items& items,
                             const std::vector<M_ItemSpecial>& hammers) {
    if (!target) return;
    const M_Item* levels = table();
    const M_Item* kind = target->getBaseInfo();
    ui_build::setText(itemName, kind ? kind->name : target->id);
    ui_build::setText(power, C_Util::formatMoneyByText(target->power));
    // For now this holds the experience inside the current level; the last line of the method
    // converts it to the accumulated total that picking works with.
    currentItemExp = expInside;
    // Forgetting the previewed level makes the next updateProgress redraw power, grade and
    // attributes even if the level is the same as before.
    previewLevel = kNoPreview;
    const std::int32_t need = levels ? item_exp::expNeedOf(*levels, target->lv) : 0;
    showBar(expInside, need);
    showStats(target->lv, std::min(target->lv + 1, kTopGrade));

    clearFodder();
    for (const M_ItemSpecial& hammer : hammers) addHammerTile(hammer);
    // Sorted by star, then level, both ascending: star 2 level 5 comes before star 3 level 1, and
    // equal items keep the offer's order. The entries are dereferenced, so none may be null.
    // autoSelect walks the tiles in this order and so uses up low-star items first.
    Items ordered = items;
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a->star != b->star ? a->star < b->star : a->lv < b->lv;
    });
    for (const auto& item : ordered) {
        engine::GameObject* made = engine::Instantiate(itemPrf, fodderGrid.get());
        auto* tile = made ? made->getComponent<ItemPrefab>() : nullptr;
        if (!tile) continue;
        tile->setData(item, true, kNoBadge);
        bindPicking(*tile);
        listEquip.emplace_back(tile);
        // Gathers the gems socketed in the offered items so that gemOf can find them by hash;
        // ListNgoc must not be null.
        listGem.insert(listGem.end(), item->ListNgoc->begin(), item->ListNgoc->end());
    }
    if (LoadingManager* loading = LoadingManager::Instance) loading->Hide();
    // LevelToExp reads currentItemExp as its input, so this has to follow the assignment of
    // expInside. From here on the member is a total, comparable with getAmountExp and accepted by
    // ExpToLevel.
    currentItemExp = LevelToExp(target->lv);
}

ItemSpecial* UpgradeItemBox::addHammerTile(const M_ItemSpecial& hammer) {
    engine::GameObject* made = engine::Instantiate(hammerPrf, fodderGrid.get());
    auto* tile = made ? made->getComponent<ItemSpecial>() : nullptr;
    // Null tells the caller that no tile was made and that nothing was added to Hammers.
    if (!tile) return nullptr;
    tile->SetDataItem(hammer, false);
    bindPicking(*tile);
    Hammers.emplace_back(tile);
    return tile;
}

// Removes tiles and gems but leaves listHash and listHammer alone; a caller that also wants the
// picks gone must clear those itself.
void UpgradeItemBox::clearFodder() {
    // Taken out first: a tile going away tells the box, which edits these lists.
    const auto equipTiles = std::exchange(listEquip, {});
    const auto hammerTiles = std::exchange(Hammers, {});
    for (const auto& tile : equipTiles)
        if (ItemPrefab* shown = tile.get()) engine::Destroy(shown->gameObject());
    for (const auto& tile : hammerTiles)
        if (ItemSpecial* shown = tile.get()) engine::Destroy(shown->gameObject());
    listGem.clear();
}

// Searches the gems of the current offer and returns null when none matches. Gems stay findable
// after deleteItem drops their item's tile, until clearFodder empties the list.
std::shared_ptr<M_GemCache> UpgradeItemBox::gemOf(const std::string& hash) const {
    const auto found = std::find_if(listGem.begin(), listGem.end(),
                                    [&hash](const auto& gem) { return gem->hash == hash; });
    return found == listGem.end() ? nullptr : *found;
}

void UpgradeItemBox::deleteItem(const std::string& hash) {
    // Drops the reference without destroying the tile, and sweeps out references whose tile is
    // already gone.
    std::erase_if(listEquip, [&hash](const engine::ObjRef<ItemPrefab>& tile) {
        const ItemPrefab* shown = tile.get();
        return !shown || (shown->m_ItemCache && shown->m_ItemCache->hash == hash);
    });
}

void UpgradeItemBox::deleteHammer(const std::string& id) {
    std::erase_if(Hammers, [&id](const engine::ObjRef<ItemSpecial>& tile) {
        const ItemSpecial* shown = tile.get();
        return !shown || (shown->ItSpecial && shown->ItSpecial->id == id);
    });
}

// ---- Picking and the preview ----------------------------------------------------------------

void UpgradeItemBox::pick(std::map<std::string, std::int32_t>& picks, const std::string& key,
                          std::int32_t count, std::int32_t unitExp) {
    // `count` is the tile's new count, not a difference. With 30 experience per unit, counts 1, 2,
    // 1, 0 change the total by +30, +30, -30, -30 and leave it where it began. Once a key is
    // stored, a call moves the total by a single unit, so counts must change one step at a time;
    // only a first pick may start above 1.
    const auto stored = picks.find(key);
    if (count == 0) {
        if (stored != picks.end()) picks.erase(stored);
        currentItemExp -= unitExp;
    } else if (stored != picks.end()) {
        currentItemExp += count > stored->second ? unitExp : -unitExp;
        stored->second = count;
    } else {
        picks.emplace(key, count);
        currentItemExp += count * unitExp;
    }
    updateProgress(currentItemExp);
}

void UpgradeItemBox::getListHash(const std::shared_ptr<M_ItemCache>& item, std::int32_t count) {
    // One unit is worth the item's own exp value, and its hash is the key confirmBtn later sends.
    if (item) pick(listHash, item->hash, count, item->exp);
}

void UpgradeItemBox::getListHammer(const M_ItemSpecial& hammer, std::int32_t count) {
    pick(listHammer, hammer.id, count, expOfHammer(hammer.id));
}

void UpgradeItemBox::updateProgress(std::int32_t total) {
    if (!target) return;
    const M_Item* levels = table();
    const item_exp::Reached reached = ExpToLevel(total);
    // Power, grade and rows follow the level alone: redrawn only when it changes.
    if (reached.level != previewLevel) {
        previewLevel = reached.level;
        // Power is worked out on a clone, so previewing leaves the real item unchanged until
        // confirmBtn.
        const std::shared_ptr<M_ItemCache> preview = target->clone();
        preview->lv = reached.level;
        preview->calcPower();
        ui_build::setText(power, C_Util::formatMoneyByText(preview->power));
        ui_build::setText(gradeNew, gradeText(std::min(reached.level + 1, kTopGrade)));
        showStats(target->lv, std::min(reached.level + 1, kTopGrade));
    }
    // At the top grade the bar uses the requirement of the grade below: with kTopGrade at 10,
    // reaching 10 shows the need of level 9.
    const std::int32_t shownLevel = reached.level >= kTopGrade ? kTopGrade - 1 : reached.level;
    showBar(reached.remainder, levels ? item_exp::expNeedOf(*levels, shownLevel) : 0);
}

void UpgradeItemBox::showBar(std::int32_t inside, std::int32_t need) {
    if (engine::Image* bar = expProgress.get()) bar->setFillAmount(item_exp::fill(inside, need));
    ui_build::setText(progressTxt, std::to_string(inside) + "/" + std::to_string(need));
}

void UpgradeItemBox::showStats(std::int32_t from, std::int32_t to) {
    const M_Item* levels = table();
    const M_ItemLv* atLevel = levels ? levels->ExpNeedByLv.find(from) : nullptr;
    const std::size_t count = atLevel ? atLevel->AttrValueById.size() : 0;
    // Rows are kept and reused between calls; dead references go first so that they don't count
    // towards the number needed.
    std::erase_if(statRows, [](const engine::ObjRef<statBoxPrf>& row) { return !row.alive(); });
    engine::GameObject* parent = attrNode.get();
    while (parent && statRows.size() < count) {
        engine::GameObject* made = engine::Instantiate(attrPrf, parent->transform());
        auto* row = made ? made->getComponent<statBoxPrf>() : nullptr;
        // Stops when a row can't be made; otherwise the list would stay short and the loop would
        // not end.
        if (!row) break;
        statRows.emplace_back(row);
    }
    for (std::size_t i = 0; i < statRows.size(); ++i) {
        statBoxPrf* row = statRows[i].get();
        if (!row) continue;
        // Surplus rows are hidden, not destroyed: with five rows and three attributes, the last
        // two are switched off and wait for an item with more.
        row->gameObject()->setActive(i < count);
        if (i >= count) continue;
        // Safe to dereference because a nonzero count requires both the table and its entry for
        // `from`. An attribute missing at `to` shows as 0.
        const std::int32_t id = atLevel->AttrValueById.entryAt(i).first;
        row->setData(id, valueAt(*levels, from, id), valueAt(*levels, to, id));
    }
}

void UpgradeItemBox::showGrades(std::int32_t reached) {
    ui_build::setText(gradeOld, gradeText(reached));
    ui_build::setText(gradeNew, gradeText(std::min(reached + 1, kTopGrade)));
}

void UpgradeItemBox::scrollToTop() {
    // A vertical position of 1 is the top of the scroll range and 0 the bottom.
    if (engine::ScrollRect* list = itemNode.get()) list->setNormalizedPosition({0.0f, 1.0f});
}

// ---- Enhancing ----------------------------------------------------------------------------

void UpgradeItemBox::confirmBtn() {
    if (!target) return;
    if (listHash.empty() && listHammer.empty()) {
        // The button stays live with nothing picked; say what it needs instead of ignoring it.
        if (GameManager::instance)
            GameManager::instance->showNoti(GameManager::Translate(kPickFirst), true);
        return;
    }
    // Level and experience are saved before anything changes, because upgradeRefused needs the old
    // values.
    Applied applied{target->lv, target->exp, {}};
    std::vector<BagSendUtil::Count> items;
    std::vector<BagSendUtil::Count> hammers;
    const auto equipTiles = listEquip;  // tiles leave the list as they go
    for (const auto& [hash, units] : listHash) {
        items.push_back({hash, units});
        for (const auto& held : equipTiles)
            if (ItemPrefab* tile = held.get();
                tile && tile->m_ItemCache && tile->m_ItemCache->hash == hash)
                tile->checkCount(units);
        const auto* bag = CacheManager::Equips.Dict();
        const std::shared_ptr<M_ItemCache> stored = bag ? bag->find(hash) : nullptr;
        if (!stored) {
            engine::log::error("enhancement: fed item ", hash, " is not in the bag");
            continue;
        }
        // The copy's amount is set to the picked units: feeding 2 of a stack of 5 passes a record
        // of 2 to Remove. The same copy is kept for upgradeRefused to add back. Setting the amount
        // on `stored` would alter the bag's own record.
        auto taken = std::static_pointer_cast<M_ItemCache>(stored->Clone());
        taken->amount = units;
        CacheManager::Equips.Remove(taken);
        applied.taken.push_back(std::move(taken));
    }
    const auto hammerTiles = Hammers;
    // Hammer units go into the request but not into the snapshot; after a refusal a visible panel
    // gets its hammer tiles back from a fresh offer.
    for (const auto& [id, units] : listHammer) {
        hammers.push_back({id, units});
        for (const auto& held : hammerTiles)
            if (ItemSpecial* tile = held.get();
                tile && tile->ItSpecial && tile->ItSpecial->id == id)
                tile->checkCount(units);
    }
    BagSendUtil::RequestUpgrageItem(items, hammers, target->hash);
    pending = std::move(applied);

    if (engine::Animator* effect = enhanceAnim.get()) effect->SetTrigger("PowerUp");
    if (SoundManagers* sounds = SoundManagers::Instance())
        sounds->PlaySound(QuickFunction::getSound(kSound), 1.0f);
    // The outcome is applied without waiting for the reply. It must be written before the
    // refreshes below, since the tile, grades, attributes and power calculations work from the
    // item.
    target->lv = ExpToLevel(currentItemExp).level;
    target->exp = currentItemExp;
    previewLevel = kNoPreview;
    if (ItemPrefab* tile = currentItem.get()) tile->setData(target, false, kNoBadge);
    showGrades(target->lv);
    showStats(target->lv, std::min(target->lv + 1, kTopGrade));
    if (ItemsInfo::instance) ItemsInfo::instance->reCaclItemPower();
    if (HeroAcademy::instance) HeroAcademy::instance->reCalcHeroPower();
    scrollToTop();
    // The picks are cleared once the request holds its own copy. currentItemExp stays as it is,
    // because the fed experience now belongs to the item and further picks build on it.
    listHash.clear();
    listHammer.clear();
    if (ItemsInfo::instance) {
        ItemsInfo::instance->updateCurrentItem(target, false);
        ItemsInfo::instance->redrawTiles();
    }
}

void UpgradeItemBox::autoSelect() {
    if (!target) return;
    const std::int32_t level = ExpToLevel(currentItemExp).level;
    // The goal is the amount for the level reached with the picks so far, so one press aims at
    // finishing that level, not at the maximum.
    const std::int32_t goal = getAmountExp(level);
    // Taps each tile while short of the goal; a tap that picks nothing more ends that tile.
    const auto tapAll = [this, goal](const auto& tiles, auto amountOf) {
        const auto held = tiles;  // a tap may change the list
        for (const auto& ref : held) {
            auto* tile = ref.get();
            if (!tile) continue;
            const auto amount = amountOf(*tile);
            // Progress shows up through currentItemExp, which pick changes during the tap. With a
            // goal of 100, a total of 40 and units worth 25, three taps give 115 and the loop
            // ends, even if the tile holds five.
            for (std::int64_t tap = 0; tap < amount && currentItemExp < goal; ++tap) {
                const std::int32_t before = tile->pickCount;
                tile->PickForUpgrade();
                if (tile->pickCount == before) break;
            }
        }
    };
    tapAll(Hammers, [](const ItemSpecial& tile) {
        return tile.ItSpecial ? tile.ItSpecial->amount : std::int64_t{0};
    });
    // Equipment is used only when the hammers fall short of the goal.
    if (currentItemExp < goal)
        tapAll(listEquip, [](const ItemPrefab& tile) {
            return tile.m_ItemCache ? tile.m_ItemCache->amount : std::int64_t{0};
        });
    const M_Item* levels = table();
    // `level` was taken before the tapping, so the notice means the item had already reached the
    // maximum when the button was pressed.
    if (levels && level == levels->maxLv && GameManager::instance)
        GameManager::instance->showNoti(kMaxLevel, false);
}

void UpgradeItemBox::addHammer(const std::vector<M_ItemSpecial>& hammers) {
    // With the snapshot gone, a later upgradeRefused has nothing to undo.
    pending.reset();
    for (const M_ItemSpecial& hammer : hammers) {
        const auto same = std::find_if(Hammers.begin(), Hammers.end(), [&](const auto& tile) {
            return tile && tile->ItSpecial && tile->ItSpecial->id == hammer.id;
        });
        if (same != Hammers.end()) {
            ItemSpecial* tile = same->get();
            // Amounts are merged into the existing tile: 3 held and 2 arriving show as 5. The sum
            // is made on a copy and handed to SetDataItem, which refreshes the tile.
            M_ItemSpecial grown = *tile->ItSpecial;
            grown.amount += hammer.amount;
            tile->SetDataItem(grown, false);
            continue;
        }
        if (ItemSpecial* tile = addHammerTile(hammer)) {
            tile->transform()->setAsFirstSibling();
            // addHammerTile appended the new tile; moving it to the front, A B C becoming C A B,
            // keeps the list in the same order as the grid.
            std::rotate(Hammers.begin(), Hammers.end() - 1, Hammers.end());
        }
    }
}

void UpgradeItemBox::upgradeRefused() {
    if (!pending) return;
    // The snapshot is moved out and cleared first, so a repeated refusal returns at the check
    // above instead of adding the items to the bag twice.
    const Applied applied = std::move(*pending);
    pending.reset();
    if (!target) return;
    target->lv = applied.level;
    target->exp = applied.exp;
    previewLevel = kNoPreview;
    for (const auto& taken : applied.taken) CacheManager::Equips.Add(taken);
    if (ItemsInfo::instance) {
        ItemsInfo::instance->reCaclItemPower();
        ItemsInfo::instance->updateCurrentItem(target, false);
        ItemsInfo::instance->redrawTiles();
    }
    if (HeroAcademy::instance) HeroAcademy::instance->reCalcHeroPower();
    if (ItemPrefab* tile = currentItem.get()) tile->setData(target, false, kNoBadge);
    showGrades(target->lv);
    // A hidden panel needs no new tiles, as OnEnable requests an offer when it next opens.
    if (!gameObject()->activeInHierarchy()) return;
    // The tiles on screen reflect the amounts after feeding, so they are replaced by a fresh
    // offer, which also makes setData reset the running total.
    clearFodder();
    requestOffer();
}

// ---- Template -----------------------------------------------------------------------------

engine::GameObject* UpgradeItemBox::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::child(nullptr, "UpgradeItemBox");
    // The panel is assembled and returned inactive, so whoever opens it decides when it starts;
    // OnEnable expects ItemsInfo to have an item by then.
    root->setActive(false);
    auto* panel = root->addComponent<UpgradeItemBox>();
    const engine::ObjRef<UpgradeItemBox> self = panel;
    // Wraps a member function as a button callback that checks the panel still exists before
    // calling it.
    const auto on = [self](void (UpgradeItemBox::*action)()) {
        return [self, action] {
            if (UpgradeItemBox* shown = self.get()) (shown->*action)();
        };
    };
    engine::Transform* box = ui_build::panel(root->transform(), "Panel",
                                             at({1.0f, 0.5f}, {-300.0f, 0.0f}, {580.0f, 680.0f}),
                                             {0.12f, 0.14f, 0.2f, 0.97f})
                                 ->transform();
    panel->enhanceAnim = root->addComponent<engine::Animator>();
    if (engine::GameObject* tile = engine::Instantiate("Prefabs/ItemPrefab", box)) {
        ui_build::place(*tile, box, at({0.0f, 1.0f}, {80.0f, -80.0f}, {120.0f, 120.0f}));
        tile->transform()->setLocalScale({0.75f, 0.75f, 1.0f});
        panel->currentItem = tile->getComponent<ItemPrefab>();
    }
    panel->itemName =
        ui_build::label(box, "itemName", at({0.0f, 1.0f}, {290.0f, -40.0f}, {280.0f, 40.0f}), 24);
    panel->power =
        ui_build::label(box, "power", at({0.0f, 1.0f}, {290.0f, -78.0f}, {280.0f, 34.0f}), 22);
    panel->gradeOld =
        ui_build::label(box, "gradeOld", at({0.0f, 1.0f}, {150.0f, -130.0f}, {260.0f, 32.0f}), 18);
    panel->gradeNew =
        ui_build::label(box, "gradeNew", at({0.0f, 1.0f}, {420.0f, -130.0f}, {260.0f, 32.0f}), 18);
    ui_build::panel(box, "BarBack", at({0.5f, 1.0f}, {0.0f, -170.0f}, {520.0f, 26.0f}),
                    {0.05f, 0.05f, 0.08f, 1.0f});
    engine::Image* bar =
        ui_build::panel(box, "expProgress", at({0.5f, 1.0f}, {0.0f, -170.0f}, {520.0f, 26.0f}),
                        {0.3f, 0.75f, 0.35f, 1.0f});
    // The bar covers the same rectangle as BarBack and is filled from its width: a fill of 0.25
    // shows 130 of the 520 units and leaves the rest of the backing visible.
    bar->setType(engine::Image::Type::Filled);
    bar->setFillMethod(engine::Image::FillMethod::Horizontal);
    panel->expProgress = bar;
    panel->progressTxt =
        ui_build::label(box, "progressTxt", at({0.5f, 1.0f}, {0.0f, -170.0f}, {520.0f, 26.0f}), 18);
    panel->attrNode =
        ui_build::child(box, "attrNode", at({0.5f, 1.0f}, {0.0f, -250.0f}, {520.0f, 110.0f}));
    panel_widgets::stackRows(panel->attrNode.get(), 0.0f);
    const blacksmith_widgets::GridList fodder =
        blacksmith_widgets::gridList(box, at({0.5f, 0.0f}, {0.0f, 195.0f}, {560.0f, 250.0f}),
                                     {100.0f, 100.0f}, 5, {0.08f, 0.09f, 0.13f, 1.0f});
    // The list is kept for scrollToTop, and its grid is the parent under which fodder tiles are
    // created.
    panel->itemNode = fodder.list;
    panel->fodderGrid = fodder.grid;
    ui_build::termButton(box, "Auto", at({0.0f, 0.0f}, {150.0f, 40.0f}, {200.0f, 60.0f}),
                         "Auto_select")
        ->onClick()
        .add(on(&UpgradeItemBox::autoSelect));
    ui_build::termButton(box, "Enhance", at({1.0f, 0.0f}, {-150.0f, 40.0f}, {200.0f, 60.0f}),
                         "Enhance")
        ->onClick()
        .add(on(&UpgradeItemBox::confirmBtn));
    ui_build::termButton(box, "Close", at({1.0f, 1.0f}, {-40.0f, -30.0f}, {60.0f, 50.0f}), "X")
        ->onClick()
        .add([self] {
            // Closing hides the panel without destroying it, so the instance and its hooks stay in
            // place for the next opening.
            if (UpgradeItemBox* shown = self.get()) shown->gameObject()->setActive(false);
        });
    return root;
}
