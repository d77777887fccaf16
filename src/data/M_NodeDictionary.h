#pragma once
// The red-dot badge tree: node id → node with its parents and children in document order.

#include <string>
#include <vector>

#include "data/OrderedDict.h"

struct M_Node {
    std::string id;
    std::vector<std::string> parents;
    std::vector<std::string> childs;
    bool isShow = false;
};

using M_NodeDictionary = OrderedDict<std::string, M_Node>;
