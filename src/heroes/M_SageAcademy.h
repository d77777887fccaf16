#pragma once
// The sage academy state that the mage extension returns: attributes, equipment, stones and
// skins, and the sage's level with its experience. The updateConfig operations complete a
// record from the configured tables of the game manager.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "heroes/M_Attribute.h"

struct M_SageAcademy {
    struct Attribute {
        float defencePenetration = 0;
        float Crit = 0;
        float critBonus = 0;
        float attack = 0;
    };

    struct Equipment {
        std::string id;
        std::string hash;
        std::string name;
        std::int32_t position = 0;
        std::int32_t star = 0;
        std::int32_t power = 0;
        std::vector<M_Attribute> Attribute;

        /// name, star and position of the configured equipment; an unknown id is logged and
        /// keeps the reply's values. Returns whether the id was configured.
        bool updateConfig();
    };

    struct Skin {
        std::string id;
        std::string name;

        /// The configured name, or the empty text for an unknown id.
        void updateConfig();
    };

    struct Stone {
        std::string id;
        std::string name;
        std::int16_t lv = 0;
        std::int64_t exp = 0;
        std::int32_t maxExp = 0;
        std::vector<M_Attribute> Attribute;

        /// name and attributes of the configured stone, then maxExp = the threshold of level
        /// lv + 1 (-1 at the last level). An unknown id is logged and changes nothing; returns
        /// whether the id was configured.
        bool updateConfig();
        /// 1 "ATK", 7 "Crit", 8 "Crit Bonus", 9 "DPEN"; any other id the empty text.
        static std::string getNameAttribute(std::int32_t attributeId);
    };

    Attribute attribute;
    std::vector<Equipment> listEquipment;
    std::vector<Stone> listStone;
    std::vector<Skin> listSkin;
    std::string stoneUse;
    std::string skinUse;
    std::int64_t exp = 0;
    std::int32_t maxExp = 0;
    std::int16_t lvl = 0;

    /// maxExp = the threshold of level lvl + 1, or -1 at the last level.
    void updateConfig();
    /// The threshold of `level` in the level table, or nullopt.
    static std::optional<std::int32_t> threshold(std::int32_t level);
};
