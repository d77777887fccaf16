#pragma once
// A hero class; equipment names the class that may wear it.

#include <string>
#include <utility>

struct M_Class {
    std::string id;
    std::string name;

    M_Class() = default;
    M_Class(std::string id, std::string name) : id(std::move(id)), name(std::move(name)) {}
};
