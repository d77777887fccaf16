// The gem socket panel.

#include "items/equipment/GemEquipment.h"

#include <algorithm>

#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "items/GemPrf.h"
#include "items/M_Ngoc.h"
#include "items/blacksmith/BlacksmithWidgets.h"
#include "items/equipment/AttrLines.h"
#include "items/equipment/ItemInListPrf.h"
#include "items/equipment/ItemsInfo.h"
#include "items/equipment/PanelWidgets.h"
#include "platform/core/Templates.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"

GemEquipment* GemEquipment::instance = nullptr;

namespace {

constexpr engine::Color kListBack{0.08f, 0.09f, 0.13f, 1.0f};

constexpr auto kNoBadge = static_cast<std::int32_t>(C_Enum::NotiType::Default);

// True only when a tutorial manager exists, so code that runs after a true result may use
// TutorialManage::instance without a check of its own.
bool heroTutorialRunning() {
    const TutorialManage* tutorial = TutorialManage::instance;
    return tutorial && !tutorial->CheckEndTut(C_Enum::TUTORIAL::HERO);
}

/// Power descending, ties by level descending (two stable passes).
void byPowerThenLevel(GemEquipment::Gems& gems) {
    // The lesser key is sorted first, since the second stable pass keeps the order of equal
    // powers. Power and level 50/2, 80/1, 50/3 become 50/3, 50/2, 80/1 after this pass and 80/1,
    // 50/3, 50/2 after the next. Swapping the passes would make level the main key.
    std::stable_sort(gems.begin(), gems.end(),
                     [](const auto& a, const auto& b) { return a->level > b->level; });
    std::stable_sort(gems.begin(), gems.end(),
                     [](const auto& a, const auto& b) { return a->power > b->power; });
}

// An empty hash skips nothing, and a cache without a dictionary gives an empty list. The result
// shares the cache's records, it doesn't copy them.
GemEquipment::Gems gemsOf(const A_DatasCache<M_GemCache>& cache, const std::string& skippedHash) {
    GemEquipment::Gems gems;
    if (const auto* stored = cache.Dict())
        stored->forEach([&](const std::string& hash, const std::shared_ptr<M_GemCache>& gem) {
            if (skippedHash.empty() || hash != skippedHash) gems.push_back(gem);
            return true;
        });
    byPowerThenLevel(gems);
    return gems;
}

}  // namespace

// The two caches are sorted apart and then joined, so a weak gem from the first still comes before
// a strong one from GemsEquiped. The gem already in this item is left out of the second part; with
// a null `own` nothing is.
GemEquipment::Gems GemEquipment::orderedGems(const std::shared_ptr<M_GemCache>& own) {
    Gems gems = gemsOf(CacheManager::Gems, {});
    const Gems socketed = gemsOf(CacheManager::GemsEquiped, own ? own->hash : std::string());
    gems.insert(gems.end(), socketed.begin(), socketed.end());
    return gems;
}

void GemEquipment::Awake() {
    // The first panel to wake keeps the role, and OnDestroy clears it only for that panel, so
    // destroying a second one doesn't cut off the first.
    if (!instance) instance = this;
    PO.Set(GemBox, content ? content->transform() : nullptr);
}

void GemEquipment::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GemEquipment::OnEnable() {
    const ItemsInfo* info = ItemsInfo::instance;
    // The item's gem is read again each time the panel is shown. It has to be set before
    // getListGem, which uses it to leave that gem out of the list.
    Cgem = info ? info->m_Ngoc : nullptr;
    if (Cgem) {
        setPreivew(Cgem);
        ui_build::setText(power, C_Util::formatMoneyByText(Cgem->power));
    } else {
        ui_build::setShown(currentGem, false);
        refresh();
    }
    getListGem();
    // The list can't be scrolled while the hero tutorial runs, so its rows stay where they are.
    if (engine::ScrollRect* list = scroll.get()) list->setVertical(!heroTutorialRunning());
}

