#pragma once
// A status-effect icon on a hero in battle: `set` shows the icon of an effect id, `_DestroySE`
// plays the removal and destroys the icon 0.6 s later. Main thread only.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class C_SoftEffect : public engine::Behaviour {
public:
    static constexpr const char* kSpriteFolder = "Sprites/SoftEffect";
    static constexpr float kRemovalSeconds = 0.6f;

    engine::ObjRef<engine::GameObject> content;  // its state machine plays the icon's animations
    engine::ObjRef<engine::Image> image;
    std::string rs_effect;  // the effect id last set

    /// Remembers the id and shows its sprite; an id without a sprite keeps the current one.
    void set(const std::string& effectId);
    /// The removal routine, for the caller to run on the scheduler: the "destroy" trigger, a
    /// wait of 0.6 s, then the icon's object goes (unless it already has).
    engine::Routine _DestroySE();

private:
    static engine::Routine destroyAfterRemoval(engine::ObjRef<C_SoftEffect> self);
};
