#pragma once
// A mission of the mission board.

#include <cstdint>
#include <string>

struct M_Mission {
    std::string id;
    std::uint8_t star = 0;
};
