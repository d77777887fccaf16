#pragma once
// The shield a fighter raises when it protects an ally: an object under the fighter that
// names the effect template; the battle spawns copies of it on the protected and the
// protector.

#include <string>

#include "platform/core/Behaviour.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ShieldEffect : public engine::Behaviour {
public:
    std::string fx;  // effect template path

    /// A copy of the shield's effect, with its sound, on the fighter at `parent`; nothing
    /// when `shield` is not a ShieldEffect or parent holds no fighter.
    static void spawnCopy(engine::GameObject& shield, engine::Transform& parent);
};