// The state with no gem picked: Confirm stays off until setPreivew turns it on again.
void GemEquipment::refresh() {
    ui_build::setShown(currentGem, false);
    ui_build::setText(power, {});
    ui_build::setText(gemName, {});
    panel_widgets::setEnabled(Confirm, false, kGrey);
    attr_lines::clear(attrNode);
}

void GemEquipment::getListGem() {
    listGem = orderedGems(Cgem);
    // Type 0 shows the full list, so each opening starts without a filter. The notice below
    // depends on listGem, not on the filtered rows, so a type without gems doesn't raise it.
    filter(0);
    if (listGem.empty() && GameManager::instance)
        GameManager::instance->showNoti(ItemsInfo::kNoGem, false);
}

// Works on the list gathered by getListGem and doesn't read the caches again. The type doubles as
// the index of the highlight to show. A gem without base info has no type to match and appears
// only under 0.
void GemEquipment::filter(std::int32_t type) {
    if (engine::ScrollRect* list = scroll.get()) list->setNormalizedPosition({0.0f, 1.0f});
    for (std::size_t i = 0; i < filterBtnHL.size(); ++i)
        ui_build::setShown(filterBtnHL[i], static_cast<std::int32_t>(i) == type);
    Gems shown;
    for (const auto& gem : listGem) {
        const M_Ngoc* kind = gem->getBaseInfo();
        if (type == 0 || (kind && kind->type == type)) shown.push_back(gem);
    }
    const int total = static_cast<int>(shown.size());
    for (int i = 0; i < total; ++i)
        if (ItemInListPrf* row = PO.Get(i, total)) {
            row->_set(shown[static_cast<std::size_t>(i)]);
            // The pool may hand out rows that stood elsewhere before, so each is put at its place
            // in the sorted list.
            row->transform()->setSiblingIndex(i);
        }
    // Runs even when nothing matched: the loop is then skipped and the pool is told that 0 rows
    // are needed.
    PO.Release(total);
}

// Rows that no longer exist are left out. The pointers are plain ones, so use them at once and
// don't store them.
std::vector<ItemInListPrf*> GemEquipment::rows() const {
    std::vector<ItemInListPrf*> live;
    for (const auto& row : PO.inUse())
        if (ItemInListPrf* shown = row.get()) live.push_back(shown);
    return live;
}

// A null gem changes nothing, and the previous preview stays. Two objects are kept for one choice:
// tempGem is the record itself, previewGem a clone that the tile shows, and confirmBtn passes both
// on.
void GemEquipment::setPreivew(const std::shared_ptr<M_GemCache>& gem) {
    if (!gem) return;
    tempGem = gem;
    previewGem = gem->clone();
    panel_widgets::setEnabled(Confirm, true, kGrey);
    ui_build::setShown(currentGem, true);
    if (GemPrf* tile = currentGem.get()) tile->setData(previewGem, kNoBadge);
    const M_Ngoc* kind = gem->getBaseInfo();
    // Without base info the gem's id stands in for its name.
    ui_build::setText(gemName, kind ? kind->name : gem->id);
    ui_build::setText(power, C_Util::formatMoneyByText(gem->power));
    setAttr(gem->getListAttr());
}

void GemEquipment::setAttr(const std::vector<M_Attribute>& list) {
    std::vector<std::string> lines;
    lines.reserve(list.size());
    for (const M_Attribute& attribute : list)
        lines.push_back(attr_lines::gemLine(attribute.attr, attribute.param));
    attr_lines::show(attrNode, attrPrf, lines);
}

// Needs a previewed gem and a live ItemsInfo, which does the sending; otherwise the tap is
// ignored. The tutorial step is completed at the tap and doesn't wait for a reply.
void GemEquipment::confirmBtn() {
    ItemsInfo* info = ItemsInfo::instance;
    if (!previewGem || !tempGem || !info) return;
    if (previewGem != info->m_Ngoc) info->requestSocket(previewGem, tempGem);
    if (heroTutorialRunning()) {
        TutorialManage::instance->UpdateListTutSuccess(
            static_cast<std::int32_t>(C_Enum::TUTORIAL::HERO));
        TutorialManage::instance->Hand_Hide();
    }
}

