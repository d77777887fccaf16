#pragma once
// The board's queue of move records, oldest first. Spent records are kept and refilled, so a
// battle's worth of moves stops allocating once the queue has grown to its usual length.

#include <vector>

#include "board/ReplayPuzzle_State.h"

namespace PuzzleGamePlay {

class ReplayQueue {
public:
    /// Appends an empty record (reusing an old one's storage) and returns it; valid until the
    /// next append or clear.
    ReplayPuzzle_State& emplaceRecycled() {
        if (count_ == records_.size()) records_.emplace_back();
        ReplayPuzzle_State& record = records_[count_++];
        record.clear();
        return record;
    }
    void push_back(const ReplayPuzzle_State& record) { emplaceRecycled() = record; }

    /// The oldest record not yet taken, or nullptr; playback takes them one by one.
    const ReplayPuzzle_State* takeFront() { return head_ < count_ ? &records_[head_++] : nullptr; }

    std::size_t size() const { return count_ - head_; }
    bool empty() const { return size() == 0; }
    const ReplayPuzzle_State& operator[](std::size_t i) const { return records_[head_ + i]; }
    const ReplayPuzzle_State* begin() const { return records_.data() + head_; }
    const ReplayPuzzle_State* end() const { return records_.data() + count_; }
    void clear() { head_ = count_ = 0; }

private:
    std::vector<ReplayPuzzle_State> records_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace PuzzleGamePlay
