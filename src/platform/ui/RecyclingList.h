#pragma once
// A vertical list of many items shown with few rows: it sits on an object with a ScrollRect,
// sizes the scroll view's content for itemCount rows `spacing` apart (of one height unless
// told otherwise), and keeps only the rows that can be seen (the viewport's height in rows,
// plus one) as objects. As the content scrolls, a row that leaves one end is moved to the
// other and bound to its new item; a row is bound again only when the item it shows changes
// (or on refresh).
//   The factory makes a row object under the content; the first row's height is the row
//   height. The binder fills a row for an item index. When the viewport's height changes (a
//   list filled before its screen was laid out), the rows follow at the next LateUpdate.
//   Grid form (setColumns above 1): each row object is one cell, as wide as the first one
//   made, placed `spacing` apart across and down; a line holds `columns` items.
//   Variable heights (setRowHeight): each item's line is as tall as the function says; the
//   list keeps the running sums, so finding the first line in view is a binary search. The
//   heights are asked again on setItemCount and refreshHeights.
//   Row kinds (setRowKinds): items of different kinds show in rows from different factories;
//   a row keeps one object of each kind it has needed and shows the one its item wants.
//   The hidden callback runs when a row stops showing an item (scrolled out, re-bound or
//   hidden), before its next binding, so a screen never holds a stale row for an item.

#include <functional>
#include <vector>

#include "platform/core/ObjRef.h"
#include "platform/ui/UiBehaviour.h"

namespace engine {

class GameObject;
class RectTransform;
class ScrollRect;
class Transform;

class RecyclingList : public UiBehaviour {
public:
    using RowFactory = std::function<GameObject*(Transform& content)>;
    using RowBinder = std::function<void(GameObject& row, int index)>;
    using RowHeight = std::function<float(int index)>;
    using RowHidden = std::function<void(GameObject& row, int index)>;
    using RowKind = std::function<int(int index)>;
    using KindFactory = std::function<GameObject*(Transform& content, int kind)>;

    void setRowFactory(RowFactory factory);
    /// Kinds from 0 on, set before the first rows are made; replaces the row factory.
    void setRowKinds(RowKind kindOf, KindFactory factory);
    void setRowBinder(RowBinder binder) { binder_ = std::move(binder); }
    void setRowHidden(RowHidden hidden) { hidden_ = std::move(hidden); }
    /// Items per line (at least 1), set before the first rows are made.
    void setColumns(int columns);
    /// Each item's own height (one column only); takes effect at the next setItemCount.
    void setRowHeight(RowHeight height) { height_ = std::move(height); }
    /// Asks every item's height again (an item's content changed size) and shows the rows.
    void refreshHeights();
    float spacing() const { return spacing_; }
    void setSpacing(float spacing);

    int itemCount() const { return itemCount_; }
    /// Sizes the content for `count` items (at least 0) and shows the rows in view.
    void setItemCount(int count);
    /// Binds every row again (the items' data changed).
    void refresh();

    /// The rows made so far, in the order made. Valid until the next change.
    int rowCount() const { return static_cast<int>(rows_.size()); }
    /// The object a row shows now (of its item's kind).
    GameObject* row(int slot) const;
    /// The item a row shows, -1 when hidden.
    int rowItem(int slot) const;
    float rowHeight() const { return rowHeight_; }

protected:
    void LateUpdate() override;

private:
    struct Row {
        ObjRef<GameObject> object;               // the object shown, of kind `kind`
        std::vector<ObjRef<GameObject>> byKind;  // every object made for the row, by kind
        int kind = 0;
        int item = -1;
    };
    ScrollRect* scrollRect() const;
    RectTransform* content() const;
    /// Makes rows up to what the viewport needs; false when no row can be made.
    bool ensureRows(int needed);
    /// Places and binds the rows for the current scroll; `rebindAll` binds even unchanged ones.
    void update(bool rebindAll);
    int lineCount() const;
    float lineTop(int line) const;
    float lineHeight(int line) const;
    /// The line at a content offset from the top (the last one past the end).
    int lineAt(float offset) const;
    /// Rebuilds the running line tops from the height function.
    void measureLines();
    float contentHeight() const;
    void hideRow(GameObject& object, int& item);
    int kindOf(int item) const;
    /// Makes an object of a kind under the content, placed as a row; null (logged) on failure.
    GameObject* makeObject(int kind);
    /// Makes the row show an object of the item's kind; false when none can be made.
    bool showKind(Row& row, int kind);

    KindFactory factory_;
    RowKind kindOf_;
    RowBinder binder_;
    RowHidden hidden_;
    RowHeight height_;
    int columns_ = 1;
    float cellWidth_ = 0.0f;
    std::vector<float> lineTops_;  // variable heights: line i's top, then the content's end
    float spacing_ = 0.0f;
    int itemCount_ = 0;
    float rowHeight_ = 0.0f;
    std::vector<Row> rows_;
    float shownOffset_ = -1.0f;      // the scroll offset the rows were placed for
    float shownViewHeight_ = -1.0f;  // the viewport height the rows were counted for
};

}  // namespace engine
