#include "platform/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace engine {

ScrollRect* RecyclingList::scrollRect() const {
    return gameObject()->getComponent<ScrollRect>();
}

RectTransform* RecyclingList::content() const {
    const ScrollRect* scroll = scrollRect();
    return scroll ? scroll->content().get() : nullptr;
}

void RecyclingList::setSpacing(float spacing) {
    spacing_ = spacing;
    setItemCount(itemCount_);
}

GameObject* RecyclingList::row(int slot) const {
    return slot >= 0 && slot < rowCount() ? rows_[static_cast<std::size_t>(slot)].object.get()
                                          : nullptr;
}

int RecyclingList::rowItem(int slot) const {
    return slot >= 0 && slot < rowCount() ? rows_[static_cast<std::size_t>(slot)].item : -1;
}

void RecyclingList::setItemCount(int count) {
    itemCount_ = std::max(count, 0);
    RectTransform* list = content();
    DATA_FAIL_IF_VOID(!list, "recycling list '", name(),
                      "' has no scroll view with a content rectangle");
    const ScrollRect* scroll = scrollRect();
    const float viewHeight = scroll->viewport()->height();
    shownViewHeight_ = viewHeight;
    if (itemCount_ > 0 && rows_.empty() && !ensureRows(1)) return;
    const float stride = rowHeight_ + spacing_;
    const int needed = stride > 0.0f ? static_cast<int>(std::ceil(viewHeight / stride)) + 1 : 1;
    if (!ensureRows(std::min(needed, itemCount_))) return;

    // The content hangs from the viewport's top edge, full width.
    const float height =
        itemCount_ > 0 ? itemCount_ * rowHeight_ + (itemCount_ - 1) * spacing_ : 0.0f;
    const float y = list->anchoredPosition().y;
    list->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    list->setPivot({0.5f, 1.0f});
    list->setSizeDelta({0.0f, height});
    list->setAnchoredPosition({0.0f, y});
    update(true);
}

void RecyclingList::refresh() {
    update(true);
}

bool RecyclingList::ensureRows(int needed) {
    if (rowCount() >= needed) return true;
    RectTransform* list = content();
    DATA_FAIL_IF(!factory_ || !binder_, false, "recycling list '", name(),
                 "' has no row factory or binder");
    while (rowCount() < needed) {
        GameObject* made = factory_(*list);
        auto* rect = made ? dynamic_cast<RectTransform*>(made->transform()) : nullptr;
        DATA_FAIL_IF(!rect, false, "recycling list '", name(), "': the factory gave no UI row");
        if (rect->parent() != list) rect->setParent(list, false);
        if (rows_.empty()) rowHeight_ = rect->height();
        rect->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->setPivot({0.5f, 1.0f});
        rect->setSizeDelta({0.0f, rowHeight_});
        rows_.push_back({made, -1});
    }
    return true;
}

void RecyclingList::update(bool rebindAll) {
    const RectTransform* list = content();
    if (!list || rows_.empty()) return;
    const float offset = std::max(0.0f, list->anchoredPosition().y);  // pixels scrolled down
    shownOffset_ = offset;
    const float stride = rowHeight_ + spacing_;
    const int first = stride > 0.0f ? static_cast<int>(offset / stride) : 0;
    const int slots = rowCount();
    for (int item = first; item < first + slots; ++item) {
        // Item i always goes to slot i mod slots, so a scroll moves only the rows that left.
        Row& r = rows_[static_cast<std::size_t>(item % slots)];
        GameObject* object = r.object.get();
        if (!object) continue;
        const bool shown = item < itemCount_;
        if (object->activeSelf() != shown) object->setActive(shown);
        if (!shown) {
            r.item = -1;
            continue;
        }
        auto* rect = static_cast<RectTransform*>(object->transform());
        rect->setAnchoredPosition({0.0f, -item * stride});
        if (r.item != item || rebindAll) {
            r.item = item;
            binder_(*object, item);
        }
    }
}

void RecyclingList::LateUpdate() {
    const RectTransform* list = content();
    if (!list || rows_.empty()) return;
    const RectTransform* view = scrollRect()->viewport();
    if (view && view->height() != shownViewHeight_) {
        setItemCount(itemCount_);
        return;
    }
    if (std::max(0.0f, list->anchoredPosition().y) != shownOffset_) update(false);
}

}  // namespace engine
