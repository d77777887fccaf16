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
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/playerGUIPrf.h"
#include "shell/rewardPrf.h"

Inventory* Inventory::instance = nullptr;

namespace {

constexpr std::string_view kSpecialPrefix = "SPI";
constexpr float kTileSide = 150.0f;

/// Adds a click to the tile: a button on its root, or the one it has.
void onTap(engine::GameObject& tile, std::function<void()> action) {
    auto* pressed = tile.getComponent<engine::Button>();
    if (!pressed) pressed = tile.addComponent<engine::Button>();
    pressed->onClick().add(std::move(action));
}

/// The tile's shown part, with its badge made once.
template <class Shown>
Shown* badged(engine::GameObject& tile) {
    auto* shown = tile.getComponent<Shown>();
    if (shown && !shown->noti) shown->noti = bag_badge::add(tile, 22.0f);
    return shown;
}

/// A tile whose tap opens its own info panel.
template <class Shown>
void tapShowsInfo(engine::GameObject& tile) {
    if (Shown* shown = badged<Shown>(tile))
        onTap(tile, [tapped = engine::ObjRef<Shown>(shown)] {
            if (Shown* target = tapped.get()) target->OnShowInfo();
        });
}

}  // namespace

void Inventory::Awake() {
    if (!instance) instance = this;
    CampaignSendUtil::RequetsGetCurrentStation();
    setTileRows();
}

