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

void RecyclingList::setRowFactory(RowFactory factory) {
    factory_ = [made = std::move(factory)](Transform& content, int) { return made(content); };
}

void RecyclingList::setRowKinds(RowKind kindOf, KindFactory factory) {
    kindOf_ = std::move(kindOf);
    factory_ = std::move(factory);
}

int RecyclingList::kindOf(int item) const {
    return kindOf_ ? std::max(kindOf_(item), 0) : 0;
}

void RecyclingList::setColumns(int columns) {
    columns_ = std::max(columns, 1);
}

GameObject* RecyclingList::row(int slot) const {
    return slot >= 0 && slot < rowCount() ? rows_[static_cast<std::size_t>(slot)].object.get()
                                          : nullptr;
}

int RecyclingList::rowItem(int slot) const {
    return slot >= 0 && slot < rowCount() ? rows_[static_cast<std::size_t>(slot)].item : -1;
}

int RecyclingList::lineCount() const {
    return (itemCount_ + columns_ - 1) / columns_;
}

float RecyclingList::lineTop(int line) const {
    if (!lineTops_.empty())
        return lineTops_[static_cast<std::size_t>(std::clamp(line, 0, lineCount()))];
    return line * (rowHeight_ + spacing_);
}

float RecyclingList::lineHeight(int line) const {
    return lineTops_.empty() ? rowHeight_ : lineTop(line + 1) - lineTop(line) - spacing_;
}

int RecyclingList::lineAt(float offset) const {
    const int last = std::max(lineCount() - 1, 0);
    if (!lineTops_.empty()) {
        const auto end = lineTops_.begin() + lineCount();
        const auto after = std::upper_bound(lineTops_.begin(), end, offset);
        return std::clamp(static_cast<int>(after - lineTops_.begin()) - 1, 0, last);
    }
    const float stride = rowHeight_ + spacing_;
    return stride > 0.0f ? std::min(static_cast<int>(offset / stride), last) : 0;
}

void RecyclingList::measureLines() {
    lineTops_.clear();
    if (!height_ || columns_ != 1) return;
    lineTops_.reserve(static_cast<std::size_t>(itemCount_) + 1);
    float top = 0.0f;
    for (int item = 0; item < itemCount_; ++item) {
        lineTops_.push_back(top);
        top += std::max(height_(item), 0.0f) + spacing_;
    }
    lineTops_.push_back(top);
}

float RecyclingList::contentHeight() const {
    const int lines = lineCount();
    return lines > 0 ? lineTop(lines) - spacing_ : 0.0f;
}

void RecyclingList::refreshHeights() {
    setItemCount(itemCount_);
}

void RecyclingList::setItemCount(int count) {
    itemCount_ = std::max(count, 0);
    RectTransform* list = content();
    DATA_FAIL_IF_VOID(!list, "recycling list '", name(),
                      "' has no scroll view with a content rectangle");
    const ScrollRect* scroll = scrollRect();
    shownViewHeight_ = scroll->viewport()->height();
    const float viewHeight = std::max(shownViewHeight_, 0.0f);  // not laid out yet: negative
    if (itemCount_ > 0 && rows_.empty() && !ensureRows(1)) return;
    measureLines();
    if (lineTops_.empty()) {
        // Equal lines: as many as the viewport can show, plus one, each of `columns_` cells.
        const float stride = rowHeight_ + spacing_;
        const int lines = stride > 0.0f ? static_cast<int>(std::ceil(viewHeight / stride)) + 1 : 1;
        if (!ensureRows(std::min(lines * columns_, itemCount_))) return;
    }

    // The content hangs from the viewport's top edge, full width.
    const float y = list->anchoredPosition().y;
    list->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    list->setPivot({0.5f, 1.0f});
    list->setSizeDelta({0.0f, contentHeight()});
    list->setAnchoredPosition({0.0f, y});
    update(true);
}

void RecyclingList::refresh() {
    update(true);
}

