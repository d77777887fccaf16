#pragma once
// Requests of the extension "wol" (the milestone monument), one static method a command.

#include <cstdint>

class MilestoneSendUtil {
public:
    static void RequestGetWol();  // wol 63000: who stands where
    static void GetWolInfo(std::int32_t area,
                           std::int32_t stage);  // wol 63001: a stage's challenges
    /// wol 63002: collects one challenge's reward.
    static void RequestGetReward(std::int32_t area, std::int32_t stage, std::int32_t challenge);
};
