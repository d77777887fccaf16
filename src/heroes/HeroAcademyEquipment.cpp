// Equipping the shown hero: one item (16005), one removal (16007), quick equip of the best
// unworn item per slot (16006) and quick unequip (16008). The removal animation plays at
// once; the caches and the shown stats change with the answers.

#include <algorithm>

#include "data/CacheManager.h"
#include "data/Extensions.h"
#include "data/QuickFunction.h"
#include "heroes/HeroAcademy.h"
#include "heroes/HeroInfoSendUtil.h"
#include "items/ItemPrefab.h"
#include "items/M_Item.h"
#include "items/equipment/ItemsInfo.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "shell/GameManager.h"
#include "shell/SoundManagers.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"

namespace {

constexpr const char* kUnequipSound = "Sounds/Misc_UI/UI_sound/Unequip_01";
constexpr std::int32_t kTutorialSlotStep = 3;

/// The slot to show an item in: its kind's, or the selected one when the kind is unknown.
std::int32_t slotOf(const M_ItemCache& item, std::int32_t selected) {
    // An unusable position falls back to `selected`, since callers index the eight-entry `items`
    // array with the result: 7 is kept, while -1 or 8 gives the selected slot.
    const std::int32_t slot = item.getItemPosition();
    return slot >= 0 && slot < static_cast<std::int32_t>(HeroAcademy::kSlots) ? slot : selected;
}

}  // namespace

// ---- One item ---------------------------------------------------------------------------

void HeroAcademy::Equipment(const std::shared_ptr<M_ItemCache>& item) {
    if (!item || !m_HeroCache) return;
    // Kept until the answer, because HandleEquipment receives only a hash and takes everything
    // else about the item from here.
    tempItem = item;
    HeroInfoSendUtil::RequestEquipItem(item->hash, m_HeroCache->hash);
}

// Completes Equipment once the server has answered. `hash` is the one the worn item carries from
// now on. It does nothing if no item is pending or no owned hero is shown.
void HeroAcademy::HandleEquipment(const std::string& hash) {
    if (!tempItem || !m_HeroCache) return;
    // The new hash and the amount of 1 go on a clone, so `tempItem` still describes the bag entry
    // when both are handed to updateItemToListEquip.
    std::shared_ptr<M_ItemCache> worn = tempItem->clone();
    worn->hash = hash;
    worn->amount = 1;
    // The selection follows the item, so a later removal that relies on `Cpos` acts on the slot
    // just filled.
    Cpos = slotOf(*worn, Cpos);
    m_HeroCache->updateItemToListEquip(worn, tempItem);
    showSlot(Cpos, worn);
    if (engine::GameObject* slot = items[static_cast<std::size_t>(Cpos)].get())
        if (auto* cell = slot->getComponent<ItemPrefab>()) cell->playEquipEffect();
    if (ItemsInfo* info = ItemsInfo::instance; info && info->gameObject()->activeInHierarchy())
        info->updateCurrentItem(worn, false);
    // Comes after the equipped list has changed, as in the other answer handlers here, so the
    // power shown belongs to the new set.
    reCalcHeroPower();
    std::vector<M_Attribute> gains = worn->getListAtrr();
    showAttrChangeEffect(gains, false);
}

// `Cpos` must already be the item's slot: the request names the item by hash, but the animation
// plays on the selected slot. The hero's equipped list stays as it is until HandleUnequipment.
void HeroAcademy::UnEquipment(const std::shared_ptr<M_ItemCache>& item) {
    if (!item) return;
    HeroInfoSendUtil::RequestUnEquipItem(item->hash);
    playUnequip(Cpos);
}

// `slot` must be within 0 to 7, as it indexes `items` unchecked. A slot that is already hidden is
// skipped, which lets QuickUnEquipment call this for all eight without animating the empty ones.
void HeroAcademy::playUnequip(std::int32_t slot) {
    engine::GameObject* object = items[static_cast<std::size_t>(slot)].get();
    if (!object || !object->activeSelf()) return;
    if (auto* animator = object->getComponent<engine::Animator>()) animator->Play("unEquipItem");
    if (SoundManagers* sounds = SoundManagers::Instance())
        sounds->PlaySound(QuickFunction::getSound(kUnequipSound), 1.0f);
    // The delayed call holds a reference instead of the raw pointer and resolves it again after
    // the 0.5 s, doing nothing if it then gives null.
    const engine::ObjRef<engine::GameObject> target = object;
    Extensions::StartDelayAction(this, kUnequipHideSeconds, [target] {
        if (engine::GameObject* hidden = target.get()) hidden->setActive(false);
    });
}