engine::GameObject* GemEquipment::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::child(nullptr, "GemEquipment");
    // Switched off before the component is added, so OnEnable can't run against unbound fields.
    root->setActive(false);
    auto* panel = root->addComponent<GemEquipment>();
    const engine::ObjRef<GemEquipment> self = panel;
    engine::Transform* box = ui_build::panel(root->transform(), "Panel",
                                             at({1.0f, 0.5f}, {-300.0f, 0.0f}, {580.0f, 680.0f}),
                                             {0.12f, 0.14f, 0.2f, 0.97f})
                                 ->transform();
    // The tile is optional: if the prefab can't be made, currentGem stays empty and setPreivew
    // passes over it. At a scale of 0.75 its 120 units show as 90.
    if (engine::GameObject* tile = engine::Instantiate("Prefabs/GemPrf", box)) {
        ui_build::place(*tile, box, at({0.0f, 1.0f}, {80.0f, -80.0f}, {120.0f, 120.0f}));
        tile->transform()->setLocalScale({0.75f, 0.75f, 1.0f});
        panel->currentGem = tile->getComponent<GemPrf>();
        tile->setActive(false);
    }
    panel->gemName =
        ui_build::label(box, "gemName", at({0.0f, 1.0f}, {290.0f, -50.0f}, {280.0f, 40.0f}), 24);
    panel->power =
        ui_build::label(box, "power", at({0.0f, 1.0f}, {290.0f, -90.0f}, {280.0f, 34.0f}), 22);
    panel->attrNode =
        ui_build::child(box, "attrNode", at({0.0f, 1.0f}, {200.0f, -170.0f}, {340.0f, 80.0f}));
    panel_widgets::stackRows(panel->attrNode.get(), 2.0f);
    panel->Confirm = ui_build::termButton(
        box, "Confirm", at({1.0f, 1.0f}, {-80.0f, -140.0f}, {130.0f, 60.0f}), "Socket");
    panel->Confirm->onClick().add([self] {
        if (GemEquipment* shown = self.get()) shown->confirmBtn();
    });
    ui_build::termButton(box, "Close", at({1.0f, 1.0f}, {-40.0f, -30.0f}, {60.0f, 50.0f}), "X")
        ->onClick()
        .add([self] {
            // Closing hides the panel and keeps it, and the next activation fills it afresh
            // through OnEnable.
            if (GemEquipment* shown = self.get()) shown->gameObject()->setActive(false);
        });
    for (std::int32_t type = 0; type < kFilters; ++type) {
        // Buttons stand 115 apart and are 105 wide, which leaves gaps of 10: type 0 is centred at
        // 60, type 1 at 175, type 2 at 290.
        const float x = 60.0f + 115.0f * static_cast<float>(type);
        engine::Button* button =
            ui_build::termButton(box, "Filter", at({0.0f, 1.0f}, {x, -230.0f}, {105.0f, 44.0f}),
                                 type == 0 ? "All" : std::to_string(type));
        engine::GameObject* mark = ui_build::panel(button->transform(), "Highlight",
                                                   at({0.5f, 0.0f}, {0.0f, 2.0f}, {100.0f, 6.0f}),
                                                   {1.0f, 0.85f, 0.2f, 1.0f})
                                       ->gameObject();
        // Marks are added in type order, because filter finds them by index.
        panel->filterBtnHL.emplace_back(mark);
        button->onClick().add([self, type] {
            if (GemEquipment* shown = self.get()) shown->filter(type);
        });
    }
    engine::ScrollRect* list =
        ui_build::scrollList(box, "List", at({0.5f, 0.0f}, {0.0f, 215.0f}, {560.0f, 410.0f}));
    panel->scroll = list;
    blacksmith_widgets::paint(*list, kListBack);
    panel->content = ui_build::contentOf(*list);
    // The pool gets its row prefab and parent here already, without waiting for Awake, which
    // passes the same pair again.
    panel->PO.Set(panel->GemBox, panel->content->transform());
    return root;
}
