#pragma once
// Board cells in the order they were added, each at most once: the ordered sets of a pass
// (the specials set off, in firing order).

#include "board/CellSet.h"

namespace PuzzleGamePlay {

class OrderedCellSet {
public:
    bool contains(Point p) const { return members_.contains(p); }
    /// False when the cell was already there.
    bool insert(Point p) {
        if (!p.onBoard() || members_.contains(p)) return false;
        members_.insert(p);
        order_[count_++] = p;
        return true;
    }
    int size() const { return count_; }
    Point operator[](int i) const { return order_[i]; }
    const Point* begin() const { return order_; }
    const Point* end() const { return order_ + count_; }
    void clear() {
        members_.clear();
        count_ = 0;
    }

private:
    CellSet members_;
    Point order_[42];
    int count_ = 0;
};

}  // namespace PuzzleGamePlay
