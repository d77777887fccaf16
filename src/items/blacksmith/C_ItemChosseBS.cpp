/*
 * Holds what is needed to give one chosen unit back: its slot, its record and its bag position,
 * which a tap hands to C_BoxesBS::UnChoose.
 */
#include "items/blacksmith/C_ItemChosseBS.h"

#include "items/ItemPrefab.h"
#include "items/blacksmith/C_BoxesBS.h"
#include "shell/C_Enum.h"

void C_ItemChosseBS::set(std::int32_t position, const std::shared_ptr<M_ItemCache>& record,
                         std::int32_t slot) {
    idx = position;
    item = record;
    box = slot;
    if (ItemPrefab* drawn = content.get())
        drawn->setData(record, false, static_cast<std::int32_t>(C_Enum::NotiType::Default));
}

void C_ItemChosseBS::OnClick() {
    if (C_BoxesBS::instance) C_BoxesBS::instance->UnChoose(box, item, idx);
}
