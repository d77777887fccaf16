#pragma once
// A hero kind from the configuration (GameManager::herosDic): base stats with their growths,
// base star and level (the stat formula's base level, always 1), and what the hero screens
// show.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/M_Character.h"
#include "data/M_Skill.h"

struct M_Item;

class M_Hero : public M_Character {
public:
    std::string Class = "201";                    // class id ("CLS201"...)
    std::string weaponType;                       // weapon class id ("WCL001".."WCL014")
    std::string role = "601";                     // set by no table
    std::string description;                      // description term
    std::int32_t bnStory = 0;                     // story rewards the story screen shows
    std::map<std::string, std::int32_t> upgrade;  // set by no table
    bool quickUpgradeAble = false;                // set by no table
    std::int32_t pos = -1;                        // set by no table
    std::int32_t status = 0;                      // 0: listed in the hero catalogue
    /// Slot → worn equipment, filled only by the hero-info reply.
    std::map<std::int32_t, std::shared_ptr<M_Item>> equipment;
    std::shared_ptr<std::vector<M_Skill>> skills = std::make_shared<std::vector<M_Skill>>();

    M_Hero() { type = C_Enum::CharacterType::Hero; }

    std::shared_ptr<A_DataCache> Clone() const override { return cloneRecord(*this); }
};
