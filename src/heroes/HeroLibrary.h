#pragma once
// The hero roster: two tabs, the owned heroes (GameManager::status user) and the catalogue of
// every listed kind (status library), both narrowed by kingdom and element, the catalogue also
// by star. A card opens the detail screen, which steps through this screen's filtered lists.
// Also the owned heroes' total power, the hero bag with its size upgrade (16009), the diamond
// balance and unequip-all (16010).
//
// `instance` is set when the screen is created and cleared when it is destroyed; while it
// exists the hero and bag replies reach it through their screen hooks. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "heroes/M_Hero.h"
#include "heroes/M_HeroCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "shell/Pooling_C_HeroLH.h"

namespace engine {
class GridLayoutGroup;
class Image;
class RecyclingList;
class ScrollRect;
class Template;
class Text;
}  // namespace engine

class HeroLibrary : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/HeroLibrary";
    static constexpr const char* kBagTable = "characters/CFG_hero/BagHero";
    static constexpr const char* kExcludedKingdom = "K6";  // never in the catalogue
    static constexpr const char* kDiamond = "MON1000";
    static constexpr float kCardScale = 0.4f;
    static constexpr float kOwnedCard = 140.0f;  // an owned card's side
    static constexpr int kOwnedColumns = 8;

    static HeroLibrary* instance;

    // Lists (shared records of the hero cache and the kind table).
    std::vector<std::shared_ptr<M_HeroCache>> listCache;     // every owned hero, cache order
    std::vector<std::shared_ptr<M_HeroCache>> listAll;       // the same list
    std::vector<std::shared_ptr<M_HeroCache>> ListFilter;    // owned heroes shown, in order
    std::vector<std::shared_ptr<M_Hero>> listAllLibrary;     // catalogue kinds, star descending
    std::vector<std::shared_ptr<M_Hero>> listFilterLibrary;  // catalogue kinds shown, in order

    // Filters: empty text and -1 mean all.
    std::string KingdomF;
    std::string ElementF;
    std::int32_t StarF = -1;

    // The hero bag.
    std::int32_t bagSize = 0;
    std::int32_t startSize = 0;
    std::int32_t increaseRate = 0;
    std::int32_t count = 0;                                          // upgrades bought
    std::vector<std::pair<std::int32_t, std::int32_t>> bagSizeCost;  // (upgrade number, cost)
    std::int32_t totalPower = 0;

    Pooling_C_HeroLH PO;
    std::string heroPrf = "Prefabs/C_HeroLH";
    std::string cardPrf = "Prefabs/HeroSMcard";

    // Widgets (bound by the template).
    engine::ObjRef<engine::Text> power;
    engine::ObjRef<engine::Text> money;
    engine::ObjRef<engine::Text> quantity;
    engine::ObjRef<engine::Text> heroSize;
    engine::ObjRef<engine::Text> cost;
    engine::ObjRef<engine::Image> filterBox;
    engine::ObjRef<engine::GameObject> starBanner;
    std::vector<engine::ObjRef<engine::GameObject>> starFilter;  // stars 0, 1 and 3
    engine::ObjRef<engine::GameObject> heroNode;
    engine::ObjRef<engine::GameObject> heroTopNode;  // parent of the owned cards
    /// Shows the owned heroes with a few recycled cards, made by `PO`.
    engine::ObjRef<engine::RecyclingList> heroRows;
    engine::ObjRef<engine::GameObject> libraryNode;  // parent of the catalogue cards
    engine::ObjRef<engine::GameObject> heroTab;
    engine::ObjRef<engine::GameObject> heroTabOn;
    engine::ObjRef<engine::GameObject> heroTabOff;
    engine::ObjRef<engine::GameObject> libraryTab;
    engine::ObjRef<engine::GameObject> libraryTabOn;
    engine::ObjRef<engine::GameObject> libraryTabOff;
    engine::ObjRef<engine::ScrollRect> heroScroll;
    engine::ObjRef<engine::ScrollRect> libScroll;

    // Tabs and filters.
    void onHeroOwned();
    void onHeroLibrary();
    void KingdomFilter(const std::string& id);
    void ElementFilter(const std::string& id);
    void StarFilter(std::int32_t star);
    void Filter();
    void setData();
    /// The 16001 reply's hook: the owned-kind ids have arrived.
    void handleGetHeroList();

    // Bag, unequip-all, balances.
    /// The bag's "+": the offer as a question when the diamonds cover it (its confirm runs
    /// sendUpBagSize), otherwise the not-enough-diamonds notice and nothing sent.
    void askUpBagSize();
    void sendUpBagSize();
    /// After a successful 16009: the server's new size.
    void handleUpBagSize(std::int16_t size);
    /// After a refused 16009: the upgrade counted at send is undone.
    void handleUpBagSizeFailed();
    void UnEquipAll();
    void HandleUnequipAll();
    void updateMoney();
    void getTotalPower();

    void loadHeroUI();
    void onBack();
    void showFilterBox(bool show);
    engine::Routine reArangeSize(engine::ObjRef<engine::GridLayoutGroup> grid);
    /// Lines and cards per line of a grid's children (both 0 for no children).
    static void GetColumnAndRow(const engine::GridLayoutGroup& grid, std::int32_t& column,
                                std::int32_t& row);

    // The rules, as pure functions.
    bool passesKingdom(const std::string& kingdom, bool catalogue) const;
    bool passesElement(const std::string& element) const;
    bool passesStar(std::int32_t star) const;
    /// The cost of the next upgrade: the pair numbered count + 1, else the last pair.
    std::int32_t nextUpgradeCost() const;
    /// The term "hero_bag_size" with its first bracketed number made the next cost and the
    /// next one the slots added.
    std::string offerText() const;

    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void readBagTable();
    void showBag(std::int32_t size);
    void listOwned();
    void listCatalogue();
    void setOwnedRows();
    void showOwnedCard(C_HeroLH& card, const std::shared_ptr<M_HeroCache>& hero);
    void showCatalogueCard(const std::shared_ptr<M_Hero>& kind,
                           const std::vector<std::string>& owned);
    void pointTutorialAtFirstHero();
    void requestOwnedKinds();
    void bindHooks();
};
