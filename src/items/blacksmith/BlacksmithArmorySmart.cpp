// The armory's smart craft: planning groups of five-unit crafts from the bag list within the
// gold, the popup's check marks, the request and its result.

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>

#include "battle/RewardConditions.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "items/BagSendUtil.h"
#include "items/blacksmith/BlacksmithArmory.h"
#include "items/blacksmith/BlacksmithPrices.h"
#include "items/blacksmith/C_BoxesBS.h"
#include "items/blacksmith/C_SmartItem.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

// One number serves two limits: the units that make one craft, and the most stacks a planned group
// may hold, which gives each stack a tile in its row.
constexpr std::int32_t kUnits = C_Enum::maxChosseArmory;

// Works on a clone, so the planner can cut amounts without touching the bag list's records.
std::shared_ptr<M_ItemCache> copyOf(const M_ItemCache& record, std::int64_t amount) {
    auto copy = std::static_pointer_cast<M_ItemCache>(record.Clone());
    copy->amount = amount;
    return copy;
}

/// The price of n units of the record's star; 0 when the star has no price (never planned).
std::int64_t priceOfUnits(const M_ItemCache& record, std::int64_t units) {
    const auto price = blacksmith_prices::armoryPrice(record.star);
    return price ? blacksmith_prices::unitsPrice(units, *price) : 0;
}

/// Gives back the units past a multiple of five, from the group's end: the leftovers, in the
/// order given back.
BlacksmithArmory::Items giveBackRemainder(BlacksmithArmory::Items& group, std::int64_t units,
                                          std::int64_t& spent) {
    BlacksmithArmory::Items leftovers;
    // Stacks of 3, 4 and 6 make 13 units, so 3 are too many: the last stack drops to 3 and a
    // leftover of 3 is returned. Stacks of 5, 1 and 1 make 7: both single units are popped and the
    // 5 stays. With fewer than five units in all, the group ends up empty.
    std::int64_t rest = units % kUnits;
    while (rest > 0 && !group.empty()) {
        M_ItemCache& last = *group.back();
        if (rest < last.amount) {
            last.amount -= rest;
            leftovers.push_back(copyOf(last, rest));
            // The gold set aside for these units is freed, so later stacks can be planned with it.
            spent -= priceOfUnits(last, rest);
            break;
        }
        leftovers.push_back(copyOf(last, last.amount));
        spent -= priceOfUnits(last, last.amount);
        rest -= last.amount;
        group.pop_back();
    }
    return leftovers;
}

/// Splits the group for display until it holds five entries: the last entry with more than
/// one unit gives one unit to a new entry at the end.
void splitForDisplay(BlacksmithArmory::Items& group) {
    // Amounts 7 and 3 become 7, 2, 1, then 7, 1, 1, 1, then 6, 1, 1, 1, 1: five tiles, still ten
    // units. The search starts from the end, so the first stack is split last.
    while (group.size() < static_cast<std::size_t>(kUnits)) {
        const auto giver = std::find_if(group.rbegin(), group.rend(),
                                        [](const auto& entry) { return entry->amount > 1; });
        if (giver == group.rend()) return;
        --(*giver)->amount;
        group.push_back(copyOf(**giver, 1));
    }
}

}  // namespace

std::int32_t BlacksmithArmory::SL(std::int64_t spent, const M_ItemCache& record) const {
    const auto price = blacksmith_prices::armoryPrice(record.star);
    // Without a price no unit fits, which makes the planner stop at this record.
    if (!price) return 0;
    const std::int64_t units = record.amount;
    const std::int64_t held = blacksmith_prices::gold();
    const std::int64_t over = spent + blacksmith_prices::unitsPrice(units, *price) - held;
    if (over <= 0) return static_cast<std::int32_t>(units);
    const std::int64_t unit = *price / kUnits;
    // With 2 gold left and a price of 3, (3 x 5 - 1) / 3 gives 4 units: four cost 12 / 5 = 2,
    // while a fifth would bring the cost to 3.
    if (unit <= 0) {
        // Below 5 gold a unit rounds to nothing alone: count how many units the gold pays.
        const std::int64_t fit = ((held - spent + 1) * kUnits - 1) / *price;
        return static_cast<std::int32_t>(std::min(units, fit));
    }
    // Drops enough units to cover the shortfall, rounded up. Ten units at a price of 500 cost
    // 1000; with 750 gold the shortfall is 250 and a unit is 100, so three units go and seven
    // remain.
    const std::int64_t whole = over / unit;
    return static_cast<std::int32_t>(units - whole - (over - unit * whole > 0 ? 1 : 0));
}

