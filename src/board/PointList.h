#pragma once
// A list of at most 42 cells stored inline, so groups and eaten lists never allocate.

#include <algorithm>

#include "board/Point.h"
#include "platform/core/Assert.h"

namespace PuzzleGamePlay {

class PointList {
public:
    static constexpr int Capacity = 42;

    void push_back(Point p) {
        ENGINE_ASSERT(count_ < Capacity, "PointList overflow");
        if (count_ < Capacity) cells_[count_++] = p;
    }
    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Point operator[](int i) const { return cells_[i]; }
    Point& operator[](int i) { return cells_[i]; }
    const Point* begin() const { return cells_; }
    const Point* end() const { return cells_ + count_; }
    Point* begin() { return cells_; }
    Point* end() { return cells_ + count_; }
    Point back() const { return cells_[count_ - 1]; }
    void pop_back() { --count_; }
    void clear() { count_ = 0; }
    bool contains(Point p) const { return std::find(begin(), end(), p) != end(); }
    void eraseAt(int i) {
        std::copy(cells_ + i + 1, cells_ + count_, cells_ + i);
        --count_;
    }
    bool operator==(const PointList& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    Point cells_[Capacity];
    int count_ = 0;
};

}  // namespace PuzzleGamePlay
