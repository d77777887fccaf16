#include "items/bag/Inventory.h"

#include <algorithm>

#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "items/GemPrf.h"
#include "items/ItemPiece.h"
#include "items/ItemPrefab.h"
#include "items/ItemSpecial.h"
#include "items/bag/BagBadge.h"
#include "items/bag/NodeUseItem.h"
#include "items/bag/SPI1048.h"
#include "modes/CampaignSendUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/playerGUIPrf.h"
#include "shell/rewardPrf.h"

Inventory* Inventory::instance = nullptr;

namespace {

constexpr std::string_view kSpecialPrefix = "SPI";

/// Adds a click to the tile: a button on its root, or the one it has.
void onTap(engine::GameObject& tile, std::function<void()> action) {
    auto* pressed = tile.getComponent<engine::Button>();
    if (!pressed) pressed = tile.addComponent<engine::Button>();
    pressed->onClick().add(std::move(action));
}

}  // namespace

void Inventory::Awake() {
    if (!instance) instance = this;
    CampaignSendUtil::RequetsGetCurrentStation();
}

void Inventory::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Inventory::OnEnable() {
    OnTouchGetListItemSpecial();
}

void Inventory::OnDisable() {
    lstNewSpecial.clear();
    lstItemPiece.clear();
    listNewItemRes.clear();
    lsGems.clear();
    lsItems.clear();
    dictItemSpecial.clear();
    dictItemFrag.clear();
}

void Inventory::Close() {
    gameObject()->setActive(false);
    playerGUIPrf* header = playerGUIPrf::instance;
    if (header && header->curPopup == static_cast<std::int32_t>(C_Enum::POPUP_CANVAS_STATIC::BAG))
        header->curPopup = -1;
}

void Inventory::SetDelegate(engine::GameObject* home) {
    if (!HomeUI && home) HomeUI = home;
}

// ---- Tabs -------------------------------------------------------------------------------

void Inventory::selectTab(const engine::ObjRef<engine::Button>& chosen) {
    for (const auto* button : {&btnSpecial, &btnPiece, &btnGems, &btnEquips})
        if (engine::Button* target = button->get()) target->setInteractable(button != &chosen);
}

void Inventory::ActiveBtnSpecial() {
    selectTab(btnSpecial);
}
void Inventory::ActiveBtnPiece() {
    selectTab(btnPiece);
}
void Inventory::ActiveBtnGems() {
    selectTab(btnGems);
}
void Inventory::ActiveBtnEquips() {
    selectTab(btnEquips);
}

void Inventory::OnTouchGetListItemSpecial() {
    ActiveBtnSpecial();
    LoadCacheSpecialItem();
}

void Inventory::OnTouchGetListPieceHero() {
    ActiveBtnPiece();
    LoadCacheFragment();
}

void Inventory::OnTouchGetListGems() {
    ActiveBtnGems();
    SetContentDataGems();
}

void Inventory::OnTouchGetListEquips() {
    ActiveBtnEquips();
    SetContentDataEquips();
}

void Inventory::clearContent() {
    QuickFunction::removeAllChildren(nodeContent.get());
}

engine::GameObject* Inventory::addTile(const std::string& templatePath) {
    engine::GameObject* content = nodeContent.get();
    if (!content) return nullptr;
    engine::GameObject* tile = engine::Instantiate(templatePath, content->transform());
    if (tile) tile->setActive(true);
    return tile;
}

void Inventory::LoadCacheSpecialItem() {
    std::vector<M_ItemRes> copies;
    if (const auto* stored = CacheManager::SPItems.Dict()) {
        copies.reserve(stored->size());
        stored->forEach([&](const std::string&, const std::shared_ptr<M_ItemRes>& record) {
            copies.push_back(*record);
            return true;
        });
    }
    SetContentData(std::move(copies));
}

void Inventory::SetContentData(std::vector<M_ItemRes> items) {
    listNewItemRes = std::move(items);
    buildSpecialTab();
}

