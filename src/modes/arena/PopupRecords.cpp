#include "modes/arena/PopupRecords.h"

#include "data/QuickFunction.h"
#include "modes/arena/ItemArenaRecord.h"
#include "platform/core/Templates.h"
#include "platform/ui/ScrollRect.h"
#include "shell/UiBuild.h"

void PopupRecords::SetData(const std::vector<M_ArenaRecord>& records) {
    ui_build::setShown(nodeEmpty, records.empty());
    engine::Transform* rows = content.get();
    if (rows) QuickFunction::removeAllChildren(rows->gameObject());
    for (const M_ArenaRecord& record : records) {
        engine::GameObject* row = rows ? engine::Instantiate(itemPrefab, rows) : nullptr;
        if (ItemArenaRecord* item = row ? row->getComponent<ItemArenaRecord>() : nullptr)
            item->SetData(record);
    }
    if (engine::ScrollRect* list = scroll.get()) list->setVerticalNormalizedPosition(1.0f);
}

void PopupRecords::OnTouchClose() {
    gameObject()->setActive(false);
}
