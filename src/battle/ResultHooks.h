#pragma once
// What the result views need from mode screens that are built elsewhere: the tower screen's
// floor and the campaign screen's re-battle list. An empty hook means that screen does not
// exist. Main thread only.

#include <cstdint>
#include <functional>

struct ResultHooks {
    /// The tower floor being fought (the tower screen's), when that screen exists.
    static inline std::function<std::int16_t()> towerFloor;
    /// Removes the station from the campaign screen's re-battle list, when that screen exists.
    static inline std::function<void(std::int32_t idStation)> removeRebattleStation;

    static void clear() {
        towerFloor = {};
        removeRebattleStation = {};
    }
};
