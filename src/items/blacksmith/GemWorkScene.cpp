/*
 * Lists the player's gems and fuses them, one stack at a time or as a plan over many stacks.
 * setData copies CacheManager::Gems into GemArr and Filter turns that into tiles. A single fusion
 * runs from chooseStack to confirmBtn, which queues a copy of the spent gems in pendingFusions
 * until addNewGem or fusionRefused answers it. A plan is built by SmartCraffting in listSmart,
 * edited by listSmartChoice, sent by onSmartCraftConfirm and settled by handleSmartCraft, so
 * listSmart must stay unchanged between sending and reply.
 */
#include "items/blacksmith/GemWorkScene.h"

#include <algorithm>
#include <string>

#include "connection/LoadingManager.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "items/BagSendUtil.h"
#include "items/GemPrf.h"
#include "items/M_Ngoc.h"
#include "items/blacksmith/BlacksmithPrices.h"
#include "items/smartGemPrf.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

GemWorkScene* GemWorkScene::instance = nullptr;

namespace {

// Units one fusion uses up; stacks below this are blocked and plans count in multiples of it.
constexpr std::int32_t kFusion = C_Enum::maxChosseGem;

void notice(const char* code) {
    if (GameManager::instance) GameManager::instance->showNoti(code, false);
}

std::int32_t gemType(const M_GemCache& gem) {
    const auto* kind =
        GameManager::instance ? GameManager::instance->stoneDics.find(gem.id) : nullptr;
    // A gem of unknown kind gets type 0 and so sorts ahead of types 1 and up.
    return kind && *kind ? (*kind)->type : 0;
}

/// "amount" + gap + "balance"; with too little the balance is red after `redGap`. The single
/// fusion's lines count an equal balance as too little, the plan's line does not.
std::string costLine(std::int64_t amount, std::int64_t held, bool redAtEqual, const char* gap,
                     const char* redGap) {
    // With amount and balance both 500, the fusion line is red and the plan line is plain; with a
    // balance of 501 both are plain.
    const bool enough = redAtEqual ? amount < held : amount <= held;
    const std::string price = C_Util::formatMoneyByText(amount);
    const std::string balance = C_Util::formatMoneyByText(held);
    return enough ? price + gap + balance
                  : price + redGap + "<color=#FF0000>" + (redAtEqual ? " " : "") + balance +
                        "</color>";
}

std::string fusionLine(std::int64_t amount, std::int64_t held) {
    return costLine(amount, held, true, " / ", " /");
}

// The hash is left unset, since the new level belongs to another stack; a caller that stores the
// record has to fill it in.
std::shared_ptr<M_GemCache> gemRecord(const M_GemCache& kind, std::int32_t level,
                                      std::int64_t amount) {
    auto gem = std::make_shared<M_GemCache>();
    gem->id = kind.id;
    gem->level = level;
    gem->power = kind.power;
    gem->amount = amount;
    return gem;
}

}  // namespace

void GemWorkScene::Awake() {
    if (!instance) instance = this;
}

void GemWorkScene::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GemWorkScene::OnEnable() {
    if (LoadingManager::Instance) LoadingManager::Instance->Show(TypeLoading::LoadingIcon);
    setData();
    if (LoadingManager::Instance) LoadingManager::Instance->Hide();
}

void GemWorkScene::OnDisable() {
    reset();
}

void GemWorkScene::setData() {
    bool craftable = false;
    bool smart = false;
    if (NotiManager* badges = NotiManager::instance) {
        for (std::int32_t type = 1; type <= C_Enum::maxTypeGem; ++type) {
            for (std::int32_t level = 1; level < C_Enum::maxLevelGem; ++level) {
                // The node number joins type and level: type 2 at level 3 is item_23. The top
                // level is left out of the loop because it cannot be fused further.
                const M_Node* node =
                    badges->tree.find("blacksmith#gem#item_" + std::to_string(10 * type + level));
                if (!node || !node->isShow) continue;
                craftable = true;
                // One lit node lights the craft badge, but the smart badge needs one at a level
                // that SmartCraffting would plan.
                if (level <= kHighestPlannedLevel) smart = true;
            }
        }
        badges->RecNoti(craftable, {"null#gem_craft"});
        badges->RecNoti(smart, {"null#gem_smart_craft"});
    }
    GemArr.clear();
    if (const auto* stored = CacheManager::Gems.Dict()) {
        stored->forEach([this](const std::string&, const auto& gem) {
            GemArr.push_back(gem);
            return true;
        });
    }
    Filter();
}

// Drops the choice and the tile references but leaves pendingFusions alone, so a reply that comes
// after the screen was hidden still finds its fusion.
void GemWorkScene::reset() {
    gemHash.clear();
    m_Ngoc.reset();
    gemObj.reset();
    listGemObjAll.clear();
    writeZeroCost();
}