void BlacksmithArmory::SmartCrafting() {
    if (!PO.IsValid()) PO.Set(smartItemPrf, contentSC.get());
    PO.Release(0);
    const std::vector<PlannedRow> rows = planSmartCraft();
    // The index handed to a row is its group's position in listItemSC, which CheckSmItem later
    // gets back. The two lists match because keepGroup adds a group for each row that
    // planSmartCraft stores.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        C_SmartItem* row = PO.Get();
        if (!row) continue;
        row->transform()->setAsLastSibling();
        engine::scheduler().start(C_SmartItem::set(row, rows[i].shown, rows[i].crafts,
                                                   static_cast<std::int32_t>(i), rows[i].cost));
    }
    writeSmartMoney();
    if (!listItemSC.empty()) {
        ui_build::setShown(smPopup, true);
    } else if (GameManager::instance) {
        GameManager::instance->showNoti(kNothingToPlan, false);
    }
}

std::vector<BlacksmithArmory::PlannedRow> BlacksmithArmory::planSmartCraft() {
    std::vector<PlannedRow> rows;
    listItemSC.clear();
    listSmUnCheck.clear();
    Items plan;
    plan.reserve(items.size());
    // The plan works on copies because it lowers amounts to what the gold allows.
    for (const auto& record : items) plan.push_back(copyOf(*record, record->amount));
    smMoney = 0;
    std::int64_t spent = 0;
    std::int64_t carry = 0;
    std::size_t i = 0;
    Items group;
    // With enough gold, one-star stacks of 2, 2, 1, 1, 1 and 4 run as follows. The first five hold
    // 7 units: one craft, and the last two single units are given back. They open the next group,
    // the 4 joins them for 6 units, which is one more craft, and one unit is left over at the end.
    while (i < plan.size()) {
        const std::int32_t star = plan[i]->star;
        if (star >= kFirstUnplannedStar) break;
        const std::int32_t first = SL(spent, *plan[i]);
        // Ends the whole plan, not just this group. Units carried into the group can be dropped
        // here, as there are at most four of them and they make no craft.
        if (first < 1) break;
        plan[i]->amount = first;
        group.push_back(plan[i]);
        spent += priceOfUnits(*plan[i], first);
        ++i;
        // The carried units are already in the group, so they must count towards its crafts.
        std::int64_t units = first + carry;
        while (i < plan.size() && group.size() < static_cast<std::size_t>(kUnits) &&
               plan[i]->star == star) {
            const std::int32_t more = SL(spent, *plan[i]);
            if (more < 1) break;
            plan[i]->amount = more;
            group.push_back(plan[i]);
            spent += priceOfUnits(*plan[i], more);
            units += more;
            ++i;
        }
        const Items leftovers = giveBackRemainder(group, units, spent);
        std::int64_t cost = 0;
        for (const auto& entry : group) cost += priceOfUnits(*entry, entry->amount);
        // units still includes the leftovers, but the division drops them: 13 units give 2 crafts.
        // Below five units the group was emptied above and no row is made.
        if (units >= kUnits)
            rows.push_back(keepGroup(group, static_cast<std::int32_t>(units / kUnits), cost));
        group.clear();
        carry = 0;
        // A group holds one star only, so leftovers are carried on only when the next stack has
        // the same star. Otherwise they stay out of the plan, their price already taken off spent.
        if (leftovers.empty() || i >= plan.size() || leftovers.front()->star != plan[i]->star)
            continue;
        for (const auto& leftover : leftovers) {
            // The leftovers' price was taken off spent, so they are fitted to the gold and charged
            // again like fresh stacks.
            const std::int32_t fit = SL(spent, *leftover);
            if (fit <= 0) continue;
            leftover->amount = fit;
            group.push_back(leftover);
            spent += priceOfUnits(*leftover, fit);
            carry += fit;
        }
    }
    return rows;
}

