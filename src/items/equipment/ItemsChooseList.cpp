// The equipment choice list of a hero slot.

#include "items/equipment/ItemsChooseList.h"

#include <algorithm>

#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "heroes/HeroAcademy.h"
#include "heroes/M_Hero.h"
#include "items/ItemPrefab.h"
#include "items/M_Item.h"
#include "items/blacksmith/BlacksmithWidgets.h"
#include "items/equipment/AttrLines.h"
#include "items/equipment/ItemInListPrf.h"
#include "items/equipment/ItemsInfo.h"
#include "items/equipment/PanelWidgets.h"
#include "platform/core/Templates.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

ItemsChooseList* ItemsChooseList::instance = nullptr;

namespace {

constexpr engine::Color kListBack{0.08f, 0.09f, 0.13f, 1.0f};

// Tells the panel's two uses apart: with ItemsInfo active on screen the list replaces that panel's
// item, otherwise it fills a slot through HeroAcademy.
bool itemsInfoShown() {
    return ItemsInfo::instance && ItemsInfo::instance->gameObject()->activeInHierarchy();
}

// Highest power first; the stable sort keeps items of equal power in the order they were gathered.
void byPower(ItemsChooseList::Items& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->power > b->power; });
}

}  // namespace

bool ItemsChooseList::fitsSlot(const M_Item& item, const M_Hero& hero, std::int32_t slot) {
    return item.position == slot &&
           (item.type_weapon == "0" || item.type_weapon == hero.weaponType) &&
           (item.profession.empty() || item.profession == hero.Class);
}

ItemsChooseList::Items ItemsChooseList::listFor(const M_Hero& hero, std::int32_t slot,
                                                const std::string& excludedHash) {
    // Rejects null entries and items without a known kind, so the items kept can be dereferenced
    // by the checks and the sort that follow.
    const auto fits = [&](const std::shared_ptr<M_ItemCache>& item) {
        const M_Item* kind = item ? item->getBaseInfo() : nullptr;
        return kind && fitsSlot(*kind, hero, slot);
    };
    Items worn;
    for (const auto& [hash, item] : CacheManager::Heros.Equips())
        if (fits(item) && !(!excludedHash.empty() && hash == excludedHash)) worn.push_back(item);
    Items unworn;
    if (const auto* bag = CacheManager::Equips.Dict())
        bag->forEach([&](const std::string&, const std::shared_ptr<M_ItemCache>& item) {
            // Only items with no living owner count here; a worn one is gathered by the loop over
            // the heroes' equipment and would otherwise risk appearing twice.
            if (fits(item) && item->owner.expired()) unworn.push_back(item);
            return true;
        });
    // Each group is sorted before joining, so a worn item stays ahead of a stronger unworn one:
    // worn 50 and 90 with unworn 100 gives 90, 50, 100.
    byPower(worn);
    byPower(unworn);
    worn.insert(worn.end(), unworn.begin(), unworn.end());
    return worn;
}

// The first panel to wake keeps the shared instance, and OnDestroy clears it only for that one, so
// a second copy going away cannot unset it.
void ItemsChooseList::Awake() {
    if (!instance) instance = this;
    PO.Set(prb, content ? content->transform() : nullptr);
}

void ItemsChooseList::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Slot and hero are copied from HeroAcademy at each opening, before setData builds the rows from
// them. When an item is being replaced it starts in the header with Confirm off until a row is
// tapped; otherwise the header starts empty.
void ItemsChooseList::OnEnable() {
    if (HeroAcademy* academy = HeroAcademy::instance) {
        pos = academy->Cpos;
        heroCache = academy->m_HeroCache;
    }
    setData();
    if (itemsInfoShown() && ItemsInfo::instance->m_Item) {
        setCurrentItem(ItemsInfo::instance->m_Item);
        panel_widgets::setEnabled(Confirm, false, kGrey);
    } else {
        refresh();
    }
}

void ItemsChooseList::OnDisable() {
    attr_lines::clear(AttrNode);
}

void ItemsChooseList::setData() {
    const M_Hero* hero = heroCache ? heroCache->getBaseInfo() : nullptr;
    const std::string excluded = itemsInfoShown() && ItemsInfo::instance->m_Item
                                     ? ItemsInfo::instance->m_Item->hash
                                     : std::string();
    // Without a hero or its base info the list is empty, and the notice below appears just as when
    // nothing fits.
    const Items items = hero ? listFor(*hero, pos, excluded) : Items{};
    const int total = static_cast<int>(items.size());
    for (int i = 0; i < total; ++i)
        if (ItemInListPrf* row = PO.Get(i, total)) {
            // The sibling index ties the on-screen order to the sorted order, whichever row object
            // the pool hands out.
            row->transform()->setSiblingIndex(i);
            row->setItemData(items[static_cast<std::size_t>(i)]);
        }
    PO.Release(total);
    if (items.empty() && GameManager::instance)
        GameManager::instance->showNoti(GameManager::Translate("no_items_in_inventory"), false);
}

