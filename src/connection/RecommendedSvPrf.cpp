/*
 * Fills a server row from a record, passing no character when its avatar id is empty.
 */
#include "connection/RecommendedSvPrf.h"

#include "connection/M_ServerInGame.h"

void RecommendedSvPrf::setData(const M_ServerInGame& character, std::int32_t totalSv) {
    show(character.serverID, totalSv, character.avatarId.empty() ? nullptr : &character, true);
}
