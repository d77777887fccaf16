// The equipped-item panel and its gem socket requests.

#include "items/equipment/ItemsInfo.h"

#include <algorithm>

#include "data/C_Params.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "heroes/HeroAcademy.h"
#include "items/BagSendUtil.h"
#include "items/GemPrf.h"
#include "items/ItemPrefab.h"
#include "items/M_Item.h"
#include "items/equipment/AttrLines.h"
#include "items/equipment/PanelWidgets.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"

ItemsInfo* ItemsInfo::instance = nullptr;

namespace {

constexpr auto kNoBadge = static_cast<std::int32_t>(C_Enum::NotiType::Default);

// Each of the three open methods names the other two panels here, so opening one closes whichever
// was open and at most one side panel stays up.
void showOnly(const engine::ObjRef<engine::GameObject>& panel,
              std::initializer_list<const engine::ObjRef<engine::GameObject>*> others) {
    for (const auto* other : others) ui_build::setShown(*other, false);
    if (engine::GameObject* shown = panel.get()) {
        shown->setActive(false);  // shown again: it fills itself anew
        shown->setActive(true);
    }
}

}  // namespace

void ItemsInfo::Awake() {
    if (!instance) instance = this;
}

void ItemsInfo::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Fills the panel from the hero's item in the slot HeroAcademy has open. With no hero the panel
// keeps its earlier content, as it does for an empty slot, which is also logged as an error.
void ItemsInfo::OnEnable() {
    const HeroAcademy* academy = HeroAcademy::instance;
    if (!academy || !academy->m_HeroCache) return;
    const auto worn = academy->m_HeroCache->listItem.find(academy->Cpos);
    if (worn == academy->m_HeroCache->listItem.end() || !worn->second) {
        engine::log::error("item panel: no item in slot ", academy->Cpos);
        return;
    }
    setData(worn->second);
    TutorialManage* tutorial = TutorialManage::instance;
    if (tutorial && !tutorial->CheckEndTut(C_Enum::TUTORIAL::HERO))
        if (engine::GameObject* socket = gemNode.get())
            tutorial->ShowHandTut(socket, std::span<engine::GameObject* const>());
}

// m_Item is set first because updateCurrentGem and showAttr read it rather than take a parameter.
// A null item changes nothing.
void ItemsInfo::setData(const std::shared_ptr<M_ItemCache>& item) {
    if (!item) return;
    m_Item = item;
    ui_build::setShown(currentItem, true);
    if (ItemPrefab* tile = currentItem.get()) tile->setData(item, false, kNoBadge);
    const M_Item* kind = item->getBaseInfo();
    ui_build::setText(itemName, kind ? kind->name : item->id);
    const auto tier = C_Params::Tier_Equips.find(item->star);
    ui_build::setText(starName, tier == C_Params::Tier_Equips.end() ? std::string() : tier->second);
    ui_build::setText(power, C_Util::formatMoneyByText(item->power));
    // A socketed item goes through updateCurrentGem, which recalculates the power and rewrites the
    // text set just above; an item without a gem keeps its stored power. Clearing m_Ngoc matters
    // here, or showAttr would add the lines of the previous item's gem.
    if (item->hasGem()) {
        updateCurrentGem(item->ListNgoc->front());
    } else {
        m_Ngoc.reset();
        ui_build::setShown(currentGem, false);
        panel_widgets::setEnabled(removeGemBtn, false, kGrey);
    }
    panel_widgets::setEnabled(enhanceBtn, item->star >= kEnhanceStar, kGrey);
    showAttr();
}

// With change false this is only a redraw; with true the item is also handed to HeroAcademy to be
// equipped, after the panel has switched to it.
void ItemsInfo::updateCurrentItem(const std::shared_ptr<M_ItemCache>& item, bool change) {
    setData(item);
    if (change && HeroAcademy::instance) HeroAcademy::instance->Equipment(item);
}

