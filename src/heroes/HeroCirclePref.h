#pragma once
// A round hero badge (the tower's floors): element icon, level, and either the kind's model
// over its portrait or, as a shadow, a greyed circle with the kind's shadow sprite. A missing
// sprite or model is logged ("Update Hero UI") and the badge keeps what it got so far. Main thread
// only.

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Image;
class Template;
class Text;
}  // namespace engine
class M_Character;

class HeroCirclePref : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/HeroCirclePref";
    static constexpr const char* kFallbackModel = "T1011";
    static constexpr const char* kPortraitFolder = "Sprites/Avatar";

    engine::ObjRef<engine::Image> ElementHero;
    engine::ObjRef<engine::Text> textLevel;
    engine::ObjRef<engine::Image> Circle;
    engine::ObjRef<engine::Image> Shadow;
    engine::ObjRef<engine::GameObject> containerHero;
    engine::ObjRef<engine::GameObject> hero;

    void UpdateUI(const M_Character& character, bool isShadow);
    engine::GameObject* getGameObjectHero() const { return hero.get(); }

    static engine::GameObject* build(const engine::Template& source);
};