BlacksmithArmory::PlannedRow BlacksmithArmory::keepGroup(const Items& group, std::int32_t crafts,
                                                         std::int64_t cost) {
    Items kept;
    kept.reserve(group.size());
    // The request needs its own copies: the row shares its entries with the group, and
    // splitForDisplay lowers their amounts.
    for (const auto& entry : group) kept.push_back(copyOf(*entry, entry->amount));
    listItemSC.push_back(std::move(kept));
    smMoney += cost;
    PlannedRow row{group, crafts, cost};
    splitForDisplay(row.shown);
    return row;
}

void BlacksmithArmory::writeSmartMoney() {
    ui_build::setText(txtMoneySM, C_Util::formatMoneyByText(smMoney) + " / " +
                                      C_Util::formatMoneyByText(blacksmith_prices::gold()));
}

// Only the position is noted; the group stays in listItemSC until the request, so a mark can be
// turned on again.
void BlacksmithArmory::CheckSmItem(std::int32_t row, std::int64_t cost, bool isOn) {
    if (isOn) {
        const auto found = std::find(listSmUnCheck.begin(), listSmUnCheck.end(), row);
        if (found != listSmUnCheck.end()) listSmUnCheck.erase(found);
        smMoney += cost;
    } else {
        listSmUnCheck.push_back(row);
        smMoney -= cost;
    }
    writeSmartMoney();
}

void BlacksmithArmory::ReqSmartCrafting() {
    // Another tap before the reply would send the groups again and drop more positions.
    if (isRequest) return;
    // Equal sizes mean that every mark is off or that there is no plan at all.
    if (listSmUnCheck.size() == listItemSC.size()) return;
    // Highest position first, so an erase never shifts one still to come: for positions 1 and 3,
    // erasing 1 first would turn 3 into the wrong group.
    std::sort(listSmUnCheck.begin(), listSmUnCheck.end(), std::greater<>());
    for (const std::int32_t row : listSmUnCheck)
        if (row >= 0 && static_cast<std::size_t>(row) < listItemSC.size())
            listItemSC.erase(listItemSC.begin() + row);
    // The positions are spent: a retry after a refusal must not remove more groups.
    listSmUnCheck.clear();
    isRequest = true;
    BagSendUtil().RequestSmartArmoryItem(listItemSC);
}

void BlacksmithArmory::HideSM() {
    if (!isRequest) ui_build::setShown(smPopup, false);
}

void BlacksmithArmory::RecSmartCrafting(const Items& crafted) {
    for (const auto& item : crafted)
        if (item) engine::log::info("armory: smart craft made ", item->id, " x", item->amount);
    isRequest = false;
    Items merged;
    std::unordered_map<std::string, std::shared_ptr<M_ItemCache>> byHash;
    for (const auto& item : crafted) {
        if (!item) continue;
        // emplace leaves an existing entry in place, so a second item of the same hash adds its
        // amount to the first: x1 and x2 show as one item x3.
        const auto [kept, isNew] = byHash.emplace(item->hash, item);
        if (isNew) {
            merged.push_back(item);
        } else {
            kept->second->amount += item->amount;
        }
    }
    // Without a reward panel only the display is skipped; the bag is still updated by the routine
    // below.
    if (engine::GameObject* panel = RewardPrf.get()) {
        panel->setActive(true);
        if (auto* reward = panel->getComponent<RewardConditions>()) {
            const RewardConditions::RewardList shown(merged.begin(), merged.end());
            reward->ShowItemReward(shown, false);
        }
    }
    const engine::ObjRef<BlacksmithArmory> self = this;
    engine::scheduler().start(InBagSM(self, std::move(merged)), engine::Segment::Update,
                              [self] { return self.alive(); });
}

engine::Routine BlacksmithArmory::InBagSM(engine::ObjRef<BlacksmithArmory> self, Items crafted) {
    BlacksmithArmory* armory = self.get();
    if (!armory) co_return;
    if (C_BoxesBS::instance) C_BoxesBS::instance->InBag();
    // The unmarked groups were erased before sending, so the list holds just the groups that were
    // sent.
    for (const Items& group : armory->listItemSC) takeFromBag(group);
    CacheManager::Equips.Add(crafted);
    armory->afterCraft();
    co_await engine::NextFrame();
}
