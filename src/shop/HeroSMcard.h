#pragma once
// The catalogue card of a hero kind: portrait "Sprites/Tavern/heroAV/tv_" + id, the rarity
// label of the kind's star (without colour), a back shown only while the summoning tavern is
// open, and a cover `hide` that the roster shows over kinds never owned. Main thread only.

#include <memory>
#include <string>

#include "heroes/M_Hero.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Image;
class Template;
class Text;
}  // namespace engine

class HeroSMcard : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/HeroSMcard";
    static constexpr const char* kPortraitFolder = "Sprites/Tavern/heroAV";
    static constexpr const char* kPortraitPrefix = "tv_";

    engine::ObjRef<engine::GameObject> back;
    engine::ObjRef<engine::GameObject> hide;  // the cover
    engine::ObjRef<engine::Image> avatar;
    engine::ObjRef<engine::Text> label;
    engine::ObjRef<engine::Button> button;
    std::shared_ptr<M_Hero> m_Hero;  // the kind shown

    /// Fills the card from the kind table; an unknown id leaves it empty (logged).
    void setData(const std::string& id);

    static engine::GameObject* build(const engine::Template& source);
};
