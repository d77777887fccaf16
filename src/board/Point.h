#pragma once
// A board cell: x is the row (0 at the bottom, 6 at the top), y the column (0 at the left,
// 5 at the right). Parked (eaten) gems wait at x + 10; (-1, -1) means "no cell".

#include <cstdint>
#include <string>

namespace PuzzleGamePlay {

struct Point {
    std::int8_t x = 0;
    std::int8_t y = 0;

    constexpr Point() = default;
    constexpr Point(int row, int column)
        : x(static_cast<std::int8_t>(row)), y(static_cast<std::int8_t>(column)) {}

    constexpr bool operator==(const Point&) const = default;
    bool Equals(const Point& other) const { return *this == other; }
    bool Equals(const Point* other) const { return other != nullptr && *this == *other; }

    int GetHashCode() const { return y + 10 * x; }
    /// "(x,y)", the text form of stored replays.
    std::string ToString() const;

    /// x in the low byte, y in the high byte.
    constexpr std::uint16_t packed() const {
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>(x) |
                                          (static_cast<std::uint8_t>(y) << 8));
    }

    constexpr bool onBoard() const { return x >= 0 && x < 7 && y >= 0 && y < 6; }
    /// 0..41 for a cell on the board (row-major from the bottom); meaningless otherwise.
    constexpr int cellIndex() const { return x * 6 + y; }
    static constexpr Point fromCellIndex(int index) { return Point(index / 6, index % 6); }
};

inline constexpr Point NoCell{-1, -1};

// The original operator set: * and / move along x (rows), + and - along y (columns), each
// wrapping within the signed byte.
constexpr Point operator*(Point p, int n) {
    return Point(static_cast<std::int8_t>(p.x + n), p.y);
}
constexpr Point operator/(Point p, int n) {
    return Point(static_cast<std::int8_t>(p.x - n), p.y);
}
constexpr Point operator+(Point p, int n) {
    return Point(p.x, static_cast<std::int8_t>(p.y + n));
}
constexpr Point operator-(Point p, int n) {
    return Point(p.x, static_cast<std::int8_t>(p.y - n));
}

/// One move: a swap (from, to), or a tapped special (cell, NoCell).
struct MovePair {
    Point Item1;
    Point Item2;
    bool operator==(const MovePair&) const = default;
};

}  // namespace PuzzleGamePlay
