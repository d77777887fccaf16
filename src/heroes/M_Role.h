#pragma once
// A hero role.

#include <string>

struct M_Role {
    std::string id;
    std::string name;
    std::string description;
};
