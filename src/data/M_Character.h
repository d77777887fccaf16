#pragma once
// The one record for a hero kind, an owned hero, a monster kind and a fighter in a battle:
// kind, id, hash, kingdom, element, star, level, battle gauges and 13 stats, each with a
// growth per level and per star. Kind ids, element and kingdom ids are texts.

#include <cstdint>
#include <string>

#include "data/A_DataCache.h"
#include "data/I_ID.h"
#include "shell/C_Enum.h"

namespace engine {
class ParamObject;
}

class M_Character : public A_DataCache, public I_ID {
public:
    std::string hash;       // instance hash of an owned hero; the cache key
    bool isEx = false;      // the battle slot holds a fighter
    std::int32_t team = 0;  // 0 the player's side, 1 the opponent's
    C_Enum::CharacterType type = C_Enum::CharacterType::Hero;
    std::int32_t star = 1;
    std::int32_t maxStar = 0;
    std::int32_t level = 1;
    std::int32_t oldLevel = 1;  // own level while a borrowed (blessing) level is in force
    std::string id;
    std::string name;
    std::string actor_id;  // the fighter's id within one battle
    std::string kingdom = "1";
    std::string element = "401";
    std::int32_t power = 0;
    bool blessing = false;
    C_Enum::HeroMode mode = C_Enum::HeroMode::Default;
    std::int32_t idx = 0;  // position in a team list
    std::int32_t current_ep = 0;
    std::int32_t max_ep = 1;
    std::int32_t current_hp = 0;
    std::int32_t max_hp = 1;
    std::int32_t current_am = 0;
    std::int32_t max_am = 1;
    std::int32_t current_skill = 0;
    std::int32_t max_skill = 5;

    float health = 0, strength = 0, intelligence = 0, dexterity = 0, armor = 0, magicResistance = 0,
          agility = 0, crit = 0, critBonus = 0, armorPenetration = 0, magicPenetration = 0,
          tenacity = 0, elusivness = 0;
    // Fraction of the star-adjusted stat added per level.
    float healthStatGrowByLevel = 0, strengthStatGrowByLevel = 0, intelligenceStatGrowByLevel = 0,
          dexterityStatGrowByLevel = 0, armorStatGrowByLevel = 0,
          magicResistanceStatGrowByLevel = 0, agilityStatGrowByLevel = 0, critStatGrowByLevel = 0,
          critBonusStatGrowByLevel = 0, armorPenetrationStatGrowByLevel = 0,
          magicPenetrationStatGrowByLevel = 0, tenacityStatGrowByLevel = 0,
          elusivnessStatGrowByLevel = 0;
    // Growth factor per star step.
    float healthStatGrowByStar = 0, strengthStatGrowByStar = 0, intelligenceStatGrowByStar = 0,
          dexterityStatGrowByStar = 0, armorStatGrowByStar = 0, magicResistanceStatGrowByStar = 0,
          agilityStatGrowByStar = 0, critStatGrowByStar = 0, critBonusStatGrowByStar = 0,
          armorPenetrationStatGrowByStar = 0, magicPenetrationStatGrowByStar = 0,
          tenacityStatGrowByStar = 0, elusivnessStatGrowByStar = 0;
    bool isMercenaries = false;  // borrowed from another player for this team

    M_Character() = default;
    /// A fighter of the battle's join packet. A missing key reads as its default; a present
    /// key of another kind throws engine::ParamReadError (the record is not built).
    explicit M_Character(const engine::ParamObject& fighter);

    std::int32_t Current_ep() const { return current_ep; }
    /// Clamped to 0 .. max_ep.
    void Current_ep(std::int32_t value);
    std::int32_t Current_hp() const { return current_hp; }
    void Current_hp(std::int32_t value) { current_hp = value; }
    std::int32_t Current_am() const { return current_am; }
    void Current_am(std::int32_t value) { current_am = value; }
    std::int32_t Current_skill() const { return current_skill; }
    void Current_skill(std::int32_t value) { current_skill = value; }

    const std::string& GetHash() const override { return hash; }
    std::shared_ptr<A_DataCache> Clone() const override { return cloneRecord(*this); }
    const std::string& getId() const override { return id; }
    void setId(std::string value) override { id = std::move(value); }

    /// The kind from the configuration dictionaries holding the id; later hits win, in the
    /// order heroes, elite bosses, bosses, creeps. An id in none leaves the type unchanged.
    void UpdateType();
    /// UpdateType, then the name (and for heroes element and kingdom) of the kind.
    void UpdateConfig();
    /// Each takes the given id as the record's id first (or keeps its own when empty) and
    /// copies from that kind; an unknown id is logged and changes nothing more.
    void UpdateConfigHero(const std::string& newId = {});
    void UpdateConfigMBoss(const std::string& newId = {});
    void UpdateConfigBoss(const std::string& newId = {});
    void UpdateConfigCreep(const std::string& newId = {});

private:
    void clampEnergy();
};
