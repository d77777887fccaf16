/*
 * Copies one ranking entry into a record, counting a missing point as 0 and reading the avatar
 * frame for players only.
 */
#include "modes/M_RankL.h"

#include "platform/net/ParamObject.h"

M_RankL::M_RankL(const engine::ParamObject* params, std::int32_t rankType,
                 std::int32_t rankNumber) {
    // Type and rank keep their defaults here, so test isEx before using them.
    if (!params) {
        isEx = false;
        return;
    }
    type = rankType;
    rank = rankNumber;
    aId = params->getText("aid");
    level = params->getInt("level");
    name = params->getText("name");
    power = params->getInt("power");
    point = params->tryGetLong("point").value_or(0);
    if (type == 0) frameId = params->getInt("avatar_frame");
}
