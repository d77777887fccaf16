#pragma once
// Battle time: skill steps, bullets and battle effects run at the battle speed
// (GameManager::myTimeScale, 1 without a game manager). A wait of w game seconds lasts
// w / speed seconds, and a frame moves them by the frame time * speed.

#include "platform/core/Routine.h"

struct BattleTime {
    /// The battle speed factor (1.75 normal, 2.5 fast; 1 without a game manager).
    static float speed();
    /// A wait of `gameSeconds` game seconds.
    static engine::WaitForSeconds wait(float gameSeconds);
    /// This frame's game-time step: the frame time * the battle speed.
    static float step();
};