void GemWorkScene::writeZeroCost() {
    ui_build::setText(gold, "0 / " + C_Util::formatMoneyByText(blacksmith_prices::gold()));
    ui_build::setText(crystal, "0 / " + C_Util::formatMoneyByText(blacksmith_prices::balance(
                                            blacksmith_prices::kDiamond)));
}

void GemWorkScene::resetPreview() {
    for (const auto& slot : gemSlot) ui_build::setShown(slot, false);
    ui_build::setShown(newGemPreview, false);
}

void GemWorkScene::clearTiles() {
    engine::Transform* grid = gemGrid.get();
    if (!grid) return;
    for (engine::Transform* child : grid->children()) engine::Destroy(child->gameObject());
}

// Rebuilds the grid from GemArr. The choice is reset first because it refers to tiles that are
// about to be destroyed.
void GemWorkScene::Filter() {
    reset();
    clearTiles();
    if (engine::ScrollRect* list = scrllContent.get()) list->setVerticalNormalizedPosition(1.0f);
    resetPreview();
    // Sorted by type, then level; being stable, the sort keeps stacks equal in both in the order
    // they had in GemArr.
    std::stable_sort(GemArr.begin(), GemArr.end(), [](const auto& a, const auto& b) {
        const std::int32_t typeA = gemType(*a);
        const std::int32_t typeB = gemType(*b);
        return typeA != typeB ? typeA < typeB : a->level < b->level;
    });
    temp.clear();
    for (const auto& stack : GemArr) {
        engine::GameObject* made = engine::Instantiate(GemPrf, gemGrid.get());
        auto* tile = made ? made->getComponent<::GemPrf>() : nullptr;
        if (!tile) continue;
        auto* pressed = made->getComponent<engine::Button>();
        if (!pressed) pressed = made->addComponent<engine::Button>();
        const engine::ObjRef<::GemPrf> self = tile;
        pressed->onClick().add([self] {
            if (::GemPrf* touched = self.get()) touched->onTouch();
        });
        tile->setData(stack, static_cast<std::int32_t>(C_Enum::NotiType::BGGem));
        const bool maxLevel = stack->level >= C_Enum::maxLevelGem;
        // Blocked tiles stay visible but dimmed: the top level has nothing above it, and a small
        // stack cannot pay for one fusion.
        const bool blocked = maxLevel || stack->amount < kFusion;
        pressed->setInteractable(!blocked);
        tile->setDim(blocked);
        tile->setTxtMaxLv(maxLevel);
        if (blocked) temp.push_back(tile);
        listGemObjAll.push_back(tile);
    }
    // Moves the blocked tiles behind the usable ones. Each goes last in turn, so they keep their
    // sorted order among themselves.
    for (const auto& aside : temp)
        if (::GemPrf* tile = aside.get()) tile->transform()->setAsLastSibling();
}

// The first slot stands for the whole row: showPreview lights all the slots, while resetPreview
// and onCancelBtn hide them all.
bool GemWorkScene::firstSlotShown() const {
    const engine::GameObject* first = gemSlot.empty() ? nullptr : gemSlot.front().get();
    return first && first->activeSelf();
}

// Unpicks the tile and forgets the stack but leaves the slots shown, unlike onCancelBtn, which
// hides them and resets the cost lines.
void GemWorkScene::clearChoice() {
    if (!firstSlotShown()) return;
    for (std::size_t i = 0; i < gemSlot.size(); ++i) onTouchGemSlot();
}

void GemWorkScene::chooseStack(::GemPrf& tile) {
    const std::shared_ptr<M_GemCache> stack = tile.m_Ngoc;
    if (!stack || stack->amount < kFusion) return;
    getListHash(stack, kFusion, &tile, 0);
    // Each slot shows a single unit, so the preview gets a record with amount 1 instead of the
    // stack itself.
    showPreview(gemRecord(*stack, stack->level, 1), tile);
}

// Type 0 stores the choice and any other value clears it; the count plays no part.
void GemWorkScene::getListHash(std::shared_ptr<M_GemCache> stack, std::int32_t, ::GemPrf* tile,
                               std::int32_t type) {
    if (type != 0) {
        m_Ngoc.reset();
        gemHash.clear();
        gemObj.reset();
        return;
    }
    // The hash has to be read before the next line moves the stack away.
    gemHash = stack ? stack->hash : std::string();
    m_Ngoc = std::move(stack);
    gemObj = tile;
}

