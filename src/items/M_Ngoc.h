#pragma once
// A gem kind from the configuration (GameManager::stoneDics): its type and its attributes
// at each level. A gem shown outside the bag (another player's item, a reward) also carries
// its hash, level, count and power.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "heroes/M_Attribute.h"
#include "heroes/M_Hero.h"

struct M_Item;

struct M_Ngoc {
    std::string id;
    std::string name;
    std::string hash;
    std::int32_t rare = 0;
    std::int32_t pos = 0;
    std::string Description;
    std::int32_t level = 0;
    std::int32_t type = 0;  // colour group: art and the gem works' red-dot number
    std::int32_t count = 1;
    std::int32_t power = 0;
    /// Not read by any operation; none until a display sets one.
    std::shared_ptr<M_Item> itemEquip;
    std::shared_ptr<M_Hero> owner;
    std::map<std::int32_t, std::vector<M_Attribute>> attrByLv;  // level → attributes
    std::vector<M_Attribute> Attribute;

    std::int32_t Type() const { return type; }
    void Type(std::int32_t value) { type = value; }
    std::int32_t Level() const { return level; }
    void Level(std::int32_t value) { level = value; }
};
