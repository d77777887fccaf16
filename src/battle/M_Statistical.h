#pragma once
// One fighter's battle statistics as the server reports them at the end of a fight, with the
// fighter's character record and the MVP points the result screen ranks by. Main thread only.

#include <cstdint>
#include <string>

#include "data/M_Character.h"
#include "data/OrderedDict.h"

namespace engine {
class ParamArray;
class ParamObject;
}  // namespace engine

class M_Statistical {
public:
    /// Records by actor id, in the order of the statistics array.
    using Side = OrderedDict<std::string, M_Statistical>;
    /// The two sides of one fight and both together.
    struct Sides {
        Side allies;
        Side enemies;
        Side all;
    };

    std::string actor;
    std::int32_t damage = 0;
    std::int32_t healing = 0;
    std::int32_t damageTaken = 0;
    M_Character character;
    /// -1 not a fighter of the battle, 0 a hero fighter, 1 a sage or celestial fighter.
    std::int32_t type = -1;

    /// damageTaken x 0.3 + (damage + healing), single precision, the integer sum first.
    float getMVPPoint() const;

    /// One "statistical" entry; a missing figure reads 0, one of another kind is logged and 0.
    static M_Statistical fromParam(const engine::ParamObject& entry);
    /// Every entry of the array, each given its fighter's record when the playback engine has
    /// that actor, then split by side (team 0 is the player's). An actor that repeats keeps its
    /// first entry (logged); an entry that is not an object is skipped (logged). Without the
    /// playback engine every side stays empty.
    static Sides readSides(const engine::ParamArray& entries);
};
