#pragma once
// One gem of the older server-driven board as the server describes it.

namespace PuzzleGamePlay {

struct M_Dot {
    int x = 0;     // column
    int y = 0;     // row, 0 at the bottom
    int type = 0;  // type mod 10 the colour (0 red .. 4 purple); 10 to 19 and 20 to 29 specials

    static constexpr int kFirstSpecial = 10;

    bool isSpecial() const { return type >= kFirstSpecial; }
    bool sameCell(const M_Dot& other) const { return x == other.x && y == other.y; }
    /// Orders by row, lowest first.
    static bool Compare(const M_Dot& a, const M_Dot& b) { return a.y < b.y; }
};

}  // namespace PuzzleGamePlay
