#pragma once
// A tier row of a pass page. Here: the kinds of claim the rows send and the claim answers
// carry, written in requests as their number in decimal and read back by name or number.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

class IAP_DungeonItem : public engine::Behaviour {
public:
    enum class ClaimType : std::int32_t {
        NORMAL = 0,          // the free reward of one tier
        VIP = 1,             // the premium rewards of one tier
        NORMAL_VIP = 2,      // both tracks of one tier
        ALL = 3,             // every open day of the welcome check-in
        ACTIVE_PREDIUM = 4,  // answer only: the premium has just been bought
    };

    /// The decimal text a request carries ("0" .. "4").
    static std::string claimTypeText(ClaimType type);
    /// A claim kind by name ("ALL") or number ("3"); anything else reads as NORMAL.
    static ClaimType parseClaimType(std::string_view text);
};
