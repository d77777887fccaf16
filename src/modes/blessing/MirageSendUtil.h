#pragma once
// Requests of the blessing garden, under the hero extension.

#include <cstdint>
#include <string>

class MirageSendUtil {
public:
    /// 16020: the garden answer.
    static void RequestLoadSceneBlessing();
    /// 16021: bless an owned hero into a free slot.
    static void BlessingHero(const std::string& hash, std::int16_t position);
    /// 16022: take a blessed hero out of its slot.
    static void RemoveBlessingHero(const std::string& hash);
    /// 16028: skip a slot's cooldown.
    static void RemoveCooldownBlessing(std::int16_t position);
    /// 16029: open the next slot, paying with "MON1019" or "MON1000".
    static void OpenSlotBlessing(const std::string& idMoney);
};
