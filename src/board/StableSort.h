#pragma once
// A stable sort for the rules' short lists (at most 42 cells). std::stable_sort takes a
// temporary buffer from the heap; this never allocates.

#include <utility>

namespace PuzzleGamePlay {

template <class T, class Less>
void stableInsertionSort(T* first, T* last, Less less) {
    for (T* i = first + (first != last); i < last; ++i) {
        T value = std::move(*i);
        T* j = i;
        for (; j > first && less(value, *(j - 1)); --j) *j = std::move(*(j - 1));
        *j = std::move(value);
    }
}

}  // namespace PuzzleGamePlay
