#pragma once
// A row of the server-switch panel's all-servers page.

#include "connection/ServerRowPrf.h"

class AllSvPrf : public ServerRowPrf {
public:
    /// Server `number`, with the player's character on it or none.
    void setData(std::int32_t number, std::int32_t totalSv, const M_ServerInGame* character);
};
