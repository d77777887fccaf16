/*
 * Draws the armory's bag as pooled tiles and picks units from them, either by a tap or by an
 * automatic fill. LoadData builds the tiles in steps, and from then on a tile's place in the pool
 * is its bag position, which is how the boxes and tiles name a unit. The star lock is kept in
 * BlacksmithArmory::colorChoose, where 0 means no lock, so Disable and Enable need that screen to
 * set or clear it. Counts and money change in C_ItemBS, not here.
 */
#include "items/blacksmith/C_BagArmory.h"

#include <algorithm>
#include <string>
#include <vector>

#include "items/blacksmith/BlacksmithArmory.h"
#include "items/blacksmith/C_ItemBS.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"

C_BagArmory* C_BagArmory::instance = nullptr;

namespace {

/// Whether any node "blacksmith#armory#item_" + n, n from 0 to `last`, exists and is lit.
bool anyArmoryBadgeLit(const M_NodeDictionary& tree, int last) {
    // The upper bound is inclusive: with `last` 3, the nodes item_0 to item_3 are asked.
    for (int star = 0; star <= last; ++star) {
        const M_Node* node = tree.find("blacksmith#armory#item_" + std::to_string(star));
        if (node && node->isShow) return true;
    }
    return false;
}

}  // namespace

void C_BagArmory::Awake() {
    if (!instance) instance = this;
}

void C_BagArmory::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The panel can be destroyed while a step is awaited, so it is passed as a reference and resolved
// again after the last wait; buildStep does the same for itself.
engine::Routine C_BagArmory::LoadData(engine::ObjRef<C_BagArmory> self, Items list) {
    C_BagArmory* panel = self.get();
    if (!panel) co_return;
    panel->items = std::move(list);
    if (!panel->PO.IsValid()) panel->PO.Set(panel->itemPrb, panel->content.get());
    const std::size_t size = panel->items.size();
    const std::size_t segment = panel->segment > 0 ? static_cast<std::size_t>(panel->segment) : 0;
    // Full steps come first, then one step for the rest: 7 records with segment 3 give [0,3),
    // [3,6) and [6,7). A segment of 0 or less gives no full step, so the last call builds the
    // whole list at once.
    const std::size_t steps = segment == 0 ? 0 : size / segment;
    for (std::size_t k = 0; k < steps; ++k)
        co_await buildStep(self, segment * k, segment * (k + 1));
    co_await buildStep(self, segment * steps, size);
    panel = self.get();
    if (!panel) co_return;
    recomputeCraftBadges();
    panel->PO.Release(static_cast<int>(size));
}

engine::Routine C_BagArmory::buildStep(engine::ObjRef<C_BagArmory> self, std::size_t from,
                                       std::size_t to) {
    C_BagArmory* panel = self.get();
    if (!panel) co_return;
    const int size = static_cast<int>(panel->items.size());
    for (std::size_t i = from; i < to && i < panel->items.size(); ++i) {
        const std::shared_ptr<M_ItemCache>& record = panel->items[i];
        if (record->amount <= 0)
            engine::log::warn("armory: bag record ", record->hash, " has amount ", record->amount);
        C_ItemBS* tile = panel->PO.Get(static_cast<int>(i), size);
        if (!tile) continue;
        // A reused tile may stand elsewhere in the hierarchy, so its place is set to the record's
        // position each time.
        tile->transform()->setSiblingIndex(static_cast<int>(i));
        engine::scheduler().start(C_ItemBS::_set(tile, static_cast<std::int32_t>(i), record));
    }
}

void C_BagArmory::recomputeCraftBadges() {
    NotiManager* badges = NotiManager::instance;
    if (!badges) return;
    badges->RecNoti(anyArmoryBadgeLit(badges->tree, 5), {"null#armory_craft"});
    badges->RecNoti(anyArmoryBadgeLit(badges->tree, 3), {"null#armory_smart_craft"});
}

C_ItemBS* C_BagArmory::tileAt(std::int32_t position) const {
    if (position < 0 || position >= PO.Count()) return nullptr;
    return PO.inUse()[static_cast<std::size_t>(position)].get();
}

void C_BagArmory::Disable(std::int32_t position) {
    BlacksmithArmory* armory = BlacksmithArmory::instance;
    const C_ItemBS* chosen = tileAt(position);
    // A lock that is already set stays as it is, so later taps within the locked star change
    // nothing here.
    if (!armory || !chosen || armory->colorChoose != 0) return;
    armory->colorChoose = chosen->item->star;
    for (const auto& held : PO.inUse())
        if (C_ItemBS* tile = held.get(); tile && tile->item->star != armory->colorChoose)
            tile->Disable();
}

void C_BagArmory::Enable() {
    if (BlacksmithArmory::instance) BlacksmithArmory::instance->colorChoose = 0;
    // Tiles of the top star are passed over because C_ItemBS::_set disabled them for good, not
    // because of the lock.
    for (const auto& held : PO.inUse())
        if (C_ItemBS* tile = held.get(); tile && tile->item->star != C_Enum::maxColorArmory)
            tile->Enable();
}

void C_BagArmory::UnChoose(std::int32_t position) {
    if (C_ItemBS* tile = tileAt(position)) tile->UnChoose();
}

// Counts on tiles being sorted by ascending star: lower stars are skipped and the first higher one
// ends the count. With star 1 stacks of 3 (one chosen) and 2, followed by star 2, the result for
// star 1 is 2 + 2 = 4.
std::int64_t C_BagArmory::unchosenUnits(std::int32_t star) const {
    std::int64_t units = 0;
    for (const auto& held : PO.inUse()) {
        const C_ItemBS* tile = held.get();
        if (!tile || tile->item->star < star) continue;
        if (tile->item->star > star) break;
        units += std::max<std::int64_t>(tile->item->amount - tile->choose, 0);
    }
    return units;
}

std::int32_t C_BagArmory::chooseUnits(std::int32_t count, std::int32_t star) {
    std::int32_t first = -1;
    for (const auto& held : PO.inUse()) {
        C_ItemBS* tile = held.get();
        if (count <= 0) break;
        if (!tile || tile->item->star != star) continue;
        // Choose refuses when the stack is used up, the craft is full or the star has no price;
        // the search then goes on with the next tile.
        while (count > 0 && tile->Choose()) {
            if (first < 0) first = tile->idx;
            --count;
        }
    }
    return first;
}

bool C_BagArmory::Fill(std::int32_t count, std::int32_t star) {
    std::int32_t chosenStar = star;
    if (star == 0) {
        // Takes the lowest star with enough units: for a count of 5, with 3 units of star 1 and 8
        // of star 2, it picks star 2. If none has enough, chosenStar stays 0 and the notice below
        // is shown.
        for (std::int32_t candidate = 1; candidate < C_Enum::maxColorArmory; ++candidate) {
            if (unchosenUnits(candidate) < count) continue;
            chosenStar = candidate;
            break;
        }
    }
    if (chosenStar == 0 || unchosenUnits(chosenStar) < count) {
        if (GameManager::instance) GameManager::instance->showNoti(kTooFewToFill, false);
        return false;
    }
    const std::int32_t first = chooseUnits(count, chosenStar);
    if (star == 0 && first >= 0) Disable(first);
    return first >= 0;
}
