#pragma once
// The generator of the battle's cosmetic draws (orb heights, candy bursts); never the board's,
// whose sequence must replay exactly. Tests may reseed it.

#include "platform/core/Random.h"

engine::Random& effectRandom();