void Inventory::setTileRows() {
    engine::RecyclingList* list = tileRows.get();
    if (!list) return;
    const engine::ObjRef<Inventory> self = this;
    list->setRowKinds(
        [self](int index) {
            const Inventory* bag = self.get();
            return bag && index >= 0 && static_cast<std::size_t>(index) < bag->tiles_.size()
                       ? bag->tiles_[static_cast<std::size_t>(index)].kind
                       : kSpecialTile;
        },
        [self](engine::Transform& content, int kind) -> engine::GameObject* {
            Inventory* bag = self.get();
            return bag ? bag->makeTile(content, static_cast<TileKind>(kind)) : nullptr;
        });
    list->setRowBinder([self](engine::GameObject& tile, int index) {
        Inventory* bag = self.get();
        if (bag && index >= 0 && static_cast<std::size_t>(index) < bag->tiles_.size())
            bag->bindTile(tile, bag->tiles_[static_cast<std::size_t>(index)]);
    });
    list->setRowHidden([self](engine::GameObject& tile, int) {
        if (Inventory* bag = self.get()) bag->tileHidden(tile);
    });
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

const std::string& Inventory::templateOf(TileKind kind) const {
    switch (kind) {
        case kRewardTile:
            return itemRewardPrf;
        case kPieceTile:
            return itPiecePrefab;
        case kGemTile:
            return gemBoxPrf;
        case kEquipTile:
            return itemNodePrf;
        case kSpecialTile:
            break;
    }
    return itSpecialPrefab;
}

void Inventory::showTiles() {
    engine::RecyclingList* list = tileRows.get();
    if (list) list->setItemCount(static_cast<int>(tiles_.size()));
}

engine::GameObject* Inventory::makeTile(engine::Transform& content, TileKind kind) {
    engine::GameObject* tile = engine::Instantiate(templateOf(kind), &content);
    if (!tile) return nullptr;
    tile->setActive(true);
    static_cast<engine::RectTransform*>(tile->transform())->setSizeDelta({kTileSide, kTileSide});
    // A tile's tap acts on what it shows at the time, so a reused tile needs it only once.
    const engine::ObjRef<Inventory> self = this;
    switch (kind) {
        case kSpecialTile:
            tapShowsInfo<ItemSpecial>(*tile);
            break;
        case kRewardTile:
            if (auto* shown = tile->getComponent<rewardPrf>())
                onTap(*tile, [self, tapped = engine::ObjRef<rewardPrf>(shown)] {
                    const rewardPrf* target = tapped.get();
                    Inventory* bag = self.get();
                    if (bag && target && target->m_itemRes.id == kCandyCaneId)
                        bag->OnShowExchange();
                });
            break;
        case kPieceTile:
            tapShowsInfo<ItemPiece>(*tile);
            break;
        case kGemTile:
            if (auto* shown = badged<GemPrf>(*tile)) {
                onTap(*tile, [self, tapped = engine::ObjRef<GemPrf>(shown)] {
                    const GemPrf* target = tapped.get();
                    Inventory* bag = self.get();
                    if (bag && target && target->m_Ngoc) bag->ShowGemInfo(target->m_Ngoc);
                });
            }
            break;
        case kEquipTile:
            if (auto* shown = badged<ItemPrefab>(*tile)) {
                onTap(*tile, [self, tapped = engine::ObjRef<ItemPrefab>(shown)] {
                    const ItemPrefab* target = tapped.get();
                    Inventory* bag = self.get();
                    if (bag && target && target->m_ItemCache)
                        bag->ShowEquipInfo(target->m_ItemCache);
                });
            }
            break;
    }
    return tile;
}

void Inventory::bindTile(engine::GameObject& tile, const Tile& shown) {
    switch (shown.kind) {
        case kSpecialTile:
            if (auto* item = tile.getComponent<ItemSpecial>()) {
                item->SetDelegate(gameObject());
                item->SetDataItem(specialTiles_[shown.index], true);
            }
            break;
        case kRewardTile:
            if (auto* icon = tile.getComponent<rewardPrf>())
                icon->UpdateUI(listNewItemRes[shown.index]);
            break;
        case kPieceTile:
            if (auto* piece = tile.getComponent<ItemPiece>()) {
                const M_ItemPiece& model = lstItemPiece[shown.index];
                piece->SetDelegate(gameObject());
                piece->SetDataItem(model, 0, true);
                dictItemFrag[model.id] = piece;
            }
            break;
        case kGemTile:
            if (auto* gem = tile.getComponent<GemPrf>())
                gem->setData(lsGems[shown.index],
                             static_cast<std::int32_t>(C_Enum::NotiType::IVGem));
            break;
        case kEquipTile:
            if (auto* item = tile.getComponent<ItemPrefab>())
                item->setData(lsItems[shown.index], true,
                              static_cast<std::int32_t>(C_Enum::NotiType::IVEquip));
            break;
    }
}

void Inventory::tileHidden(engine::GameObject& tile) {
    const auto* piece = tile.getComponent<ItemPiece>();
    if (!piece || !piece->ItPiece) return;
    const auto found = dictItemFrag.find(piece->ItPiece->id);
    if (found != dictItemFrag.end() && found->second.get() == piece) dictItemFrag.erase(found);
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
    std::stable_sort(listNewItemRes.begin(), listNewItemRes.end(),
                     [](const M_ItemRes& a, const M_ItemRes& b) { return a.id > b.id; });
    dictItemSpecial.clear();
    tiles_.clear();
    specialTiles_.clear();
    const GameManager* manager = GameManager::instance;
    for (std::size_t i = 0; i < listNewItemRes.size(); ++i) {
        const M_ItemRes& entry = listNewItemRes[i];
        if (entry.amount <= 0) continue;
        if (std::string_view(entry.id).substr(0, 3) != kSpecialPrefix) {
            tiles_.push_back({kRewardTile, i});
            continue;
        }
        const auto* definition = manager ? manager->ConfigItemSpecialDic.find(entry.id) : nullptr;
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
        tiles_.push_back({kSpecialTile, specialTiles_.size()});
        specialTiles_.push_back(std::move(model));
    }
    ui_build::setShown(noResult, listNewItemRes.empty());
    showTiles();
}

void Inventory::SetContentData(std::vector<M_ItemSpecial> items) {
    lstNewSpecial = std::move(items);
    std::stable_sort(lstNewSpecial.begin(), lstNewSpecial.end(),
                     [](const M_ItemSpecial& a, const M_ItemSpecial& b) { return a.id > b.id; });
    tiles_.clear();
    specialTiles_.clear();
    for (const M_ItemSpecial& model : lstNewSpecial) {
        if (model.amount <= 0) continue;
        tiles_.push_back({kSpecialTile, specialTiles_.size()});
        specialTiles_.push_back(model);
    }
    ui_build::setShown(noResult, lstNewSpecial.empty());
    showTiles();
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
    std::stable_sort(lstItemPiece.begin(), lstItemPiece.end(),
                     [](const M_ItemPiece& a, const M_ItemPiece& b) { return a.start > b.start; });
    tiles_.clear();
    for (std::size_t i = 0; i < lstItemPiece.size(); ++i)
        if (lstItemPiece[i].count_piece > 0) tiles_.push_back({kPieceTile, i});
    ui_build::setShown(noResult, tiles_.empty());
    showTiles();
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
    tiles_.clear();
    for (std::size_t i = 0; i < lsGems.size(); ++i)
        if (!lsGems[i]->itemEquip.lock()) tiles_.push_back({kGemTile, i});  // else in an item
    ui_build::setShown(noResult, lsGems.empty());
    showTiles();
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
    tiles_.clear();
    for (std::size_t i = 0; i < lsItems.size(); ++i)
        if (!lsItems[i]->owner.lock()) tiles_.push_back({kEquipTile, i});  // else worn
    ui_build::setShown(noResult, lsItems.empty());
    showTiles();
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
    // Only the fragment tab's own list is changed; another tab reads the cache when chosen.
    const bool piecesShown = !tiles_.empty() && tiles_.front().kind == kPieceTile;
    const auto piece =
        std::find_if(lstItemPiece.begin(), lstItemPiece.end(),
                     [&](const M_ItemPiece& entry) { return entry.id == fragmentId; });
    if (piecesShown && piece != lstItemPiece.end()) {
        const std::int64_t used = static_cast<std::int64_t>(heroes.size()) * piece->need;
        const std::int64_t left = piece->count_piece - used;
        if (left <= 0) {
            lstItemPiece.erase(piece);
            SetContentDataPiece();
        } else {
            piece->count_piece = static_cast<int>(left);
            if (const auto tile = dictItemFrag.find(fragmentId); tile != dictItemFrag.end())
                if (ItemPiece* shown = tile->second.get()) shown->UpdateNumb(piece->count_piece);
        }
    }
    if (GameManager::instance) {
        RewardConditions::RewardList rewards(heroes.begin(), heroes.end());
        GameManager::instance->showRewardPrf(rewards, nullptr, {}, false, true);
    }
}
