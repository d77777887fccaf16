#pragma once
// One level of an equipment kind: the experience it needs and the attribute values there.

#include "data/OrderedDict.h"

struct M_ItemLv {
    int expNeed = 0;
    int level = 0;
    OrderedDict<int, float> AttrValueById;  // attribute number → value
};
