#pragma once
// One entry of the special-offer strip's table: the offer id and its banner.

#include <string>

#include "platform/core/ObjRef.h"

class SpecialEventBannerPrf;

struct DicObjSpecial {
    std::string name;  // the offer id
    engine::ObjRef<SpecialEventBannerPrf> obj;
};
