#pragma once
// One entry of a reward list made ready for a reward row: an id and amount (money, special
// items, fragments, resources), a hero filled from the configuration, or an equipment kind.

#include <variant>

#include "data/M_Character.h"
#include "data/M_ItemRes.h"
#include "items/M_Item.h"

using DisplayRecord = std::variant<M_ItemRes, M_Character, M_Item>;