// Order matters: m_Ngoc is set before showAttr reads it, and the item's power is recalculated
// before the hero's, so the hero's recalculation follows an up-to-date item.
void ItemsInfo::updateCurrentGem(const std::shared_ptr<M_GemCache>& gem) {
    m_Ngoc = gem;
    redrawTiles();
    ui_build::setShown(currentGem, static_cast<bool>(gem));
    if (GemPrf* tile = currentGem.get(); tile && gem) tile->setData(gem, kNoBadge);
    reCaclItemPower();
    if (HeroAcademy::instance) HeroAcademy::instance->reCalcHeroPower();
    panel_widgets::setEnabled(removeGemBtn, true, kGrey);
    showAttr();
}

void ItemsInfo::reCaclItemPower() {
    if (!m_Item) return;
    m_Item->calcPower();
    ui_build::setText(power, C_Util::formatMoneyByText(m_Item->power));
}

void ItemsInfo::onRemove() {
    ui_build::setShown(currentItem, false);
    ui_build::setText(power, {});
    ui_build::setText(itemName, GameManager::Translate("LB_CurrentEquipment"));
    attr_lines::clear(AttrNode);
    if (HeroAcademy::instance && m_Item) HeroAcademy::instance->UnEquipment(m_Item);
}

void ItemsInfo::autoEquipGem() {
    if (!m_Item) return;
    std::vector<std::shared_ptr<M_GemCache>> best;
    if (const auto* bag = CacheManager::Gems.Dict())
        bag->forEach([&best](const std::string&, const std::shared_ptr<M_GemCache>& gem) {
            // A strictly stronger gem restarts the list and an equal one joins it, so bag powers
            // 40, 70, 70 leave the two 70s. One pass is enough, whatever the bag's order.
            if (best.empty() || gem->power > best.front()->power)
                best.assign(1, gem);
            else if (gem->power == best.front()->power)
                best.push_back(gem);
            return true;
        });
    if (best.empty()) {
        if (GameManager::instance) GameManager::instance->showNoti(kNoGem, false);
        return;
    }
    // Gems tied for the highest power have equal chances; best is not empty here, so the upper
    // bound size() - 1 cannot wrap around.
    std::mt19937 draw{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> index(0, best.size() - 1);
    const std::shared_ptr<M_GemCache>& drawn = best[index(draw)];
    if (m_Item->hasGem() && m_Item->ListNgoc->front()->power >= drawn->power) return;
    requestSocket(drawn->clone(), drawn);
}

// Sends one socket request at a time: pendingSocket blocks another until HandleGemEquip or
// gemEquipRefused clears it, and false means nothing was sent. tempGem holds the gem that the
// reply will put into the item, so it must survive until then.
bool ItemsInfo::requestSocket(std::shared_ptr<M_GemCache> socketed,
                              const std::shared_ptr<M_GemCache>& source) {
    if (!m_Item || !source || pendingSocket) return false;
    tempGem = std::move(socketed);
    BagSendUtil::RequestADDGEMINITEM(m_Item->hash, source->hash, kSocket);
    pendingSocket = true;
    pendingUnit.reset();
    // A gem held by no item comes from the bag and is taken out before the reply. The copy has
    // amount 1, so from a stack of 5 only one unit is handed to Remove, and pendingUnit keeps it
    // for a refusal to return. A gem moved from another item leaves pendingUnit null.
    if (source->itemEquip.expired()) {
        pendingUnit = std::static_pointer_cast<M_GemCache>(source->Clone());
        pendingUnit->amount = 1;
        CacheManager::Gems.Remove(pendingUnit);
    }
    return true;
}

// Completes the pending request: the unit already taken from the bag stays out, so pendingUnit is
// just dropped. Both pending fields are cleared before the check, so a reply without a request
// cannot block the next one.
void ItemsInfo::HandleGemEquip(const std::string& hash) {
    pendingSocket = false;
    pendingUnit.reset();
    if (!tempGem || !m_Item) {
        engine::log::error("item panel: a socket reply with no request (", hash, ")");
        return;
    }
    // The gem takes the hash from the reply before it enters the item, so it is not added under
    // the old one.
    tempGem->hash = hash;
    m_Item->updateGemtoItem(tempGem);
    HeroAcademy* academy = HeroAcademy::instance;
    const std::shared_ptr<M_HeroCache> wearer = tempGem->owner.lock();
    if (academy && wearer && wearer == academy->m_HeroCache) academy->setData(wearer);
    updateCurrentGem(tempGem);
    ui_build::setShown(gemPanel, false);
}

void ItemsInfo::gemEquipRefused() {
    pendingSocket = false;
    // Undoes the early removal from the bag; pendingUnit is null when the gem came from another
    // item, and then nothing is returned.
    if (pendingUnit) CacheManager::Gems.Add(pendingUnit);
    pendingUnit.reset();
}

void ItemsInfo::removeGem() {
    if (!m_Item || !m_Item->hasGem()) return;
    BagSendUtil::RequestREMOVEGEMINITEM(m_Item->hash, kSocket);
}

// The gem leaves the item and m_Ngoc first, so the attribute lines and tiles drawn afterwards no
// longer include it. The closing updateItemPower redraws the whole panel through setData.
void ItemsInfo::handleRemoveGem(const std::string&) {
    if (!m_Item) return;
    m_Item->removeGem(true);
    m_Ngoc.reset();
    ui_build::setShown(currentGem, false);
    ui_build::setText(power, C_Util::formatMoneyByText(m_Item->power));
    if (HeroAcademy::instance) HeroAcademy::instance->reCalcHeroPower();
    showAttr();
    redrawTiles();
    panel_widgets::setEnabled(removeGemBtn, false, kGrey);
    updateItemPower();
}

void ItemsInfo::updateItemPower() {
    updateCurrentItem(m_Item, false);
}

void ItemsInfo::handleAutoEquip(const std::shared_ptr<M_GemCache>& gem, std::int32_t itemPower) {
    if (!m_Item) return;
    updateCurrentGem(gem);
    m_Item->power = itemPower;
    updateCurrentItem(m_Item, false);
}

// The gem's lines come from m_Ngoc, not from the item's own list, so callers must bring m_Ngoc up
// to date first.
void ItemsInfo::showAttr() {
    if (!m_Item) return;
    attr_lines::show(AttrNode, AttrPrf, attr_lines::texts(*m_Item, m_Ngoc.get()));
}

void ItemsInfo::redrawTiles() {
    if (!m_Item) return;
    if (ItemPrefab* tile = currentItem.get()) tile->setData(m_Item, false, kNoBadge);
    const HeroAcademy* academy = HeroAcademy::instance;
    // Cpos indexes an array of kSlots tiles, so a value outside 0 to kSlots - 1 ends the redraw
    // after the panel's own tile.
    if (!academy || academy->Cpos < 0 ||
        academy->Cpos >= static_cast<std::int32_t>(HeroAcademy::kSlots))
        return;
    if (engine::GameObject* slot = academy->items[static_cast<std::size_t>(academy->Cpos)].get())
        if (auto* tile = slot->getComponent<ItemPrefab>(); tile && slot->activeSelf())
            tile->setData(m_Item, false, kNoBadge);
}

void ItemsInfo::openChooseList() {
    showOnly(chooseListPanel, {&gemPanel, &upgradePanel});
}

void ItemsInfo::openGemPanel() {
    showOnly(gemPanel, {&chooseListPanel, &upgradePanel});
}

void ItemsInfo::openUpgrade() {
    // setData disables the button below kEnhanceStar, and this check makes the tap do nothing in
    // that state.
    if (!panel_widgets::isEnabled(enhanceBtn)) return;
    showOnly(upgradePanel, {&chooseListPanel, &gemPanel});
}

engine::GameObject* ItemsInfo::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::child(nullptr, "ItemsInfo");
    root->setActive(false);
    auto* panel = root->addComponent<ItemsInfo>();
    const engine::ObjRef<ItemsInfo> self = panel;
    // Wraps a member function as a click handler that looks the panel up through its ObjRef at
    // each tap and does nothing if it is gone.
    const auto on = [self](void (ItemsInfo::*action)()) {
        return [self, action] {
            if (ItemsInfo* shown = self.get()) (shown->*action)();
        };
    };
    engine::Transform* box = ui_build::panel(root->transform(), "Panel",
                                             at({0.0f, 0.5f}, {300.0f, 0.0f}, {580.0f, 680.0f}),
                                             {0.12f, 0.14f, 0.2f, 0.97f})
                                 ->transform();
    if (engine::GameObject* tile = engine::Instantiate("Prefabs/ItemPrefab", box)) {
        ui_build::place(*tile, box, at({0.0f, 1.0f}, {90.0f, -90.0f}, {120.0f, 120.0f}));
        panel->currentItem = tile->getComponent<ItemPrefab>();
    }
    panel->itemName =
        ui_build::label(box, "itemName", at({0.0f, 1.0f}, {320.0f, -40.0f}, {300.0f, 40.0f}), 26);
    panel->starName =
        ui_build::label(box, "starName", at({0.0f, 1.0f}, {320.0f, -80.0f}, {300.0f, 34.0f}), 22);
    panel->power =
        ui_build::label(box, "power", at({0.0f, 1.0f}, {320.0f, -120.0f}, {300.0f, 34.0f}), 22);
    panel->AttrNode =
        ui_build::child(box, "AttrNode", at({0.0f, 1.0f}, {200.0f, -260.0f}, {340.0f, 160.0f}));
    panel_widgets::stackRows(panel->AttrNode.get(), 2.0f);

    // The socket: a tap opens the gem panel.
    engine::Button* socket = ui_build::imageButton(
        box, "gemNode", at({1.0f, 1.0f}, {-90.0f, -250.0f}, {120.0f, 120.0f}));
    panel->gemNode = socket->gameObject();
    socket->onClick().add(on(&ItemsInfo::openGemPanel));
    if (engine::GameObject* gem = engine::Instantiate("Prefabs/GemPrf", socket->transform())) {
        ui_build::place(*gem, socket->transform(), ui_build::centred({100.0f, 100.0f}));
        gem->transform()->setLocalScale({0.7f, 0.7f, 1.0f});
        panel->currentGem = gem->getComponent<GemPrf>();
        gem->setActive(false);
    }
    panel->removeGemBtn = ui_build::termButton(
        box, "RemoveGem", at({1.0f, 1.0f}, {-200.0f, -360.0f}, {170.0f, 56.0f}), "Remove_gem");
    panel->removeGemBtn->onClick().add(on(&ItemsInfo::removeGem));
    ui_build::termButton(box, "AutoGemBtn", at({0.0f, 1.0f}, {110.0f, -360.0f}, {190.0f, 56.0f}),
                         "Auto_gem")
        ->onClick()
        .add(on(&ItemsInfo::autoEquipGem));

    // The centres are 190 apart and the buttons 170 wide, which leaves gaps of 20.
    const struct {
        const char* name;
        const char* term;
        float x;
        void (ItemsInfo::*action)();
    } controls[] = {{"TakeOff", "Unequip", 100.0f, &ItemsInfo::onRemove},
                    {"Change", "Change", 290.0f, &ItemsInfo::openChooseList},
                    {"Enhance", "Enhance", 480.0f, &ItemsInfo::openUpgrade}};
    for (const auto& control : controls) {
        engine::Button* made = ui_build::termButton(
            box, control.name, at({0.0f, 0.0f}, {control.x, 50.0f}, {170.0f, 60.0f}), control.term);
        made->onClick().add(on(control.action));
        if (control.action == &ItemsInfo::openUpgrade) panel->enhanceBtn = made;
    }
    ui_build::termButton(box, "Close", at({1.0f, 1.0f}, {-40.0f, -30.0f}, {60.0f, 50.0f}), "X")
        ->onClick()
        .add([self] {
            if (ItemsInfo* shown = self.get()) shown->gameObject()->setActive(false);
        });
    return root;
}
