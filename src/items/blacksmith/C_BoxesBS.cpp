/*
 * Shows each chosen unit in a box of its own and takes it back when the box is tapped.
 * C_ItemBS::Choose fills a box once it has counted the unit, and C_ItemChosseBS::OnClick starts
 * the way back, which ends in the tile's UnChoose. isChooses runs parallel to itemChooseObjs,
 * while the armory's itemChooses holds one entry per unit.
 */
#include "items/blacksmith/C_BoxesBS.h"

#include <algorithm>

#include "items/blacksmith/BlacksmithArmory.h"
#include "items/blacksmith/C_BagArmory.h"
#include "items/blacksmith/C_ItemChosseBS.h"
#include "platform/core/Log.h"

C_BoxesBS* C_BoxesBS::instance = nullptr;

void C_BoxesBS::Awake() {
    if (!instance) instance = this;
    isChooses.assign(itemChooseObjs.size(), false);
}

void C_BoxesBS::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void C_BoxesBS::OnEnable() {
    InBag();
}

void C_BoxesBS::Choose(std::int32_t position, const std::shared_ptr<M_ItemCache>& record) {
    isChooses.resize(itemChooseObjs.size(), false);
    // The first gap is used, not the end: with slots 0 and 2 filled, the next unit goes into slot
    // 1.
    const auto free = std::find(isChooses.begin(), isChooses.end(), false);
    if (free == isChooses.end()) {
        engine::log::info("armory: every box is full");
        return;
    }
    const auto slot = static_cast<std::size_t>(free - isChooses.begin());
    if (C_ItemChosseBS* box = itemChooseObjs[slot].get()) {
        box->set(position, record, static_cast<std::int32_t>(slot));
        box->gameObject()->setActive(true);
    }
    *free = true;
    if (BlacksmithArmory::instance) BlacksmithArmory::instance->itemChooses.push_back(record);
}

void C_BoxesBS::UnChoose(std::int32_t slot, const std::shared_ptr<M_ItemCache>& record,
                         std::int32_t position) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < isChooses.size()) {
        isChooses[static_cast<std::size_t>(slot)] = false;
        if (C_ItemChosseBS* box = itemChooseObjs[static_cast<std::size_t>(slot)].get())
            box->gameObject()->setActive(false);
    }
    BlacksmithArmory* armory = BlacksmithArmory::instance;
    if (armory) {
        auto& chosen = armory->itemChooses;
        // Units of one stack share the same record, so it can be listed several times; one entry
        // is erased for the one unit given back.
        const auto found = std::find(chosen.begin(), chosen.end(), record);
        if (found != chosen.end()) chosen.erase(found);
    }
    // With the last unit gone the star lock has no reason left, so tiles of the other stars open
    // again.
    if (armory && armory->itemChooses.empty() && C_BagArmory::instance)
        C_BagArmory::instance->Enable();
    if (C_BagArmory::instance) C_BagArmory::instance->UnChoose(position);
}

void C_BoxesBS::InBag() {
    for (const auto& held : itemChooseObjs)
        if (C_ItemChosseBS* box = held.get()) box->gameObject()->setActive(false);
    isChooses.assign(itemChooseObjs.size(), false);
}
