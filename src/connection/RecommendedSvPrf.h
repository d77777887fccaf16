#pragma once
// A row of the server-switch panel's recommended page: one of the player's characters, or
// the newest server without one (a record with only its number).

#include "connection/ServerRowPrf.h"

class RecommendedSvPrf : public ServerRowPrf {
public:
    /// A record with an empty avatar id shows no character block.
    void setData(const M_ServerInGame& character, std::int32_t totalSv);
};