void Inventory::buildSpecialTab() {
    ui_build::setShown(noResult, false);
    std::stable_sort(listNewItemRes.begin(), listNewItemRes.end(),
                     [](const M_ItemRes& a, const M_ItemRes& b) { return a.id > b.id; });
    clearContent();
    dictItemSpecial.clear();
    if (listNewItemRes.empty()) {
        ui_build::setShown(noResult, true);
        return;
    }
    const GameManager* manager = GameManager::instance;
    for (const M_ItemRes& entry : listNewItemRes) {
        if (entry.amount <= 0) continue;
        if (std::string_view(entry.id).substr(0, 3) == kSpecialPrefix) {
            const auto* definition =
                manager ? manager->ConfigItemSpecialDic.find(entry.id) : nullptr;
            if (!definition || !*definition) {
                engine::log::warn("bag: no special item definition for ", entry.id);
                continue;
            }
            M_ItemSpecial model;
            model.id = entry.id;
            model.amount = entry.amount;
            model.isView = (*definition)->isView;
            model.isUsing = (*definition)->isUsing;
            model.name = (*definition)->name;
            engine::GameObject* tile = addTile(itSpecialPrefab);
            auto* shown = tile ? tile->getComponent<ItemSpecial>() : nullptr;
            if (!shown) continue;
            if (!shown->noti) shown->noti = bag_badge::add(*tile, 22.0f);
            shown->SetDelegate(gameObject());
            shown->SetDataItem(model, true);
            const engine::ObjRef<ItemSpecial> tapped = shown;
            onTap(*tile, [tapped] {
                if (ItemSpecial* target = tapped.get()) target->OnShowInfo();
            });
            continue;
        }
        engine::GameObject* icon = addTile(itemRewardPrf);
        auto* reward = icon ? icon->getComponent<rewardPrf>() : nullptr;
        if (!reward) continue;
        reward->UpdateUI(entry);
        if (entry.id == kCandyCaneId) {
            const engine::ObjRef<Inventory> self = this;
            onTap(*icon, [self] {
                if (Inventory* bag = self.get()) bag->OnShowExchange();
            });
        }
    }
}

void Inventory::SetContentData(std::vector<M_ItemSpecial> items) {
    lstNewSpecial = std::move(items);
    ui_build::setShown(noResult, false);
    std::stable_sort(lstNewSpecial.begin(), lstNewSpecial.end(),
                     [](const M_ItemSpecial& a, const M_ItemSpecial& b) { return a.id > b.id; });
    clearContent();
    if (lstNewSpecial.empty()) {
        ui_build::setShown(noResult, true);
        return;
    }
    for (const M_ItemSpecial& model : lstNewSpecial) {
        if (model.amount <= 0) continue;
        engine::GameObject* tile = addTile(itSpecialPrefab);
        auto* shown = tile ? tile->getComponent<ItemSpecial>() : nullptr;
        if (!shown) continue;
        if (!shown->noti) shown->noti = bag_badge::add(*tile, 22.0f);
        shown->SetDelegate(gameObject());
        shown->SetDataItem(model, true);
        const engine::ObjRef<ItemSpecial> tapped = shown;
        onTap(*tile, [tapped] {
            if (ItemSpecial* target = tapped.get()) target->OnShowInfo();
        });
    }
}

void Inventory::LoadCacheFragment() {
    lstItemPiece.clear();
    const GameManager* manager = GameManager::instance;
    if (const auto* stored = CacheManager::Fragments.Dict()) {
        stored->forEach([&](const std::string& id, const std::shared_ptr<M_ItemRes>& record) {
            const auto* kind = manager ? manager->ListItemPieceDic.find(id) : nullptr;
            if (!kind || !*kind) {
                engine::log::error("bag: no fragment kind for ", id);
                return true;
            }
            M_ItemPiece model = **kind;
            model.id = id;
            model.count_piece = static_cast<int>(std::min<std::int64_t>(record->amount, INT32_MAX));
            lstItemPiece.push_back(std::move(model));
            return true;
        });
    }
    SetContentDataPiece();
}

