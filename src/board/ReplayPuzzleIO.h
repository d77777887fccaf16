#pragma once
// The stored form of move records: the array "queuePuzzle" of a battle recording, each record
// {"movePoint": [{"Item1": point, "Item2": point}], "FillBoard": [{"Item1": map, "Item2": map}],
//  "EatAll": [...]}, a point {"x", "y"}, a map keyed by cell texts "(x,y)" with gem objects
// {"type", "location", "TargetTypePuzzle"}.
//
// Reading is strict because recordings are files and downloads: every key must be a board cell
// (x 0..6, y 0..5) or a parking key (x 10..16), every kind known; a bad record is refused with
// a logged error. The element is read from "TargetTypePuzzle" or, as older readers asked,
// "Set_Target"; a gem with neither has none.

#include <optional>
#include <vector>

#include "board/ReplayPuzzle_State.h"
#include "board/ReplayQueue.h"
#include "platform/net/ParamObject.h"

namespace PuzzleGamePlay {

struct ReplayPuzzleIO {
    static engine::ParamObject writeRecord(const ReplayPuzzle_State& record);
    /// Puts the queue under "queuePuzzle", oldest record first.
    static void writeQueue(const ReplayQueue& queue, engine::ParamObject& recording);

    /// One record; nothing (error logged) when any part of it is malformed.
    static std::optional<ReplayPuzzle_State> loadReplay_Single(const engine::ParamObject& data);
    /// The records of "queuePuzzle" in array order; nothing when the array is missing or any
    /// record is malformed, so a recording is taken whole or not at all.
    static std::optional<std::vector<ReplayPuzzle_State>> loadReplay_SFSOBject(
        const engine::ParamObject& recording);
};

}  // namespace PuzzleGamePlay
