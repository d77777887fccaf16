#pragma once
// One entry of the status-effect configuration: an effect id ("SE001") and its resource name.

#include <string>

struct M_StatusEffect {
    std::string id;
    std::string rs;
};