bool RecyclingList::ensureRows(int needed) {
    if (rowCount() >= needed) return true;
    DATA_FAIL_IF(!factory_ || !binder_, false, "recycling list '", name(),
                 "' has no row factory or binder");
    while (rowCount() < needed) {
        // A new row starts with the kind of the item it will most likely show first.
        const int kind = kindOf(std::min(rowCount(), std::max(itemCount_ - 1, 0)));
        GameObject* made = makeObject(kind);
        if (!made) return false;
        Row row{made, {}, kind, -1};
        row.byKind.resize(static_cast<std::size_t>(kind) + 1);
        row.byKind[static_cast<std::size_t>(kind)] = made;
        rows_.push_back(std::move(row));
    }
    return true;
}

GameObject* RecyclingList::makeObject(int kind) {
    RectTransform* list = content();
    GameObject* made = factory_(*list, kind);
    auto* rect = made ? dynamic_cast<RectTransform*>(made->transform()) : nullptr;
    DATA_FAIL_IF(!rect, nullptr, "recycling list '", name(), "': the factory gave no UI row");
    if (rect->parent() != list) rect->setParent(list, false);
    if (rows_.empty()) {
        rowHeight_ = rect->height();
        cellWidth_ = rect->width();
    }
    if (columns_ > 1) {
        rect->setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->setPivot({0.0f, 1.0f});
        rect->setSizeDelta({cellWidth_, rowHeight_});
    } else {
        rect->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->setPivot({0.5f, 1.0f});
        rect->setSizeDelta({0.0f, rowHeight_});
    }
    return made;
}

bool RecyclingList::showKind(Row& row, int kind) {
    if (row.kind == kind && row.object) return true;
    if (GameObject* was = row.object.get()) {
        hideRow(*was, row.item);
        was->setActive(false);
    }
    if (row.byKind.size() <= static_cast<std::size_t>(kind))
        row.byKind.resize(static_cast<std::size_t>(kind) + 1);
    ObjRef<GameObject>& wanted = row.byKind[static_cast<std::size_t>(kind)];
    if (!wanted) wanted = makeObject(kind);
    row.object = wanted;
    row.kind = kind;
    return static_cast<bool>(wanted);
}

void RecyclingList::hideRow(GameObject& object, int& item) {
    const int was = item;
    item = -1;
    if (was >= 0 && hidden_) hidden_(object, was);
}

void RecyclingList::update(bool rebindAll) {
    const RectTransform* list = content();
    if (!list || rows_.empty()) return;
    const float offset = std::max(0.0f, list->anchoredPosition().y);  // pixels scrolled down
    shownOffset_ = offset;
    const int firstLine = lineAt(offset);
    if (!lineTops_.empty()) {
        // Lines differ in height: the rows kept are the most ever in view at once.
        const float viewHeight = std::max(scrollRect()->viewport()->height(), 0.0f);
        if (!ensureRows(lineAt(offset + viewHeight) - firstLine + 1)) return;
    }
    const int first = firstLine * columns_;
    const int slots = rowCount();
    for (int item = first; item < first + slots; ++item) {
        // Item i always goes to slot i mod slots, so a scroll moves only the rows that left.
        Row& r = rows_[static_cast<std::size_t>(item % slots)];
        const bool shown = item < itemCount_;
        if (shown && !showKind(r, kindOf(item))) continue;
        GameObject* object = r.object.get();
        if (!object) continue;
        if (r.item >= 0 && (r.item != item || !shown)) hideRow(*object, r.item);
        if (object->activeSelf() != shown) object->setActive(shown);
        if (!shown) continue;
        const int line = item / columns_;
        auto* rect = static_cast<RectTransform*>(object->transform());
        const float x = columns_ > 1 ? (item % columns_) * (cellWidth_ + spacing_) : 0.0f;
        rect->setAnchoredPosition({x, -lineTop(line)});
        if (r.item != item || rebindAll) {
            r.item = item;
            binder_(*object, item);
            // The list owns the line's height, whatever the binder did to the row.
            if (!lineTops_.empty()) rect->setSizeDelta({rect->sizeDelta().x, lineHeight(line)});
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
