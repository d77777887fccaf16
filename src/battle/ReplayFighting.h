#pragma once
// The recording of one fight: the kinds of its steps in the order they happened, the
// player's board moves, every server answer (as JSON text) and the join packet. Its stored
// form is one JSON object with the five properties in declaration order; the answers are
// JSON texts inside it. Main thread only.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "board/ReplayQueue.h"

class ReplayFighting {
public:
    enum class TT : std::int32_t { Init = 0, MovePuzzle = 1, AfterMove = 2, ReqSkill = 3 };

    std::deque<TT> queueTT;
    PuzzleGamePlay::ReplayQueue queuePuzzle;      // taken from the board when the record is stored
    std::deque<std::string> MovePuzzle_Fighting;  // 23001 answers, oldest first
    std::deque<std::string> ReqSkill;             // 23003 to 23005 answers, oldest first
    std::optional<std::string> InitPackage;       // the join packet 23000

    /// A live join starts the record afresh with its packet and the Init step (the board
    /// moves are replaced when the record is stored).
    void startFight(std::string initPackage);

    /// The stored form.
    std::string toJson() const;
    /// A stored form read whole, or nothing (logged) when any part of it is malformed.
    static std::optional<ReplayFighting> fromJson(std::string_view text);

    bool operator==(const ReplayFighting& other) const;
};