// Applies a confirmed removal to the cache. The slot is found by searching the equipped list for
// the hash, because the selection may have moved since the request was sent.
void HeroAcademy::HandleUnequipment(const std::string& hash) {
    if (!m_HeroCache) return;
    // The item the answer names, else the selected slot's.
    std::int32_t slot = Cpos;
    for (const auto& [position, item] : m_HeroCache->listItem)
        if (item && item->hash == hash) slot = position;
    const auto worn = m_HeroCache->listItem.find(slot);
    if (worn == m_HeroCache->listItem.end() || !worn->second) {
        engine::log::error("hero detail: no item ", hash, " on ", m_HeroCache->hash);
        return;
    }
    const std::shared_ptr<M_ItemCache> item = worn->second;
    // The attributes are collected while the item is still on the hero; the detaching and the
    // erase come afterwards.
    std::vector<M_Attribute> losses = item->getListAtrr();
    showAttrChangeEffect(losses, true);
    item->unEquipFromHero(true);
    // Must precede reCalcHeroPower, or the removed item would still be in the list when the power
    // is worked out.
    m_HeroCache->listItem.erase(slot);
    reCalcHeroPower();
}

void HeroAcademy::showWornSlots() {
    // Must come first: a hide scheduled less than 0.5 s ago would otherwise fire after the loop
    // and hide a slot that was just restored.
    StopAllCoroutines();  // the removal animation's pending hides
    if (!m_HeroCache) return;
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        const auto worn = m_HeroCache->listItem.find(static_cast<std::int32_t>(slot));
        engine::GameObject* object = items[slot].get();
        if (!object) continue;
        // The equipped list decides what is visible. A request alone does not change it, so after
        // a refusal it still holds the items whose slots were hidden. A null entry counts as
        // empty.
        const bool wears = worn != m_HeroCache->listItem.end() && worn->second;
        object->setActive(wears);
        if (wears) object->transform()->setLocalScale(kShownSlotScale);
    }
}

// ---- Quick equip ------------------------------------------------------------------------

std::vector<std::shared_ptr<M_ItemCache>> HeroAcademy::getListQuickEquipment() const {
    // Picks at most one item per slot, in slot order, so the list has zero to eight entries. It is
    // empty when there is no owned hero, no hero kind or no bag.
    std::vector<std::shared_ptr<M_ItemCache>> picked;
    const M_Hero* kind = m_HeroCache ? m_HeroCache->getBaseInfo() : nullptr;
    const auto* bag = CacheManager::Equips.Dict();
    if (!kind || !bag) return picked;
    std::vector<std::pair<std::shared_ptr<M_ItemCache>, const M_Item*>> candidates;
    bag->forEach([&candidates](const std::string&, const std::shared_ptr<M_ItemCache>& item) {
        // Each item's kind is looked up once here and reused for all eight slots; items without a
        // known kind are left out.
        if (const M_Item* itemKind = item->getBaseInfo()) candidates.emplace_back(item, itemKind);
        return true;
    });
    for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(kSlots); ++slot) {
        std::shared_ptr<M_ItemCache> best;
        for (const auto& [item, itemKind] : candidates) {
            if (itemKind->position != slot) continue;
            // Only slot 0 is tied to the hero's weapon type. The profession check below applies to
            // every slot, and an item with an empty profession suits any class.
            if (slot == 0 && itemKind->type_weapon != kind->weaponType) continue;
            if (!itemKind->profession.empty() && itemKind->profession != kind->Class) continue;
            // The strict comparison keeps the first of equally strong items: powers 80, 95, 95
            // select the second.
            if (!best || item->power > best->power) best = item;
        }
        if (!best) continue;
        const auto worn = m_HeroCache->listItem.find(slot);
        // A worn item is replaced only by a stronger one: against a worn power of 120, a best of
        // 120 is dropped and 121 is picked. An empty slot takes the best candidate whatever its
        // power.
        if (worn != m_HeroCache->listItem.end() && worn->second &&
            best->power <= worn->second->power)
            continue;
        picked.push_back(best);
    }
    return picked;
}

