/*
 * Holds the battle records and serves them to recycled rows. setRows installs the functions that
 * make and bind rows, SetData swaps the records and gives the list its new count, and the binder
 * looks a record up by index. A PendingReplay keeps its record's id in the popup's pending set
 * while it lives.
 */
#include "modes/arena/PopupRecords.h"

#include <utility>

#include "modes/arena/ItemArenaRecord.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "shell/UiBuild.h"

void PopupRecords::setRows(engine::RecyclingList& list) {
    const engine::ObjRef<PopupRecords> self(this);
    list.setRowFactory([self](engine::Transform& parent) -> engine::GameObject* {
        const PopupRecords* popup = self.get();
        return popup ? engine::Instantiate(popup->itemPrefab, &parent) : nullptr;
    });
    list.setRowBinder([self](engine::GameObject& object, int index) {
        const PopupRecords* popup = self.get();
        auto* row = object.getComponent<ItemArenaRecord>();
        // An index outside the current records leaves the row as it was. The sign is tested before
        // the cast, which would turn -1 into a huge index.
        if (popup && row && index >= 0 && static_cast<std::size_t>(index) < popup->records_.size())
            row->SetData(popup->records_[static_cast<std::size_t>(index)]);
    });
}

void PopupRecords::SetData(const std::vector<M_ArenaRecord>& records) {
    records_ = records;
    ui_build::setShown(nodeEmpty, records_.empty());
    if (engine::ScrollRect* list = scroll.get()) list->setVerticalNormalizedPosition(1.0f);
    if (auto* rows = scroll ? scroll->gameObject()->getComponent<engine::RecyclingList>() : nullptr)
        rows->setItemCount(static_cast<int>(records_.size()));
}

void PopupRecords::OnTouchClose() {
    gameObject()->setActive(false);
}

PopupRecords::PendingReplay::PendingReplay(PopupRecords& list, std::string id)
    : list_(&list), id_(std::move(id)) {
    list.pending_.insert(id_);
}

// The moved-from mark is left without a list, so its destructor erases nothing and the id stays
// pending until the new holder ends.
PopupRecords::PendingReplay::PendingReplay(PendingReplay&& other) noexcept
    : list_(std::exchange(other.list_, {})), id_(std::move(other.id_)) {}

PopupRecords::PendingReplay::~PendingReplay() {
    if (PopupRecords* list = list_.get()) list->pending_.erase(id_);
}
