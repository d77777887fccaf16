#pragma once
// A hero role.

#include <string>
#include <utility>

struct M_Role {
    std::string id;
    std::string name;
    std::string description;

    M_Role() = default;
    M_Role(std::string id, std::string name, std::string description)
        : id(std::move(id)), name(std::move(name)), description(std::move(description)) {}
};