void Inventory::SetContentDataPiece() {
    ui_build::setShown(noResult, false);
    std::stable_sort(lstItemPiece.begin(), lstItemPiece.end(),
                     [](const M_ItemPiece& a, const M_ItemPiece& b) { return a.start > b.start; });
    clearContent();
    dictItemFrag.clear();
    for (const M_ItemPiece& model : lstItemPiece) {
        if (model.count_piece <= 0) continue;
        engine::GameObject* tile = addTile(itPiecePrefab);
        auto* shown = tile ? tile->getComponent<ItemPiece>() : nullptr;
        if (!shown) continue;
        if (!shown->noti) shown->noti = bag_badge::add(*tile, 22.0f);
        shown->SetDelegate(gameObject());
        shown->SetDataItem(model, 0, true);
        const engine::ObjRef<ItemPiece> tapped = shown;
        onTap(*tile, [tapped] {
            if (ItemPiece* target = tapped.get()) target->OnShowInfo();
        });
        dictItemFrag[model.id] = shown;
    }
    ui_build::setShown(noResult, dictItemFrag.empty());
}

void Inventory::SetContentDataGems() {
    ui_build::setShown(noResult, false);
    lsGems.clear();
    if (const auto* stored = CacheManager::Gems.Dict()) {
        lsGems.reserve(stored->size());
        stored->forEach([&](const std::string&, const std::shared_ptr<M_GemCache>& gem) {
            lsGems.push_back(gem);
            return true;
        });
    }
    const auto typeOf = [](const M_GemCache& gem) {
        const M_Ngoc* kind = gem.getBaseInfo();
        return kind ? kind->type : 0;
    };
    std::stable_sort(lsGems.begin(), lsGems.end(), [&](const auto& a, const auto& b) {
        const std::int32_t typeA = typeOf(*a);
        const std::int32_t typeB = typeOf(*b);
        return typeA != typeB ? typeA < typeB : a->level < b->level;
    });
    clearContent();
    for (const auto& gem : lsGems) {
        if (gem->itemEquip.lock()) continue;  // sits in an item
        engine::GameObject* tile = addTile(gemBoxPrf);
        auto* shown = tile ? tile->getComponent<GemPrf>() : nullptr;
        if (!shown) continue;
        if (!shown->noti) shown->noti = bag_badge::add(*tile, 22.0f);
        const engine::ObjRef<Inventory> self = this;
        onTap(*tile, [self, gem] {
            if (Inventory* bag = self.get()) bag->ShowGemInfo(gem);
        });
        shown->setData(gem, static_cast<std::int32_t>(C_Enum::NotiType::IVGem));
    }
    ui_build::setShown(noResult, lsGems.empty());
}

void Inventory::SetContentDataEquips() {
    ui_build::setShown(noResult, false);
    lsItems.clear();
    if (const auto* stored = CacheManager::Equips.Dict()) {
        lsItems.reserve(stored->size());
        stored->forEach([&](const std::string&, const std::shared_ptr<M_ItemCache>& item) {
            lsItems.push_back(item);
            return true;
        });
    }
    std::stable_sort(lsItems.begin(), lsItems.end(), [](const auto& a, const auto& b) {
        return a->star != b->star ? a->star > b->star : a->power > b->power;
    });
    clearContent();
    for (const auto& item : lsItems) {
        if (item->owner.lock()) continue;  // worn by a hero
        engine::GameObject* tile = addTile(itemNodePrf);
        auto* shown = tile ? tile->getComponent<ItemPrefab>() : nullptr;
        if (!shown) continue;
        if (!shown->noti) shown->noti = bag_badge::add(*tile, 22.0f);
        const engine::ObjRef<Inventory> self = this;
        onTap(*tile, [self, item] {
            if (Inventory* bag = self.get()) bag->ShowEquipInfo(item);
        });
        shown->setData(item, true, static_cast<std::int32_t>(C_Enum::NotiType::IVEquip));
    }
    ui_build::setShown(noResult, lsItems.empty());
}

// ---- Dialogs ----------------------------------------------------------------------------

