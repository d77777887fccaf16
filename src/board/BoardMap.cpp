#include "board/BoardMap.h"

#include "platform/core/Assert.h"

namespace PuzzleGamePlay {

bool BoardMap::set(Point key, const Puzzle& value) {
    if (!isValidKey(key)) return false;
    const int present = index_[indexOf(key)];
    if (present >= 0) {
        slots_[present].value = value;
        return true;
    }
    int slot = -1;
    if (freedCount_ > 0) {
        slot = freed_[--freedCount_];
    } else if (end_ < Capacity) {
        slot = end_++;
    }
    ENGINE_ASSERT(slot >= 0, "board map is full");
    if (slot < 0) return false;
    slots_[slot] = {key, value};
    used_[slot] = true;
    index_[indexOf(key)] = static_cast<std::int8_t>(slot);
    ++count_;
    return true;
}

bool BoardMap::erase(Point key) {
    const int slot = slotOf(key);
    if (slot < 0) return false;
    index_[indexOf(key)] = -1;
    used_[slot] = false;
    freed_[freedCount_++] = static_cast<std::int8_t>(slot);
    --count_;
    return true;
}

void BoardMap::clear() {
    for (int s = 0; s < end_; ++s) {
        if (used_[s]) index_[indexOf(slots_[s].key)] = -1;
        used_[s] = false;
    }
    freedCount_ = 0;
    end_ = 0;
    count_ = 0;
}

bool BoardMap::rekey(int slot, Point newKey) {
    ENGINE_ASSERT(slot >= 0 && slot < end_ && used_[slot], "rekey of an unused slot");
    if (slot < 0 || slot >= end_ || !used_[slot] || !isValidKey(newKey)) return false;
    const Point oldKey = slots_[slot].key;
    if (oldKey == newKey) return true;
    if (index_[indexOf(newKey)] >= 0) return false;
    index_[indexOf(oldKey)] = -1;
    index_[indexOf(newKey)] = static_cast<std::int8_t>(slot);
    slots_[slot].key = newKey;
    return true;
}

bool BoardMap::operator==(const BoardMap& other) const {
    int a = 0;
    int b = 0;
    while (true) {
        while (a < end_ && !used_[a]) ++a;
        while (b < other.end_ && !other.used_[b]) ++b;
        if (a == end_ || b == other.end_) return a == end_ && b == other.end_;
        if (!(slots_[a].key == other.slots_[b].key) || !(slots_[a].value == other.slots_[b].value))
            return false;
        ++a;
        ++b;
    }
}

}  // namespace PuzzleGamePlay
