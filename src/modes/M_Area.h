#pragma once
// A campaign area and its stations by position.

#include <memory>
#include <string>

#include "data/OrderedDict.h"
#include "modes/M_Station.h"

struct M_Area {
    std::string name;
    OrderedDict<int, std::shared_ptr<M_Station>> listStation;

    /// Station `number`, or null when the chapter lacks it.
    M_Station* station(int number) const {
        const auto* found = listStation.find(number);
        return found && *found ? found->get() : nullptr;
    }
};
