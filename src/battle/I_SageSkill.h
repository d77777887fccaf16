#pragma once
// A sage or celestial skill player: an active-skill button or an ultimate. Slots in order.

#include "platform/core/Routine.h"

namespace engine {
class GameObject;
class ParamObject;
}  // namespace engine
struct M_Magician;

class I_SageSkill {
public:
    virtual ~I_SageSkill() = default;

    /// Idle: no skill of this player is showing.
    virtual bool IsPlay() = 0;
    /// Shows the skill the server played; extra is the action's extra object, or null.
    virtual engine::Routine _Play(const engine::ParamObject* extra) = 0;
    virtual engine::GameObject* GetGameObj() = 0;
    virtual const M_Magician& Magician() const = 0;
};