void GemWorkScene::showPreview(std::shared_ptr<M_GemCache> gem, ::GemPrf& tile) {
    currentGem = &tile;
    for (const auto& slot : gemSlot) {
        engine::GameObject* shown = slot.get();
        if (!shown) continue;
        shown->setActive(true);
        if (auto* drawn = shown->getComponent<::GemPrf>())
            drawn->setData(gem, static_cast<std::int32_t>(C_Enum::NotiType::Default));
    }
    if (::GemPrf* preview = newGemPreview.get()) {
        preview->gameObject()->setActive(true);
        preview->setNewGemPreivew(gem);
    }
    const auto* price = blacksmith_prices::gemPrice(gem->level);
    // The second entry of the price list is shown as the diamond price; with a single entry the
    // diamond line is hidden.
    const bool withDiamonds = price && price->size() > 1;
    ui_build::setShown(crystalNode, withDiamonds);
    if (!price) return;
    ui_build::setText(gold, fusionLine(price->front().amount, blacksmith_prices::gold()));
    if (withDiamonds)
        ui_build::setText(crystal,
                          fusionLine((*price)[1].amount,
                                     blacksmith_prices::balance(blacksmith_prices::kDiamond)));
}

void GemWorkScene::onTouchGemSlot() {
    ui_build::setShown(newGemPreview, false);
    if (::GemPrf* tile = currentGem.get()) tile->unPickBtn();
    getListHash({}, 0, nullptr, 1);
}

void GemWorkScene::onCancelBtn() {
    if (!firstSlotShown()) return;
    for (const auto& slot : gemSlot) {
        ui_build::setShown(slot, false);
        onTouchGemSlot();
    }
    writeZeroCost();
}

// Checks the choice and the money, then sends the fusion and clears the screen's choice without
// waiting for the reply.
void GemWorkScene::confirmBtn() {
    ::GemPrf* tile = gemObj.get();
    if (!firstSlotShown() || !m_Ngoc || !tile) {
        notice(kNoStackChosen);
        return;
    }
    const auto* price = blacksmith_prices::gemPrice(m_Ngoc->level);
    if (!price) return;
    std::int64_t goldPrice = 0;
    std::int64_t diamondPrice = 0;
    // Entries are summed by currency, and whatever is not gold counts as diamonds: gold 500, gold
    // 300 and diamond 20 make 800 and 20.
    for (const M_ItemRes& entry : *price)
        (entry.id == blacksmith_prices::kGold ? goldPrice : diamondPrice) += entry.amount;
    if (blacksmith_prices::gold() < goldPrice ||
        blacksmith_prices::balance(blacksmith_prices::kDiamond) < diamondPrice) {
        notice(kNotEnoughMoney);
        return;
    }
    // Keeps the record alive past reset(), which lets go of m_Ngoc.
    const std::shared_ptr<M_GemCache> stack = m_Ngoc;
    const bool whole = stack->amount <= kFusion;
    // A copy is queued before the request goes out, so a refusal can restore the spent units
    // whatever happens to the stack meanwhile.
    pendingFusions.push_back(std::static_pointer_cast<M_GemCache>(stack->Clone()));
    pendingFusions.back()->amount = whole ? stack->amount : kFusion;
    tile->checkCount();
    if (whole) std::erase_if(GemArr, [&](const auto& held) { return held->hash == stack->hash; });
    // Must run before reset(), which empties gemHash.
    BagSendUtil::RequestUpgrageGem(gemHash);
    resetPreview();
    reset();
}

void GemWorkScene::addNewGem(const std::string& hash) {
    std::shared_ptr<M_GemCache> fused;
    // Replies carry no link to their request, so each is matched to the oldest fusion sent. The
    // entry is removed even if the result joins a held stack; otherwise the next reply would read
    // the wrong one.
    if (!pendingFusions.empty()) {
        fused = pendingFusions.front();
        pendingFusions.pop_front();
    }
    const bool held = std::any_of(GemArr.begin(), GemArr.end(),
                                  [&](const auto& stack) { return stack->hash == hash; });
    if (held) {
        // For a stack already held, the hash and one unit are enough, so no level or power is set.
        auto one = std::make_shared<M_GemCache>();
        one->hash = hash;
        one->amount = 1;
        CacheManager::Gems.Add(one);
    } else if (fused) {
        // The reply gives just the hash; kind and level come from the queued copy, so gems of
        // level 3 give one of level 4.
        newGem = gemRecord(*fused, fused->level + 1, 1);
        newGem->hash = hash;
        newGem->getPower();
        GemArr.push_back(newGem);
        CacheManager::Gems.Add(newGem);
    } else {
        engine::log::error("gem works: fusion reply for ", hash, " with no fusion sent");
    }
    setData();
}

