#include "board/CellMap.h"

#include <algorithm>

namespace PuzzleGamePlay {

const Puzzle* CellMap::find(Point key) const {
    if (!contains(key)) return nullptr;
    for (int i = 0; i < count_; ++i) {
        if (entries_[i].key == key) return &entries_[i].value;
    }
    return nullptr;
}

bool CellMap::set(Point key, const Puzzle& value) {
    if (!isValidKey(key)) return false;
    if (contains(key)) {
        for (int i = 0; i < count_; ++i) {
            if (entries_[i].key == key) {
                entries_[i].value = value;
                return true;
            }
        }
    }
    if (count_ == Capacity) return false;
    entries_[count_++] = {key, value};
    const int bit = bitOf(key);
    bits_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    return true;
}

bool CellMap::operator==(const CellMap& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
}

}  // namespace PuzzleGamePlay
