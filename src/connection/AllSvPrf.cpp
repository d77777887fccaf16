#include "connection/AllSvPrf.h"

void AllSvPrf::setData(std::int32_t number, std::int32_t totalSv, const M_ServerInGame* character) {
    show(number, totalSv, character, false);
}