void Inventory::ShowBoxItemInfo(const M_ItemSpecial& shown) {
    if (shown.id == kChestId) {
        ui_build::setShown(dialogSPI1048, true);
        engine::GameObject* holder = dialogSPI1048.get();
        if (auto* chest = holder ? holder->getComponent<SPI1048>() : nullptr)
            chest->SetDataDialog(shown);
        return;
    }
    engine::GameObject* holder = nodeUsedItem.get();
    if (auto* dialog = holder ? holder->getComponent<NodeUseItem>() : nullptr)
        dialog->ShowBox(shown);
}

void Inventory::ShowBoxItemPiece(const M_ItemPiece& piece) {
    engine::GameObject* holder = nodeUsedItem.get();
    if (auto* dialog = holder ? holder->getComponent<NodeUseItem>() : nullptr)
        dialog->ShowBoxItemPiece(piece);
}

void Inventory::ShowGemInfo(const std::shared_ptr<M_GemCache>& gem) {
    engine::GameObject* holder = nodeUsedItem.get();
    if (auto* dialog = holder ? holder->getComponent<NodeUseItem>() : nullptr)
        dialog->ShowBoxGem(gem);
}

void Inventory::ShowEquipInfo(const std::shared_ptr<M_ItemCache>& item) {
    engine::GameObject* holder = nodeUsedItem.get();
    if (auto* dialog = holder ? holder->getComponent<NodeUseItem>() : nullptr)
        dialog->ShowBoxEquip(item);
}

void Inventory::OnShowExchange() {
    if (playerGUIPrf::instance) playerGUIPrf::instance->showExchangeCandy(true);
}

// ---- Replies ----------------------------------------------------------------------------

M_ItemRes* Inventory::GetItemById(const std::string& id) {
    const auto found = std::find_if(listNewItemRes.begin(), listNewItemRes.end(),
                                    [&](const M_ItemRes& entry) { return entry.id == id; });
    return found != listNewItemRes.end() ? &*found : nullptr;
}

const M_ItemSpecial* Inventory::GetSpecialById(const std::string& id) const {
    const auto found = std::find_if(lstNewSpecial.begin(), lstNewSpecial.end(),
                                    [&](const M_ItemSpecial& entry) { return entry.id == id; });
    return found != lstNewSpecial.end() ? &*found : nullptr;
}

void Inventory::UsedItem(const std::vector<M_ItemRes>& spent) {
    for (const M_ItemRes& used : spent) {
        M_ItemRes* entry = GetItemById(used.id);
        if (!entry) continue;
        entry->amount -= used.amount;
        if (entry->amount <= 0)
            listNewItemRes.erase(listNewItemRes.begin() + (entry - listNewItemRes.data()));
    }
    buildSpecialTab();
}

void Inventory::ItemReward(const RewardConditions::RewardList& rewards) {
    if (rewards.empty() || !GameManager::instance) return;
    GameManager::instance->showRewardPrf(rewards, nullptr, {}, false, true);
}

void Inventory::ItemRewardFrag(const std::vector<std::shared_ptr<M_HeroCache>>& heroes) {
    if (heroes.empty()) return;
    const std::string fragmentId = "FRA" + heroes.front()->id;
    if (const auto tile = dictItemFrag.find(fragmentId); tile != dictItemFrag.end()) {
        ItemPiece* shown = tile->second.get();
        if (shown && shown->ItPiece) {
            const std::int64_t used =
                static_cast<std::int64_t>(heroes.size()) * shown->ItPiece->need;
            const std::int64_t left = shown->ItPiece->count_piece - used;
            if (left <= 0) {
                engine::Destroy(shown->gameObject());
                dictItemFrag.erase(tile);
            } else {
                shown->UpdateNumb(static_cast<int>(left));
            }
        }
    }
    if (GameManager::instance) {
        RewardConditions::RewardList rewards(heroes.begin(), heroes.end());
        GameManager::instance->showRewardPrf(rewards, nullptr, {}, false, true);
    }
}
