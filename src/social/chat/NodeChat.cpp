/*
 * Keeps the shown chat as a list of entries and feeds a recycling list from it by index: which
 * template to use, how to fill a row and how tall it is. Entries are changed first and the item
 * count is set afterwards, so the list's callbacks find the new data. Heights come from one hidden
 * row and are stored in the entries. A translation is stored there as well, so it survives when
 * its row is reused for another message.
 */
#include "social/chat/NodeChat.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "social/chat/ItemTextChat.h"

namespace {

constexpr int kGuestKind = 0;
constexpr int kOwnKind = 1;

bool isOwn(std::int64_t id) {
    // Id 0 is never the player: loaded messages by others carry 0 as their sender.
    return GameManager::instance && id != 0 && id == GameManager::instance->m_User.uId;
}

}  // namespace

engine::RecyclingList* NodeChat::rows() {
    engine::RecyclingList* list = chatRows.get();
    // The callbacks are installed once, on the first call that finds a list; until then each call
    // tries again.
    if (!list || rowsReady_) return list;
    rowsReady_ = true;
    const engine::ObjRef<NodeChat> self(this);
    list->setRowKinds(
        [self](int index) {
            const NodeChat* view = self.get();
            const bool own = view && index >= 0 &&
                             static_cast<std::size_t>(index) < view->entries_.size() &&
                             view->entries_[static_cast<std::size_t>(index)].own;
            // An index outside the entries, or a view already destroyed, counts as a guest row.
            return own ? kOwnKind : kGuestKind;
        },
        [self](engine::Transform& content, int kind) -> engine::GameObject* {
            const NodeChat* view = self.get();
            const engine::Template* source = !view              ? nullptr
                                             : kind == kOwnKind ? view->itemMainChat
                                                                : view->itemGuestChat;
            return source ? engine::Instantiate(source, &content) : nullptr;
        });
    list->setRowBinder([self](engine::GameObject& object, int index) {
        NodeChat* view = self.get();
        auto* row = object.getComponent<ItemTextChat>();
        if (view && row && index >= 0 && static_cast<std::size_t>(index) < view->entries_.size())
            view->bindRow(*row, static_cast<std::size_t>(index));
    });
    // Answers from the stored height, with 110 for an index that has no entry.
    list->setRowHeight([self](int index) {
        const NodeChat* view = self.get();
        return view && index >= 0 && static_cast<std::size_t>(index) < view->entries_.size()
                   ? view->entries_[static_cast<std::size_t>(index)].height
                   : ItemTextChat::kTemplateHeight;
    });
    return list;
}

ItemTextChat* NodeChat::measurer() {
    if (ItemTextChat* made = measurer_.get()) return made;
    // The guest template also measures the player's own messages, so both templates must wrap text
    // alike for the heights to fit.
    engine::GameObject* object =
        itemGuestChat ? engine::Instantiate(itemGuestChat, transform()) : nullptr;
    if (!object) return nullptr;
    object->setActive(false);  // never drawn
    measurer_ = object->getComponent<ItemTextChat>();
    return measurer_.get();
}

void NodeChat::Clear() {
    entries_.clear();
    if (engine::RecyclingList* list = rows()) list->setItemCount(0);
}

void NodeChat::SetData(const M_Chat& chat) {
    entries_.clear();
    entries_.reserve(chat.lstMess.size());
    // In a loaded chat the message's own sender field tells whose it is; a pushed message uses the
    // `senderId` passed beside it.
    for (const M_MessageChat& message : chat.lstMess) addRow(message, isOwn(message.sender));
    if (engine::RecyclingList* list = rows()) list->setItemCount(static_cast<int>(entries_.size()));
}

void NodeChat::LoadNewMess(const M_MessageChat& message, std::int32_t kind, std::int64_t senderId,
                           bool isPrivate) {
    addRow(message, isOwn(senderId));
    if (engine::RecyclingList* list = rows()) list->setItemCount(static_cast<int>(entries_.size()));
    // Must match `ItemTypeChat::badgeOf`: kind 3 with partner 42 gives "chat#item_3_42", public
    // kind 1 gives "chat#item_1".
    const std::string badge = "chat#item_" + std::to_string(kind) +
                              (isPrivate ? "_" + std::to_string(message.uId) : std::string());
    if (NotiManager::instance) NotiManager::instance->RecNoti(false, {badge});
    // Position 0 is the bottom; it is set after the count so that the new row is included.
    if (engine::ScrollRect* scroll = scrollChat.get()) scroll->setVerticalNormalizedPosition(0.0f);
}

void NodeChat::addRow(const M_MessageChat& message, bool own) {
    Entry& entry = entries_.emplace_back();
    entry.message = message;
    entry.own = own;
    ItemTextChat* measure = measurer();
    // If no measuring row can be made, the entry gets the one-line height of 110.
    entry.height = measure ? measure->measure(message, {}) : ItemTextChat::kTemplateHeight;
}

void NodeChat::bindRow(ItemTextChat& row, std::size_t index) {
    const Entry& entry = entries_[index];
    // Must come first: it shows the message untranslated and clears `onTranslated`, so the kept
    // translation and the callback are set after it.
    row.SetDataMess(entry.message);
    if (!entry.translation.empty()) row.showTranslation(entry.translation);
    const engine::ObjRef<NodeChat> self(this);
    row.onTranslated = [self, index](const std::string& translation) {
        if (NodeChat* view = self.get()) view->translated(index, translation);
    };
}

void NodeChat::translated(std::size_t index, const std::string& translation) {
    // The chat may have become shorter since the row was bound.
    if (index >= entries_.size()) return;
    Entry& entry = entries_[index];
    entry.translation = translation;
    if (ItemTextChat* measure = measurer())
        entry.height = measure->measure(entry.message, translation);
    // The item count is unchanged, so the list has to be told that a height is different.
    if (engine::RecyclingList* list = rows()) list->refreshHeights();
}