std::vector<ItemInListPrf*> ItemsChooseList::rows() const {
    std::vector<ItemInListPrf*> shown;
    for (const auto& row : PO.inUse())
        if (ItemInListPrf* live = row.get()) shown.push_back(live);
    return shown;
}

// Empties the header and blocks Confirm, but leaves m_Item as it is; setPreview is what enables
// the button again.
void ItemsChooseList::refresh() {
    ui_build::setShown(currentItem, false);
    ui_build::setText(currentItemPower, {});
    ui_build::setText(itemName, GameManager::Translate("LB_CurrentEquipment"));
    panel_widgets::setEnabled(Confirm, false, kGrey);
    attr_lines::clear(AttrNode);
}

// Shared by the opening header and the preview; it leaves Confirm alone, so the caller decides
// whether this item can be confirmed.
void ItemsChooseList::setCurrentItem(const std::shared_ptr<M_ItemCache>& item) {
    if (!item) return;
    m_Item = item;
    const M_Item* kind = item->getBaseInfo();
    ui_build::setText(itemName, kind ? kind->name : item->id);
    ui_build::setShown(currentItem, true);
    if (ItemPrefab* tile = currentItem.get())
        tile->setData(item, false, static_cast<std::int32_t>(C_Enum::NotiType::Default));
    ui_build::setText(currentItemPower, C_Util::formatMoneyByText(item->power));
    updateAttr(*item);
}

void ItemsChooseList::setPreview(const std::shared_ptr<M_ItemCache>& item) {
    setCurrentItem(item);
    panel_widgets::setEnabled(Confirm, true, kGrey);
}

// With ItemsInfo shown the choice goes through it, so that panel redraws before it passes the item
// to HeroAcademy; otherwise HeroAcademy gets it directly. Closing the panel then runs OnDisable,
// which clears the attribute lines.
void ItemsChooseList::onConfirmBtn() {
    if (!m_Item) return;
    if (itemsInfoShown()) {
        ItemsInfo::instance->updateCurrentItem(m_Item, true);
    } else if (HeroAcademy::instance) {
        HeroAcademy::instance->Equipment(m_Item);
    }
    gameObject()->setActive(false);
}

void ItemsChooseList::updateAttr(const M_ItemCache& item) {
    // Only the first gem in ListNgoc is shown; a null gem stands for an empty socket.
    const M_GemCache* gem = item.hasGem() ? item.ListNgoc->front().get() : nullptr;
    attr_lines::show(AttrNode, AttrPrf, attr_lines::texts(item, gem));
}

engine::GameObject* ItemsChooseList::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::child(nullptr, "ItemsChooseList");
    // Inactive before the component is added, so the panel does not open while the fields OnEnable
    // relies on are still unset.
    root->setActive(false);
    engine::Transform* box = ui_build::panel(root->transform(), "Panel",
                                             at({1.0f, 0.5f}, {-300.0f, 0.0f}, {580.0f, 680.0f}),
                                             {0.12f, 0.14f, 0.2f, 0.97f})
                                 ->transform();
    auto* panel = root->addComponent<ItemsChooseList>();
    const engine::ObjRef<ItemsChooseList> self = panel;
    if (engine::GameObject* tile = engine::Instantiate("Prefabs/ItemPrefab", box)) {
        ui_build::place(*tile, box, at({0.0f, 1.0f}, {80.0f, -80.0f}, {120.0f, 120.0f}));
        tile->transform()->setLocalScale({0.75f, 0.75f, 1.0f});
        panel->currentItem = tile->getComponent<ItemPrefab>();
    }
    panel->itemName =
        ui_build::label(box, "itemName", at({0.0f, 1.0f}, {290.0f, -50.0f}, {280.0f, 40.0f}), 24);
    panel->currentItemPower =
        ui_build::label(box, "power", at({0.0f, 1.0f}, {290.0f, -90.0f}, {280.0f, 34.0f}), 22);
    panel->AttrNode =
        ui_build::child(box, "AttrNode", at({0.0f, 1.0f}, {200.0f, -200.0f}, {340.0f, 150.0f}));
    panel_widgets::stackRows(panel->AttrNode.get(), 2.0f);
    panel->Confirm = ui_build::termButton(
        box, "Confirm", at({1.0f, 1.0f}, {-80.0f, -180.0f}, {130.0f, 60.0f}), "Equip");
    panel->Confirm->onClick().add([self] {
        if (ItemsChooseList* shown = self.get()) shown->onConfirmBtn();
    });
    ui_build::termButton(box, "Close", at({1.0f, 1.0f}, {-40.0f, -30.0f}, {60.0f, 50.0f}), "X")
        ->onClick()
        .add([self] {
            if (ItemsChooseList* shown = self.get()) shown->gameObject()->setActive(false);
        });
    engine::ScrollRect* list =
        ui_build::scrollList(box, "List", at({0.5f, 0.0f}, {0.0f, 215.0f}, {560.0f, 420.0f}));
    blacksmith_widgets::paint(*list, kListBack);
    panel->content = ui_build::contentOf(*list);
    // The pool needs its parent, which exists only once the scroll list is made.
    panel->PO.Set(panel->prb, panel->content->transform());
    return root;
}
