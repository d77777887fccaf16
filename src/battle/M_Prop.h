#pragma once
// The parameters of one action node. The server sends "props" as a positional array whose
// positions mean different things per action id; the record keeps one field per meaning.
// A new record has empty target lists, par7d2 true and everything else zero, false or absent.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/idAction.h"
#include "platform/net/ParamObject.h"
#include "platform/net/ParamValue.h"

class M_Prop {
public:
    // SKILLING
    engine::ParamValue par0d0;        // [0] a hero's int skill number, or a sage's skill id text
    std::vector<std::string> par0d1;  // [1] target actor ids; read only when the skill hit
    bool par0d2 = false;              // [2] the skill missed
    std::vector<std::string> par0d3;  // [3] buff-target actor ids; read only when it hit
    engine::ParamObject pard04;       // [4] a board skill's extra data ("nonElement", "target")
    // APPLY_EFFECT, REMOVED_EFFECT
    bool apply = false;     // true for APPLY_EFFECT
    std::string id_effect;  // [0]
    std::string rs_effect;  // the status-effect table key: [0], or [0] + "_" + [1]
    // HEALTH_CHANGE
    std::int32_t par7d0 = 0;  // change of health; negative is damage
    bool par7d1 = false;      // a critical hit
    bool par7d2 = true;       // a change of 0 shows as a heal (true) or as damage
    // ENERGY_CHANGE
    std::int32_t par8d0 = 0;
    // TANK: the actor id of the fighter the node's actor shields
    std::string par9d0;
    // RETURN: the health the fighter comes back with
    std::int32_t par10d0 = 0;
    // ARMOR_CHANGE: a negative value is a loss, any other the new armor; [1] the giver, read
    // only when [0] is above 0
    std::int32_t par11d0 = 0;
    std::string par11d1;
    // A skill-bar change the client makes itself for board energy; never from the server.
    std::int32_t par12d0 = 0;

    M_Prop() = default;
    /// Reads "props" for the action id. A value of another kind throws engine::ParamReadError;
    /// an id outside the table is logged and leaves the record empty.
    M_Prop(idAction id, const engine::ParamArray& props);

    /// The animation number a hero's skill plays: its skill number + 2 (0 when [0] is no int).
    std::int32_t heroAnimation() const;
};
