#pragma once
// The bag screen, a popup of the home header: what the player holds in four tabs (special
// items, hero fragments, gems, equipment), each built from its player cache when the tab is
// chosen. A tile's tap opens the use-item dialog (NodeUseItem) or, for the hero-choice chest
// "SPI1048", the chest dialog. The bag's reply handler hands it the used items (20018) and the
// heroes made from fragments (20019).
//
// `instance` is the first bag made, until it is destroyed. Creating the screen asks the
// server for the campaign position once (the use dialog's idle-loot preview needs it).
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/RewardConditions.h"
#include "data/M_GemCache.h"
#include "data/M_ItemCache.h"
#include "data/M_ItemRes.h"
#include "heroes/M_HeroCache.h"
#include "items/M_ItemPiece.h"
#include "items/M_ItemSpecial.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class RecyclingList;
class Template;
class Transform;
}  // namespace engine
class ItemPiece;
class ItemSpecial;

class Inventory : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/Inventory";
    static constexpr const char* kChestId = "SPI1048";
    static constexpr const char* kCandyCaneId = "MON1022";

    static Inventory* instance;

    engine::ObjRef<engine::GameObject> nodeUsedItem;   // holds the NodeUseItem dialog
    engine::ObjRef<engine::GameObject> dialogSPI1048;  // holds the SPI1048 dialog
    engine::ObjRef<engine::Button> btnSpecial;
    engine::ObjRef<engine::Button> btnPiece;
    engine::ObjRef<engine::Button> btnGems;
    engine::ObjRef<engine::Button> btnEquips;
    /// Parent of the current tab's tiles.
    engine::ObjRef<engine::GameObject> nodeContent;
    /// Shows the current tab with a few recycled tiles (under nodeContent).
    engine::ObjRef<engine::RecyclingList> tileRows;
    engine::ObjRef<engine::GameObject> noResult;
    std::string itSpecialPrefab = "Prefabs/ItemSpecial";
    std::string itPiecePrefab = "Prefabs/ItemPiece";
    engine::ObjRef<engine::GameObject> HomeUI;
    std::string itemRewardPrf = "Prefabs/rewardPrf";
    std::map<std::string, engine::ObjRef<ItemSpecial>> dictItemSpecial;
    std::map<std::string, engine::ObjRef<ItemPiece>> dictItemFrag;
    std::vector<M_ItemSpecial> lstNewSpecial;
    std::vector<M_ItemRes> listNewItemRes;
    std::vector<M_ItemPiece> lstItemPiece;
    std::vector<std::shared_ptr<M_GemCache>> lsGems;
    std::vector<std::shared_ptr<M_ItemCache>> lsItems;
    std::string itemNodePrf = "Prefabs/ItemPrefab";
    std::string gemBoxPrf = "Prefabs/GemPrf";

    // Tab buttons.
    void OnTouchGetListItemSpecial();
    void OnTouchGetListPieceHero();
    void OnTouchGetListGems();
    void OnTouchGetListEquips();
    void ActiveBtnSpecial();
    void ActiveBtnPiece();
    void ActiveBtnGems();
    void ActiveBtnEquips();
    /// Hides the bag (its close button).
    void Close();

    // Tabs.
    /// The special tab from a copy of CacheManager::SPItems.
    void LoadCacheSpecialItem();
    /// The special tab from id-and-amount records (kept in listNewItemRes): sorted by id,
    /// descending; "SPI" ids with a definition get item tiles, other ids reward icons.
    void SetContentData(std::vector<M_ItemRes> items);
    /// The special tab from special-item models (kept in lstNewSpecial).
    void SetContentData(std::vector<M_ItemSpecial> items);
    void LoadCacheFragment();
    void SetContentDataPiece();
    void SetContentDataGems();
    void SetContentDataEquips();

    // Tiles' taps.
    void ShowBoxItemInfo(const M_ItemSpecial& item);
    void ShowBoxItemPiece(const M_ItemPiece& piece);
    void ShowGemInfo(const std::shared_ptr<M_GemCache>& gem);
    void ShowEquipInfo(const std::shared_ptr<M_ItemCache>& item);
    void OnShowExchange();

    // Bag replies.
    /// 20018: the spent amounts leave the special tab, which is rebuilt.
    void UsedItem(const std::vector<M_ItemRes>& spent);
    /// 20018: the reward popup, which adds the rewards to the caches.
    void ItemReward(const RewardConditions::RewardList& rewards);
    /// 20019: the fragment tile loses what the heroes took (the handler has taken it off
    /// CacheManager::Fragments), and the heroes show in the reward popup.
    void ItemRewardFrag(const std::vector<std::shared_ptr<M_HeroCache>>& heroes);

    /// The first entry of the special tab's list with that id, or none.
    M_ItemRes* GetItemById(const std::string& id);
    const M_ItemSpecial* GetSpecialById(const std::string& id) const;
    /// Keeps the home object the first time one is given.
    void SetDelegate(engine::GameObject* home);

    /// The screen's widget tree with both dialogs, every field bound, inactive (the
    /// template builder).
    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// A tile kind is also its row kind in the recycling list.
    enum TileKind { kSpecialTile, kRewardTile, kPieceTile, kGemTile, kEquipTile };
    struct Tile {
        TileKind kind;
        std::size_t index;  // into the tab's list (the special tab's: specialTiles_)
    };

    void selectTab(const engine::ObjRef<engine::Button>& chosen);
    void buildSpecialTab();
    void setTileRows();
    /// Shows tiles_.
    void showTiles();
    const std::string& templateOf(TileKind kind) const;
    engine::GameObject* makeTile(engine::Transform& content, TileKind kind);
    void bindTile(engine::GameObject& tile, const Tile& shown);
    void tileHidden(engine::GameObject& tile);

    std::vector<Tile> tiles_;  // the current tab's tiles, in order
    std::vector<M_ItemSpecial> specialTiles_;
    bool rowsReady_ = false;
};
