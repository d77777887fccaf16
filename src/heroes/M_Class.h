#pragma once
// A hero class; equipment names the class that may wear it.

#include <string>

struct M_Class {
    std::string id;
    std::string name;
};
