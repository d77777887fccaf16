#pragma once
// The story of a hero kind, stored under "T" + the kind's id; `des` is shown as written.

#include <string>

struct M_Story {
    std::string id;
    std::string des;
};