void HeroAcademy::sendQuickEquipment() {
    if (!m_HeroCache) return;
    blockBtn(false);
    // Stored in a member because handleQuickEquipment matches the answer against these picks, and
    // clones them to build the worn items.
    listQuickEquip = getListQuickEquipment();
    if (listQuickEquip.empty()) {
        blockBtn(true);
        // Nothing was picked, so no request goes out and the buttons are released at once. The
        // message depends on whether the hero wears anything.
        if (GameManager::instance)
            GameManager::instance->showNoti(m_HeroCache->listItem.empty()
                                                ? GameManager::Translate("no_items_in_inventory")
                                                : std::string("1318"),
                                            false);
        return;
    }
    std::vector<std::string> hashes;
    hashes.reserve(listQuickEquip.size());
    for (const auto& item : listQuickEquip) hashes.push_back(item->hash);
    HeroInfoSendUtil::quickEquipment(m_HeroCache->hash, hashes);
    // Stays disabled until handleQuickEquipment turns it back on, which keeps a second batch from
    // replacing `listQuickEquip` while the first is unanswered.
    if (engine::Button* button = autoEquip.get()) button->setInteractable(false);
}

// Each pair is the worn item's hash and its kind id. Matching uses the kind id, because the hash
// belongs to the worn item, not to the bag entry that was picked.
void HeroAcademy::handleQuickEquipment(
    const std::vector<std::pair<std::string, std::string>>& equipped) {
    blockBtn(true);
    // Cancels pending hides from a removal animation, which could otherwise hide a slot this
    // answer is about to fill.
    StopAllCoroutines();
    if (!m_HeroCache) return;
    for (const auto& entry : equipped) {
        const std::string& hash = entry.first;
        const std::string& kindId = entry.second;
        const auto picked =
            std::find_if(listQuickEquip.begin(), listQuickEquip.end(),
                         [&kindId](const auto& item) { return item->id == kindId; });
        if (picked == listQuickEquip.end()) {
            engine::log::error("hero detail: quick equip answered an unpicked kind ", kindId);
            // One unknown kind is logged and skipped; the rest of the answer is still applied.
            continue;
        }
        std::shared_ptr<M_ItemCache> worn = (*picked)->clone();
        worn->hash = hash;
        worn->amount = 1;
        m_HeroCache->updateItemToListEquip(worn, *picked);
        const std::int32_t slot = slotOf(*worn, Cpos);
        showSlot(slot, worn);
        if (engine::GameObject* object = items[static_cast<std::size_t>(slot)].get())
            if (auto* cell = object->getComponent<ItemPrefab>()) cell->playEquipEffect();
    }
    // Power and the attribute effect are handled once for the whole batch, after the last item is
    // in the list.
    reCalcHeroPower();
    std::vector<M_Attribute> gains = getListItemAttr(listQuickEquip);
    showAttrChangeEffect(gains, false);
    TutorialManage* tutorial = TutorialManage::instance;
    if (tutorial && !tutorial->CheckEndTut(C_Enum::TUTORIAL::HERO)) {
        // The index is set before UpdateStageTutorial, and the hand then points at slot 0. This
        // follows the step that heroLevelUp sets when it points at quick equip.
        tutorial->currentIndex = kTutorialSlotStep;
        tutorial->UpdateStageTutorial();
        if (engine::GameObject* weapon = items[0].get())
            tutorial->ShowHandTut(weapon, std::span<engine::GameObject* const>());
    }
    if (engine::Button* button = autoEquip.get()) button->setInteractable(true);
}

// ---- Quick unequip ----------------------------------------------------------------------

void HeroAcademy::QuickUnEquipment() {
    if (!m_HeroCache) return;
    blockBtn(false);
    HeroInfoSendUtil::quickUnEquipment(m_HeroCache->hash);
    // Only the visuals change here; the equipped list is cleared in HandleQuickUnEquipment, so a
    // refusal can still restore the slots from it.
    for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(kSlots); ++slot) playUnequip(slot);
}

void HeroAcademy::HandleQuickUnEquipment() {
    if (!m_HeroCache) return;
    // The worn items are held in a local list, so their attributes can be summed and each one
    // detached before the hero's own list is cleared.
    const auto worn = m_HeroCache->getListItem();
    std::vector<M_Attribute> losses = getListItemAttr(worn);
    showAttrChangeEffect(losses, true);
    for (const auto& item : worn) item->unEquipFromHero(true);
    m_HeroCache->listItem.clear();
    reCalcHeroPower();
    blockBtn(true);
}