// Returns the oldest queued copy to the cache, then reloads GemArr from it. Unlike setData, this
// path does not work out the craft badges again.
void GemWorkScene::fusionRefused() {
    if (!pendingFusions.empty()) {
        CacheManager::Gems.Add(pendingFusions.front());
        pendingFusions.pop_front();
    }
    GemArr.clear();
    if (const auto* stored = CacheManager::Gems.Dict()) {
        stored->forEach([this](const std::string&, const auto& gem) {
            GemArr.push_back(gem);
            return true;
        });
    }
    Filter();
}

void GemWorkScene::SmartCraffting() {
    smartCost = 0;
    listSmart.clear();
    listGemReturn.clear();
    // listSmartChoice may have disabled the button when an earlier plan was emptied, so each new
    // plan enables it again.
    if (engine::Button* send = smartGemBtn.get()) send->setInteractable(true);
    // Whole fusions only: if kFusion were 5, a stack of 13 would plan 13 / 5 = 2 crafts and leave
    // 3 units.
    for (const auto& stack : GemArr)
        if (stack->level <= kHighestPlannedLevel && stack->amount >= kFusion)
            listSmart.emplace_back(stack, static_cast<std::int32_t>(stack->amount / kFusion));
    if (listSmart.empty()) {
        notice(kNothingToPlan);
        return;
    }
    ui_build::setShown(smartCraftPopup, true);
    if (engine::Transform* rows = smartRows.get())
        for (engine::Transform* child : rows->children()) engine::Destroy(child->gameObject());
    if (engine::ScrollRect* list = smartCraftScroll.get())
        list->setVerticalNormalizedPosition(1.0f);
    for (const auto& [stack, crafts] : listSmart) {
        engine::GameObject* made = engine::Instantiate(smartCrafPrf, smartRows.get());
        if (auto* row = made ? made->getComponent<smartGemPrf>() : nullptr)
            row->setData(stack, crafts);
    }
    countSmartGemCost();
}

// Sums crafts times the first price entry over the plan: 2 crafts at 500 and 1 at 800 make 1800. A
// level without a price row adds nothing.
void GemWorkScene::countSmartGemCost() {
    smartCost = 0;
    for (const auto& [stack, crafts] : listSmart)
        if (const auto* price = blacksmith_prices::gemPrice(stack->level))
            smartCost += crafts * static_cast<std::int32_t>(price->front().amount);
    ui_build::setText(smartCraftCost,
                      costLine(smartCost, blacksmith_prices::gold(), false, "/", "/"));
}

void GemWorkScene::listSmartChoice(const std::shared_ptr<M_GemCache>& stack, std::int32_t crafts,
                                   bool chosen) {
    // Entries are matched by the record's identity, so a row must hand back the same pointer it
    // was given; marking a listed stack again adds no second entry.
    const auto same = [&](const auto& entry) { return entry.first == stack; };
    if (chosen) {
        if (std::none_of(listSmart.begin(), listSmart.end(), same))
            listSmart.emplace_back(stack, crafts);
    } else {
        std::erase_if(listSmart, same);
    }
    countSmartGemCost();
    if (engine::Button* send = smartGemBtn.get()) send->setInteractable(!listSmart.empty());
}

void GemWorkScene::onSmartCraftConfirm() {
    if (blacksmith_prices::gold() < smartCost) {
        notice(kNotEnoughMoney);
        return;
    }
    std::vector<BagSendUtil::Count> list;
    list.reserve(listSmart.size());
    // The request counts units, not crafts, so the number of crafts is multiplied back.
    for (const auto& [stack, crafts] : listSmart) list.push_back({stack->hash, crafts * kFusion});
    BagSendUtil::RequestSmartGemCrafting(list);
}

// Settles the sent plan: the units it used leave the cache and the results, one level higher, are
// shown as a reward. The results are not added to the cache by this method.
void GemWorkScene::handleSmartCraft() {
    for (const auto& [stack, crafts] : listSmart) {
        listGemReturn.push_back(gemRecord(*stack, stack->level + 1, crafts));
        auto spent = std::make_shared<M_GemCache>();
        spent->hash = stack->hash;
        spent->amount = crafts * kFusion;
        CacheManager::Gems.Remove(spent);
    }
    if (!listGemReturn.empty() && GameManager::instance) {
        const RewardConditions::RewardList shown(listGemReturn.begin(), listGemReturn.end());
        GameManager::instance->showRewardPrf(shown, nullptr, {}, false, false);
    }
    listGemReturn.clear();
    // Reads the reduced cache again, which redraws the tiles and updates both badges.
    setData();
}

void GemWorkScene::OnBack() {
    if (UiManager::instance) UiManager::instance->showGemWork(false);
}
