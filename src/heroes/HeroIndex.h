#pragma once
// The stats panel of the hero detail screen: for an owned hero (mode user) its thirteen stats
// with its worn items and their gems added, otherwise the detail screen's kind at its
// maximum stats (GameManager::MaxStatHero). Filled each time it is shown. Main thread only.

#include <array>
#include <string>

#include "heroes/HeroStatTotals.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Template;
class Text;
}  // namespace engine
class M_HeroCache;

class HeroIndex : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/HeroIndex";

    engine::ObjRef<engine::Text> health, strength, intelligence, dexterity, armor, magicResistance,
        agility, crit, critBonus, armorPenetration, magicPenetration, tenacity, elusivness;

    void setData();
    void getHeroIndex(const M_HeroCache& h);
    /// Writes the totals into the thirteen texts.
    void show(const HeroStatTotals& totals);
    /// A stat's text: checkAttribute, except that a whole penetration or crit value (numbers
    /// 10 to 14) shows without "%".
    static std::string statText(int attribute, float value);

    static engine::GameObject* build(const engine::Template& source);

protected:
    void OnEnable() override { setData(); }

private:
    std::array<engine::ObjRef<engine::Text>*, HeroStatTotals::Count> texts();
};
