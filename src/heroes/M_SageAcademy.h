#pragma once
// The sage academy's configured equipment and stones, each with its attribute list.

#include <string>
#include <vector>

#include "heroes/M_Attribute.h"

struct M_SageAcademy {
    struct Equipment {
        std::string id;
        int star = 0;
        std::string name;
        int position = 0;
        std::vector<M_Attribute> Attribute;
    };
    struct Stone {
        std::string id;
        std::string name;
        std::vector<M_Attribute> Attribute;
    };
};
